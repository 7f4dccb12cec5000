#ifndef MAR_ABERTO_DESLIGAMENTO_H
#define MAR_ABERTO_DESLIGAMENTO_H

namespace maraberto {

// How the game ends when the desktop ends it. A lost X connection (force quit, xkill, logout, the
// server gone) or its window destroyed by another program ends the process at once with one line
// on stderr and exit code 3; SIGINT, SIGTERM, SIGHUP and SIGQUIT end it by the signal itself, as
// they would end any program, and one the game was started ignoring stays ignored; a crash is told
// by its own signal (SIGSEGV, SIGFPE, SIGILL, SIGABRT).
class Desligamento {
public:
    // Before the library opens the display, so that a break inside its set-up is caught too.
    // Holds the four signals back from the library until Assumir; one that comes meanwhile (the
    // server may never answer) still ends the game by itself.
    static void Preparar();
    // Once the window is made, or could not be: gives the four signals back what they had before
    // the library took them, and lets them through.
    static void Assumir();
    // The game's window destroyed by another program, seen in its events: ends as above.
    static void JanelaDestruida();
};

}  // namespace maraberto

#endif
