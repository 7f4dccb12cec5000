#ifndef MAR_ABERTO_DESLIGAMENTO_H
#define MAR_ABERTO_DESLIGAMENTO_H

#include <pthread.h>
#include <signal.h>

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
    void Preparar();
    // Once the window is made, or could not be: gives the signals back what they had before the
    // library took them, and lets them through.
    void Assumir();
    // The game's window destroyed by another program, seen in its events: ends as above.
    [[noreturn]] void JanelaDestruida();

    // For Xlib's handlers, which it calls with no pointer of the game's (Plataforma::Dona): the
    // display lost, whether a resource is one of the game's windows, and the end.
    [[noreturn]] void TelaPerdida();
    bool JanelaDoJogo(unsigned long recurso) const;
    [[noreturn]] void Encerrar(const char* linha, unsigned long tamanho, int codigo);

private:
    static constexpr int N_SINAIS = 8;  // the signals given back: see the .cpp
    const struct sigaction& HerdadaDe(int sinal) const;
    static void* Vigiar(void* eu);
    void ComecaAVigiar(const sigset_t& retidos);
    void ParaDeVigiar();

    struct sigaction herdadas[N_SINAIS] = {};
    sigset_t mascaraHerdada{};
    std::atomic<bool> encerrando{false};
    // While the library starts, a thread that takes the held-back signals (see the .cpp).
    struct Vigia {
        int sinais = -1;  // reads the held-back signals
        int fim = -1;     // start-up is over
        pthread_t fio{};
        bool ativa = false;
    } vigia;
    // The library forgets its windows as it shuts down, before the refusals of its last requests
    // on them come back: the ones it made are kept here once it has made them.
    unsigned long janelaFeita = 0, molduraFeita = 0;
};

}  // namespace maraberto

#endif
