#ifndef MAR_ABERTO_DESLIGAMENTO_H
#define MAR_ABERTO_DESLIGAMENTO_H

#include <atomic>

struct _XDisplay;

namespace maraberto {

// How the game ends when the desktop ends it. A lost X connection (force quit, xkill, logout, the
// server gone) or its window destroyed by another program ends the process at once with one line
// on stderr and exit code 3; SIGINT, SIGTERM, SIGHUP and SIGQUIT end it by the signal itself, as
// they would end any program, and one the game was started ignoring stays ignored; a crash is told
// by its own signal (SIGSEGV, SIGFPE, SIGILL, SIGABRT), from the first call of the start-up on.
class Desligamento {
public:
    // Before the library opens the display, so that a break inside its set-up is caught too.
    // Holds the signals back from the library until Assumir; one that comes meanwhile (the
    // server may never answer) still ends the game by itself, or is ignored if it was.
    static void Preparar();
    // Once the window is made, or could not be: gives the signals back what they had before the
    // library took them, and lets them through.
    static void Assumir();
    // The game's window destroyed by another program, seen in its events: ends as above.
    static void JanelaDestruida();
    // A connection of the game's own that it can play on without (the one that follows layout
    // switches): its loss sets *perdida, and the call that met it returns. Two at most.
    static void Dispensar(_XDisplay* conexao, std::atomic<bool>* perdida);
};

}  // namespace maraberto

#endif
