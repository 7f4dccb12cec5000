#include "plataforma/Desligamento.h"

#include <allegro.h>
#include <xalleg.h>
#include <atomic>
#include <csignal>
#include <iterator>
#include <pthread.h>
#include <sys/shm.h>
#include <unistd.h>

#include "plataforma/CodigosSaida.h"

namespace maraberto {

namespace {
constexpr char AVISO[] = "Mar Aberto: the display was lost; the game has ended.\n";
constexpr int TERMINADORES[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr size_t N_TERMINADORES = std::size(TERMINADORES);

std::atomic<bool> encerrando{false};
XErrorHandler erroPadrao = nullptr;
struct sigaction herdadas[N_TERMINADORES];
sigset_t mascaraHerdada;

sigset_t Terminadores() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : TERMINADORES) sigaddset(&s, sinal);
    return s;
}

// The window's shared picture would outlive a process that ends without the library's shut-down.
// Marked for removal, it goes as soon as the game and the X server have both let it go.
void SoltaImagemCompartilhada() {
    if (_xwin.use_shm && _xwin.shminfo.shmaddr != nullptr &&
        _xwin.shminfo.shmaddr != reinterpret_cast<char*>(-1))
        shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
}

// Xlib calls this on whichever thread met the break, most often the library's input thread while
// it holds the library's lock. exit() would run the library's shut-down there, which frees the
// screen under the drawing main thread or waits for ever on that lock; _exit ends every thread at
// once. Xlib would exit itself if this returned.
int ConexaoPerdida(Display*) {
    if (encerrando.exchange(true)) {
        for (;;) pause();  // another thread is already ending the process with the line
    }
    SoltaImagemCompartilhada();
    if (write(STDERR_FILENO, AVISO, sizeof AVISO - 1) < 0) {
        // Nowhere left to say it; the exit code still does.
    }
    _exit(Saida::TELA_PERDIDA);
}

// The library forgets its windows as it shuts down, before the refusals of its last requests on
// them come back: the ones it made are kept here once it has made them.
Window janelaFeita = None, molduraFeita = None;

bool JanelaDoJogo(XID recurso) {
    const XID janelas[] = {_xwin.window, _xwin.wm_window, janelaFeita, molduraFeita};
    for (XID j : janelas)
        if (j != None && recurso == j) return true;
    return false;
}

// The game's window destroyed by another client leaves it drawing to nothing: for the game the
// display is gone, and Xlib's own answer (exit from whichever thread) crashes the library as a
// lost connection does. Any other refusal keeps Xlib's answer.
int PedidoRecusado(Display* tela, XErrorEvent* erro) {
    if ((erro->error_code == BadWindow || erro->error_code == BadDrawable) &&
        JanelaDoJogo(erro->resourceid))
        return ConexaoPerdida(tela);
    return erroPadrao(tela, erro);
}
}  // namespace

void Desligamento::Preparar() {
    // Xlib's threads are asked for before any other Xlib call, as the library does when it opens
    // the display.
    XInitThreads();
    XSetIOErrorHandler(ConexaoPerdida);
    // A request written to a server that has just closed the connection would end the game by
    // SIGPIPE before Xlib could see the broken pipe and call the handler above.
    signal(SIGPIPE, SIG_IGN);
    erroPadrao = XSetErrorHandler(PedidoRecusado);
    // The library puts its own SIGINT, SIGTERM and SIGQUIT handler in place while it starts; a
    // signal in that time would meet it, or end the game before the shared picture is marked.
    const sigset_t terminadores = Terminadores();
    pthread_sigmask(SIG_BLOCK, &terminadores, &mascaraHerdada);
    for (size_t i = 0; i < N_TERMINADORES; ++i) sigaction(TERMINADORES[i], nullptr, &herdadas[i]);
}

void Desligamento::Assumir() {
    // The library's handler shuts the library down from inside the signal, under a main thread
    // that is still drawing, and aborts when the signal lands while the library holds its lock
    // (as in rest). What the game inherited ends it by the signal, or ignores it (nohup, a
    // background job), as in any program.
    for (size_t i = 0; i < N_TERMINADORES; ++i) sigaction(TERMINADORES[i], &herdadas[i], nullptr);
    SoltaImagemCompartilhada();
    janelaFeita = _xwin.window;
    molduraFeita = _xwin.wm_window;
    pthread_sigmask(SIG_SETMASK, &mascaraHerdada, nullptr);
}

}  // namespace maraberto
