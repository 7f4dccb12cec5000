#include "jogo/Menu.h"

#include <allegro.h>

#include "jogo/Executor.h"
#include "jogo/Jogo.h"
#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
constexpr Opcao OPCOES[] = {
    {Raiz::CURSOR_JOGAR, Raiz::ZONA_JOGAR, Desfecho::Jogar},
    {Raiz::CURSOR_CREDITOS, Raiz::ZONA_CREDITOS, Desfecho::Creditos},
    {Raiz::CURSOR_ENCERRAR, Raiz::ZONA_ENCERRAR, Desfecho::Encerrar},
};

// Nothing held from play or the question acts in a visit: not the Enter that answered yes, not an
// Esc held through it. Where the pointer rests is not a choice: a click may have left it. A pad
// plugged in is looked for first, so that what it holds now is held back too.
constexpr Cardapio RAIZ{OPCOES,
                        3,
                        Menu::JOGAR,
                        Acao::Cima,
                        Acao::Baixo,
                        true,
                        {{true, true, false, Pausa::INICIO_RAIZ_MS}, {}, false}};
}  // namespace

Menu::Menu() : TelaDeOpcoes(RAIZ) {}

void Menu::setbuffer(BITMAP* b) {
    TelaDeOpcoes::setbuffer(b);
    creditos.setbuffer(b);
    confirmacao.setbuffer(b);
}

void Menu::setcursor(BITMAP* b) {
    TelaDeOpcoes::setcursor(b);
    confirmacao.setcursor(b);
}

void Menu::Iniciar() {
    executor->getplataforma().MostrarPonteiro();
    while (Raiz() == Destino::Jogar) jogo->Iniciar();
}

Menu::Destino Menu::Raiz() {
    // Once the game has been left no visit runs again, not even its first picture.
    if (fim) return Destino::Encerrar;
    return executor->Executar(*this) == Desfecho::Jogar ? Destino::Jogar : Destino::Encerrar;
}

Resultado Menu::Agir(Desfecho d) {
    // The credits return into the root menu's step that opened them.
    if (d == Desfecho::Creditos) return Resultado::Sobre(creditos);
    if (d == Desfecho::Encerrar) fim = true;
    return TelaDeOpcoes::Agir(d);
}

}  // namespace maraberto
