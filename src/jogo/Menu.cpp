#include "jogo/Menu.h"

#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "jogo/Jogo.h"

namespace maraberto {

namespace {
enum Opcao { JOGAR = 1, CREDITOS = 2, ENCERRAR = 3 };

constexpr Ponto CURSORES_RAIZ[] = {Raiz::CURSOR_JOGAR, Raiz::CURSOR_CREDITOS,
                                   Raiz::CURSOR_ENCERRAR};
}  // namespace

void Menu::Iniciar() {
    // The desktop's own pointer: one the library drew into the window would be wiped by every
    // copy of the back buffer and never be seen.
    enable_hardware_cursor();
    show_mouse(screen);
    while (Raiz() == Destino::Jogar) jogo->Iniciar();
}

int Menu::AbreRaiz() {
    // Nothing held from play or the question acts here: not the Enter that answered yes, not an
    // Esc held through it. Where the pointer rests is not a choice: a click may have left it.
    Entrada::ProcuraManetes();  // first, so that what a pad found now holds is held back too
    entrada.Comeca();
    Entrada::Pausar(Pausa::INICIO_RAIZ_MS);
    return JOGAR;
}

Menu::Destino Menu::Raiz() {
    int opcao = AbreRaiz();
    Andamento a;
    while ((a = PassoRaiz(opcao)) == Andamento::Continua) {
    }
    return a == Andamento::Jogar ? Destino::Jogar : Destino::Encerrar;
}

Menu::Andamento Menu::PassoRaiz(int& opcao) {
    if (fim) return Andamento::Encerrar;
    fundoraiz.Desenha(buffer, 0, 0);
    // The cursor and Enter go by the option selected when the pass began.
    cursor.Desenha(buffer, CURSORES_RAIZ[opcao - 1]);
    if (entrada.Pressionada(Acao::Confirmar)) {
        if (opcao == JOGAR) return Andamento::Jogar;
        if (opcao == CREDITOS) Creditos();
        if (opcao == ENCERRAR) {
            fim = true;
            return Andamento::Encerrar;
        }
    }
    if (entrada.Pressionada(Acao::Voltar)) {
        fim = true;
        return Andamento::Encerrar;
    }
    if (entrada.PressionadaSeta(Acao::Cima)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        opcao = (opcao == JOGAR) ? ENCERRAR : opcao - 1;
    } else if (entrada.PressionadaSeta(Acao::Baixo)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        opcao = (opcao == ENCERRAR) ? JOGAR : opcao + 1;
    }
    // The pointer comes after the keys: once moved or clicked since the last arrow, it selects.
    if (entrada.Apontado(Raiz::ZONA_JOGAR)) {
        opcao = JOGAR;
        if (Entrada::Botao()) return Andamento::Jogar;
    }
    if (entrada.Apontado(Raiz::ZONA_CREDITOS)) {
        opcao = CREDITOS;
        if (Entrada::Botao()) Creditos();
    }
    if (entrada.Apontado(Raiz::ZONA_ENCERRAR)) {
        opcao = ENCERRAR;
        if (Entrada::Botao()) {
            fim = true;
            return Andamento::Encerrar;
        }
    }
    Apresentacao::Apresentar(buffer);
    return Andamento::Continua;
}

void Menu::Creditos() {
    AbreCreditos();
    while (!PassoCreditos()) {
    }
    FechaCreditos();
}

void Menu::FechaCreditos() {
    // The root menu again: nor may the Esc or Enter that closed them quit or open them again,
    // nor the pointer left on CREDITS by the click that opened them hold the cursor there.
    entrada.Comeca();
    Entrada::Pausar(Pausa::APOS_CREDITOS_MS);
}

void Menu::AbreCreditos() {
    // The Enter that opened them must not close them at once.
    entrada.Comeca();
}

bool Menu::PassoCreditos() {
    if (entrada.Pressionada(Acao::Voltar)) return true;
    fundocreditos.Desenha(buffer, 0, 0);
    if (entrada.Apontado(Creditos::ZONA_VOLTAR) && Entrada::Botao()) return true;
    if (entrada.Pressionada(Acao::Confirmar)) return true;
    Apresentacao::Apresentar(buffer);
    return false;
}

}  // namespace maraberto
