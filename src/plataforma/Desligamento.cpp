#include "plataforma/Desligamento.h"

#include <allegro.h>
#include <xalleg.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/shm.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "plataforma/CodigosSaida.h"
#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
constexpr char AVISO[] = "Mar Aberto: the display was lost; the game has ended.\n";
// What the library takes over as it starts, given back what the game inherited once the window
// is made: the four that end a program, and a crash's, which the library's handler would shut it
// down inside of (or abort on, the game holding its input thread still) instead of telling it by
// its signal. All are held back while the library starts.
constexpr int DEVOLVIDOS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGFPE, SIGILL, SIGABRT};
constexpr size_t N_DEVOLVIDOS = std::size(DEVOLVIDOS);

sigset_t Retidos() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : DEVOLVIDOS) sigaddset(&s, sinal);
    return s;
}

// The window's shared picture would outlive a process that ends without the library's shut-down.
// Marked for removal, it goes as soon as the game and the X server have both let it go.
void SoltaImagemCompartilhada() {
    if (_xwin.use_shm && _xwin.shminfo.shmaddr != nullptr &&
        _xwin.shminfo.shmaddr != reinterpret_cast<char*>(-1))
        shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
}

[[noreturn]] void Sai(const char* linha, size_t tamanho, int codigo) {
    SoltaImagemCompartilhada();
    if (write(STDERR_FILENO, linha, tamanho) < 0) {
        // Nowhere left to say it; the exit code still does.
    }
    _exit(codigo);
}

Desligamento* Dono() {
    Plataforma* p = Plataforma::Dona();
    return p != nullptr ? &p->getdesligamento() : nullptr;
}

// Xlib would exit itself if this returned.
int ConexaoPerdida(Display*) {
    if (Desligamento* dono = Dono()) dono->TelaPerdida();
    Sai(AVISO, sizeof AVISO - 1, Saida::TELA_PERDIDA);
}

// Any other refusal ends the game as Xlib's own answer does, with its code 1 and the refusal
// said, but at once: Xlib's exit() would run the library's shut-down under the library's lock,
// held by the game's own thread, and abort in it.
[[noreturn]] void EncerraPelaRecusa(Display* tela, const XErrorEvent* erro) {
    char texto[160] = "";
    XGetErrorText(tela, erro->error_code, texto, sizeof texto);
    char linha[300];
    const int n = std::snprintf(linha, sizeof linha,
                                "Mar Aberto: the X server refused a request (%s; request %d.%d);"
                                " the game has ended.\n",
                                texto, erro->request_code, erro->minor_code);
    const size_t tamanho = n > 0 ? std::min<size_t>(n, sizeof linha - 1) : 0;
    if (Desligamento* dono = Dono()) dono->Encerrar(linha, tamanho, Saida::PEDIDO_RECUSADO);
    Sai(linha, tamanho, Saida::PEDIDO_RECUSADO);
}

// The game's window destroyed by another client leaves it drawing to nothing: for the game the
// display is gone, and Xlib's own answer (exit from whichever thread) crashes the library as a
// lost connection does.
int PedidoRecusado(Display* tela, XErrorEvent* erro) {
    Desligamento* dono = Dono();
    if ((erro->error_code == BadWindow || erro->error_code == BadDrawable) && dono != nullptr &&
        dono->JanelaDoJogo(erro->resourceid))
        dono->TelaPerdida();
    EncerraPelaRecusa(tela, erro);
}

[[noreturn]] void EncerraPeloSinal(int sinal) {
    SoltaImagemCompartilhada();
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, sinal);
    pthread_sigmask(SIG_UNBLOCK, &so, nullptr);
    raise(sinal);  // delivered on this thread at once, and its action ends the process
    _exit(128 + sinal);
}
}  // namespace

// Ends the process at once with its line and code. Xlib calls its handlers on whichever thread
// met the break while it holds the library's lock: the library's input thread during the start-up,
// the game's own thread after it. exit() would run the library's shut-down there, which frees the
// screen under the drawing main thread or waits for ever on that lock; _exit ends every thread at
// once.
void Desligamento::Encerrar(const char* linha, unsigned long tamanho, int codigo) {
    if (encerrando.exchange(true)) {
        for (;;) pause();  // another thread is already ending the process with its line
    }
    Sai(linha, tamanho, codigo);
}

void Desligamento::TelaPerdida() {
    Encerrar(AVISO, sizeof AVISO - 1, Saida::TELA_PERDIDA);
}

