#ifndef MAR_ABERTO_ENTRADA_H
#define MAR_ABERTO_ENTRADA_H

#include "jogo/Constantes.h"

namespace maraberto {

// What the menus read, whatever key or pad gives it. Voltar is the menus' Esc, the key alone (a
// pad's Start that quit the game from the root menu would surprise); Interromper is Esc in play,
// the key or a pad's Start.
enum class Acao { Confirmar, Voltar, Cima, Baixo, Esquerda, Direita, Interromper };
constexpr int ACOES = static_cast<int>(Acao::Interromper) + 1;

// A player's four controls in play.
enum class Comando { Cima, Baixo, Direita, Esquerda };

// The game's one reader of the keyboard, the pads and the mouse, and its one pause. The library's
// state is read live at each question (no snapshot), so the pauses keep their timing. Which key is
// which control is one table in Entrada.cpp, and which pad control likewise: pad 1 steers player
// one and pad 2 player two, either pad works the menus, and the keyboard always works alongside.
//
// An object holds what a screen remembers about the input: the keys held back from before it
// began, and whether the pointer has been used since it began or since its last arrow press.
class Entrada {
public:
    // Held now. Play reads its controls and Esc so, pass after pass.
    static bool Segura(Acao a);
    static bool Segura(short jogador, Comando c);
    static bool Botao();  // the left mouse button
    // At every root menu visit: a pad plugged in since the last one is found.
    static void ProcuraManetes();

    // The game's one pause (rest), with a count of what it paused, for the tests.
    struct Pausas {
        long vezes;
        long ms;
    };
    static void Pausar(int ms);
    static Pausas getpausas() { return pausas; }

    // A screen begins: a root menu visit, the credits, the root menu again once the credits end,
    // the exit question. Every action down now is held back until it has been seen up once, so
    // a key held into a screen does not act there, and the pointer waits to be moved or clicked.
    void Comeca();
    // Lets an action held when the screen began act at once after all.
    void Libera(Acao a);
    // Down now and not held back. Within a screen a held key keeps acting, pass after pass.
    bool Pressionada(Acao a);
    // Up, Down, Left and Right, which move the selection: as Pressionada, and a press that acts
    // makes the pointer wait again. The most recent of pointer and keys decides.
    bool PressionadaSeta(Acao a);
    void SoltaTodas();

    // The mouse zones wait until the pointer moves or clicks: where it rests when a screen begins
    // or an arrow was pressed is where the library, the screen before or the player's hand left
    // it, not a choice.
    void AguardaPonteiro();
    bool Apontado(const Zona& z);

private:
    static Pausas pausas;

    bool presa[ACOES] = {};
    Ponto ponteiroInicial{0, 0};
    bool ponteiroEmUso = true;
};

}  // namespace maraberto

#endif
