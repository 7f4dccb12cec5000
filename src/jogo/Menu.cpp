#include "jogo/Menu.h"

#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "jogo/Jogo.h"

namespace maraberto {

namespace {
enum Opcao { JOGAR = 1, CREDITOS = 2, SAIR = 3 };
enum Escolha { SIM = 1, NAO = 2 };

constexpr Ponto CURSORES_RAIZ[] = {Raiz::CURSOR_JOGAR, Raiz::CURSOR_CREDITOS, Raiz::CURSOR_SAIR};
}  // namespace

void Menu::DesenhaCursor(const Ponto& p) {
    masked_stretch_blit(cursor, buffer, Cursor::SX, Cursor::SY, Cursor::SL, Cursor::SH, p.x, p.y,
                        Cursor::LARGURA, Cursor::ALTURA);
}

void Menu::Iniciar() {
    // The desktop's own pointer: one the library drew into the window would be wiped by every
    // copy of the back buffer and never be seen.
    enable_hardware_cursor();
    show_mouse(screen);
    while (Raiz() == Destino::Jogar) jogo->Iniciar();
}

int Menu::AbreRaiz() {
    // Where the pointer rests now is not a choice: it may be where a click left it.
    AguardaPonteiro();
    Entrada::ProcuraManetes();
    Entrada::Pausar(Pausa::INICIO_RAIZ_MS);
    return JOGAR;
}

Menu::Destino Menu::Raiz() {
    int opcao = AbreRaiz();
    PassoRaiz p;
    while ((p = PassaRaiz(opcao)) == PassoRaiz::Continua) {
    }
    // What this visit waited on does not carry into play.
    entrada.SoltaTodas();
    return p == PassoRaiz::Jogar ? Destino::Jogar : Destino::Encerrar;
}

Menu::PassoRaiz Menu::PassaRaiz(int& opcao) {
    if (fim) return PassoRaiz::Encerrar;
    fundoraiz.Desenha(buffer, 0, 0);
    // The cursor and Enter go by the option selected when the pass began.
    DesenhaCursor(CURSORES_RAIZ[opcao - 1]);
    if (entrada.Pressionada(Acao::Confirmar)) {
        if (opcao == JOGAR) return PassoRaiz::Jogar;
        if (opcao == CREDITOS) Creditos();
        if (opcao == SAIR) {
            fim = true;
            return PassoRaiz::Encerrar;
        }
    }
    if (entrada.Pressionada(Acao::Voltar)) {
        fim = true;
        return PassoRaiz::Encerrar;
    }
    if (Entrada::Segura(Acao::Cima)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        opcao = (opcao == JOGAR) ? SAIR : opcao - 1;
    } else if (Entrada::Segura(Acao::Baixo)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        opcao = (opcao == SAIR) ? JOGAR : opcao + 1;
    }
    // The pointer comes after the keys, so it holds its option against Up and Down.
    if (entrada.Apontado(Raiz::ZONA_JOGAR)) {
        opcao = JOGAR;
        if (Entrada::Botao()) return PassoRaiz::Jogar;
    }
    if (entrada.Apontado(Raiz::ZONA_CREDITOS)) {
        opcao = CREDITOS;
        if (Entrada::Botao()) Creditos();
    }
    if (entrada.Apontado(Raiz::ZONA_SAIR)) {
        opcao = SAIR;
        if (Entrada::Botao()) {
            fim = true;
            return PassoRaiz::Encerrar;
        }
    }
    Apresentacao::Apresentar(buffer);
    return PassoRaiz::Continua;
}

void Menu::Creditos() {
    AbreCreditos();
    while (!PassaCreditos()) {
    }
    // Nor may the Esc or Enter that closed them quit or open them again in the root menu.
    entrada.Prende(Acao::Confirmar);
    entrada.Prende(Acao::Voltar);
    Entrada::Pausar(Pausa::APOS_CREDITOS_MS);
}

void Menu::AbreCreditos() {
    // An Enter still held from the root menu must not close the credits at once.
    entrada.Prende(Acao::Confirmar);
}

bool Menu::PassaCreditos() {
    if (entrada.Pressionada(Acao::Voltar)) return true;  // not an Esc that ended the screen before
    fundocreditos.Desenha(buffer, 0, 0);
    if (entrada.Apontado(Creditos::ZONA_VOLTAR) && Entrada::Botao()) return true;
    if (entrada.Pressionada(Acao::Confirmar)) return true;
    Apresentacao::Apresentar(buffer);
    return false;
}

int Menu::AbreSair() {
    AguardaPonteiro();
    return NAO;
}

bool Menu::Sair() {
    int escolha = AbreSair();
    PassoSair p;
    while ((p = PassaSair(escolha)) == PassoSair::Continua) {
    }
    return p == PassoSair::Sim;
}

Menu::PassoSair Menu::PassaSair(int& escolha) {
    fundosair.Desenha(buffer, 0, 0);
    DesenhaCursor(escolha == SIM ? Confirmacao::CURSOR_SIM : Confirmacao::CURSOR_NAO);
    if (Entrada::Segura(Acao::Confirmar)) {
        if (escolha == NAO) return PassoSair::Nao;
        entrada.Prende(
            Acao::Confirmar);  // the root menu comes next: this Enter must not start play
        return PassoSair::Sim;
    }
    if (Entrada::Segura(Acao::Esquerda) || Entrada::Segura(Acao::Direita)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        escolha = (escolha == SIM) ? NAO : SIM;
    }
    if (entrada.Apontado(Confirmacao::ZONA_SIM)) {
        escolha = SIM;
        if (Entrada::Botao()) return PassoSair::Sim;
    }
    if (entrada.Apontado(Confirmacao::ZONA_NAO)) {
        escolha = NAO;
        if (Entrada::Botao()) return PassoSair::Nao;
    }
    Apresentacao::Apresentar(buffer);
    return PassoSair::Continua;
}

}  // namespace maraberto