// While the library starts, the signals are held back from every thread: its own handler is in
// place then, and it shuts the library down from inside the signal or aborts. A server that
// accepted the connection and never answers would hold them back for good, so this thread takes
// them in that time and ends the game by the signal, as the signal's own action would. A crash
// of the game's own while they are held back is still told by its signal: the kernel gives a
// fault that is held back its default action.
const struct sigaction& Desligamento::HerdadaDe(int sinal) const {
    size_t i = 0;
    while (i + 1 < N_DEVOLVIDOS && DEVOLVIDOS[i] != sinal) ++i;
    return herdadas[i];
}

void* Desligamento::Vigiar(void* eu) {
    const Desligamento& d = *static_cast<Desligamento*>(eu);
    pollfd fontes[] = {{d.vigia.sinais, POLLIN, 0}, {d.vigia.fim, POLLIN, 0}};
    for (;;) {
        if (poll(fontes, std::size(fontes), -1) < 0) {
            if (errno == EINTR) continue;
            return nullptr;
        }
        if (fontes[1].revents != 0) return nullptr;
        signalfd_siginfo recebido;
        if (read(d.vigia.sinais, &recebido, sizeof recebido) != sizeof recebido) continue;
        const int sinal = static_cast<int>(recebido.ssi_signo);
        // One the game was started ignoring (nohup, a background job) stays ignored.
        if (d.HerdadaDe(sinal).sa_handler != SIG_IGN) EncerraPeloSinal(sinal);
    }
}

void Desligamento::ComecaAVigiar(const sigset_t& retidos) {
    // One the game was started with held back stays held back, as it was.
    sigset_t vigiados = retidos;
    for (int sinal : DEVOLVIDOS)
        if (sigismember(&mascaraHerdada, sinal) == 1) sigdelset(&vigiados, sinal);
    vigia.sinais = signalfd(-1, &vigiados, SFD_CLOEXEC);
    vigia.fim = eventfd(0, EFD_CLOEXEC);
    // Made while the signals are held back, the thread holds them back too.
    vigia.ativa = vigia.sinais >= 0 && vigia.fim >= 0 &&
                  pthread_create(&vigia.fio, nullptr, Vigiar, this) == 0;
}

// What is still held back then goes to the dispositions the game inherited.
void Desligamento::ParaDeVigiar() {
    if (vigia.ativa) {
        const std::uint64_t um = 1;
        if (write(vigia.fim, &um, sizeof um) == sizeof um) pthread_join(vigia.fio, nullptr);
        vigia.ativa = false;
    }
    for (int* fd : {&vigia.sinais, &vigia.fim}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

bool Desligamento::JanelaDoJogo(unsigned long recurso) const {
    const XID janelas[] = {_xwin.window, _xwin.wm_window, janelaFeita, molduraFeita};
    for (XID j : janelas)
        if (j != None && recurso == j) return true;
    return false;
}

void Desligamento::Preparar() {
    static_assert(N_DEVOLVIDOS == N_SINAIS, "one inherited action for each signal given back");
    // Xlib's threads are asked for before any other Xlib call, as the library does when it opens
    // the display.
    XInitThreads();
    XSetIOErrorHandler(maraberto::ConexaoPerdida);
    // A request written to a server that has just closed the connection would end the game by
    // SIGPIPE before Xlib could see the broken pipe and call the handler above.
    signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(PedidoRecusado);
    // The library puts its own handler of these in place while it starts; a signal in that time
    // would meet it, or end the game before the shared picture is marked.
    const sigset_t retidos = Retidos();
    pthread_sigmask(SIG_BLOCK, &retidos, &mascaraHerdada);
    for (size_t i = 0; i < N_DEVOLVIDOS; ++i) sigaction(DEVOLVIDOS[i], nullptr, &herdadas[i]);
    ComecaAVigiar(retidos);
}

void Desligamento::JanelaDestruida() {
    TelaPerdida();
}

void Desligamento::Assumir() {
    // The library's handler shuts the library down from inside the signal, under a main thread
    // that is still drawing, and aborts when the signal lands while the library holds its lock
    // (as in rest). What the game inherited ends it by the signal, or ignores it (nohup, a
    // background job), as in any program.
    ParaDeVigiar();
    for (size_t i = 0; i < N_DEVOLVIDOS; ++i) sigaction(DEVOLVIDOS[i], &herdadas[i], nullptr);
    SoltaImagemCompartilhada();
    janelaFeita = _xwin.window;
    molduraFeita = _xwin.wm_window;
    pthread_sigmask(SIG_SETMASK, &mascaraHerdada, nullptr);
}

}  // namespace maraberto
