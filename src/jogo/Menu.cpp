#include "jogo/Menu.h"

#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "jogo/Jogo.h"

namespace maraberto {

namespace {
enum Opcao { JOGAR = 1, CREDITOS = 2, SAIR = 3 };
enum Escolha { SIM = 1, NAO = 2 };

constexpr Ponto CURSORES_RAIZ[] = {Raiz::CURSOR_JOGAR, Raiz::CURSOR_CREDITOS, Raiz::CURSOR_SAIR};

bool BotaoEsquerdo() {
    return (mouse_b & 1) != 0;
}
}  // namespace

void Menu::DesenhaCursor(const Ponto& p) {
    masked_stretch_blit(cursor, buffer, Cursor::SX, Cursor::SY, Cursor::SL, Cursor::SH, p.x, p.y,
                        Cursor::LARGURA, Cursor::ALTURA);
}

bool Menu::Apontado(const Zona& z) {
    // The library starts the pointer at the window's centre, inside the play zone, where it
    // would hold the cursor against Up and Down for a player who never touched the mouse.
    if (!ponteiroEmUso) {
        ponteiroEmUso =
            mouse_x != ponteiroInicial.x || mouse_y != ponteiroInicial.y || BotaoEsquerdo();
        if (!ponteiroEmUso) return false;
    }
    return z.Contem(mouse_x, mouse_y);
}

bool Menu::Pressionada(int tecla) {
    const bool baixa = key[tecla] != 0;
    bool* presa = tecla == KEY_ENTER ? &enterPreso : (tecla == KEY_ESC ? &escPreso : nullptr);
    if (presa && *presa) {
        *presa = baixa;
        return false;
    }
    return baixa;
}

void Menu::GuardaTeclasPresas() {
    enterPreso = key[KEY_ENTER] != 0;
    escPreso = key[KEY_ESC] != 0;
}

void Menu::AguardaPonteiro() {
    ponteiroInicial = {mouse_x, mouse_y};
    ponteiroEmUso = false;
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
    rest(Pausa::INICIO_RAIZ_MS);
    return JOGAR;
}

Menu::Destino Menu::Raiz() {
    int opcao = AbreRaiz();
    PassoRaiz p;
    while ((p = PassaRaiz(opcao)) == PassoRaiz::Continua) {
    }
    // What this visit waited on does not carry into play.
    enterPreso = escPreso = false;
    return p == PassoRaiz::Jogar ? Destino::Jogar : Destino::Encerrar;
}

Menu::PassoRaiz Menu::PassaRaiz(int& opcao) {
    if (fim) return PassoRaiz::Encerrar;
    fundoraiz.Desenha(buffer, 0, 0);
    // The cursor and Enter go by the option selected when the pass began.
    DesenhaCursor(CURSORES_RAIZ[opcao - 1]);
    if (Pressionada(KEY_ENTER)) {
        if (opcao == JOGAR) return PassoRaiz::Jogar;
        if (opcao == CREDITOS) Creditos();
        if (opcao == SAIR) {
            fim = true;
            return PassoRaiz::Encerrar;
        }
    }
    if (Pressionada(KEY_ESC)) {
        fim = true;
        return PassoRaiz::Encerrar;
    }
    if (key[KEY_UP]) {
        rest(Pausa::SELECAO_MS);
        opcao = (opcao == JOGAR) ? SAIR : opcao - 1;
    } else if (key[KEY_DOWN]) {
        rest(Pausa::SELECAO_MS);
        opcao = (opcao == SAIR) ? JOGAR : opcao + 1;
    }
    // The pointer comes after the keys, so it holds its option against Up and Down.
    if (Apontado(Raiz::ZONA_JOGAR)) {
        opcao = JOGAR;
        if (BotaoEsquerdo()) return PassoRaiz::Jogar;
    }
    if (Apontado(Raiz::ZONA_CREDITOS)) {
        opcao = CREDITOS;
        if (BotaoEsquerdo()) Creditos();
    }
    if (Apontado(Raiz::ZONA_SAIR)) {
        opcao = SAIR;
        if (BotaoEsquerdo()) {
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
    GuardaTeclasPresas();
    rest(Pausa::APOS_CREDITOS_MS);
}

void Menu::AbreCreditos() {
    // An Enter still held from the root menu must not close the credits at once.
    enterPreso = key[KEY_ENTER] != 0;
}

bool Menu::PassaCreditos() {
    if (Pressionada(KEY_ESC)) return true;  // not an Esc that ended the screen before
    fundocreditos.Desenha(buffer, 0, 0);
    if (Apontado(Creditos::ZONA_VOLTAR) && BotaoEsquerdo()) return true;
    if (Pressionada(KEY_ENTER)) return true;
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
    if (key[KEY_ENTER]) {
        if (escolha == NAO) return PassoSair::Nao;
        enterPreso = true;  // the root menu comes next: this Enter must not start play again
        return PassoSair::Sim;
    }
    if (key[KEY_LEFT] || key[KEY_RIGHT]) {
        rest(Pausa::SELECAO_MS);
        escolha = (escolha == SIM) ? NAO : SIM;
    }
    if (Apontado(Confirmacao::ZONA_SIM)) {
        escolha = SIM;
        if (BotaoEsquerdo()) return PassoSair::Sim;
    }
    if (Apontado(Confirmacao::ZONA_NAO)) {
        escolha = NAO;
        if (BotaoEsquerdo()) return PassoSair::Nao;
    }
    Apresentacao::Apresentar(buffer);
    return PassoSair::Continua;
}

}  // namespace maraberto
