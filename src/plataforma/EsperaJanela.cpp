#include "plataforma/EsperaJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

// Xlib's hook on the events it reads; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/Janela.h"
#include "plataforma/Desligamento.h"
#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
constexpr int TIPOS[] = {MapNotify, DestroyNotify};
// The count's stack: a wait and one Xlib call. The default's 8 MiB would take from a start-up
// short of address space the window's own picture.
constexpr size_t PILHA_DA_CONTA = 64 * 1024;

bool DaJanela(Window w) {
    return w != None && (w == _xwin.wm_window || w == _xwin.window);
}

// Runs as Xlib reads each of those events, on the thread that reads (the library's, in its
// wait): the events go on to the library as before.
Bool AoConverter(Display* d, XEvent* e, xEvent* fio) {
    return Plataforma::Dona()->getespera().Converteu(d, e, fio);
}
}  // namespace

int EsperaJanela::Converteu(Display* d, XEvent* e, xEvent* fio) {
    const Bool r = anteriores[fio->u.u.type & 0x7f](d, e, fio);
    if (e->type == MapNotify && e->xmap.window == _xwin.wm_window) mostrada = true;
    if (e->type == DestroyNotify && DaJanela(e->xdestroywindow.window))
        Plataforma::Dona()->getdesligamento().JanelaDestruida();
    return r;
}

// The library's wait looks for the window's MapNotify in Xlib's queue: one put there by hand
// ends it, the window still unmapped.
void EsperaJanela::CortaAEspera() {
    XEvent e{};
    e.xmap.type = MapNotify;
    e.xmap.send_event = True;
    e.xmap.display = _xwin.display;
    e.xmap.event = _xwin.wm_window;
    e.xmap.window = _xwin.wm_window;
    cortada = true;
    XPutBackEvent(_xwin.display, &e);
}

void* EsperaJanela::Conta(void* eu) {
    EsperaJanela& espera = *static_cast<EsperaJanela*>(eu);
    std::unique_lock<std::mutex> l(espera.trava);
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::seconds(Arranque::ESPERA_MAPA_S);
    if (!espera.acabou.wait_until(l, limite, [&] { return espera.terminou; }) && !espera.mostrada)
        espera.CortaAEspera();
    return nullptr;
}

namespace {
bool Mapeada() {
    XWindowAttributes a;
    XLOCK();
    const bool ok = XGetWindowAttributes(_xwin.display, _xwin.wm_window, &a) != 0;
    XUNLOCK();
    return ok && a.map_state != IsUnmapped;
}

// A property of the window manager's check window, as text.
std::string Texto(Display* d, Window w, const char* nome, Atom tipo) {
    Atom real = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* dados = nullptr;
    std::string texto;
    if (XGetWindowProperty(d, w, XInternAtom(d, nome, False), 0, 256, False, tipo, &real, &formato,
                           &n, &resto, &dados) == Success &&
        dados != nullptr && formato == 8)
        texto.assign(reinterpret_cast<char*>(dados), n);
    if (dados != nullptr) XFree(dados);
    return texto;
}

// What the window manager calls itself (_NET_SUPPORTING_WM_CHECK), or "".
std::string NomeDoGerente() {
    Display* d = _xwin.display;
    XLOCK();
    Window verificacao = None;
    Atom real = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d),
                           XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &real, &formato, &n, &resto, &dados) == Success &&
        dados != nullptr && n == 1 && formato == 32)
        verificacao = *reinterpret_cast<Window*>(dados);
    if (dados != nullptr) XFree(dados);
    std::string nome;
    if (verificacao != None) {
        nome = Texto(d, verificacao, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False));
        if (nome.empty()) nome = Texto(d, verificacao, "WM_NAME", XA_STRING);
    }
    XUNLOCK();
    return nome;
}
}  // namespace

void EsperaJanela::Comecar() {
    XLOCK();
    for (int tipo : TIPOS) anteriores[tipo] = XESetWireToEvent(_xwin.display, tipo, AoConverter);
    XUNLOCK();
    vigiando = true;
    terminou = false;
    pthread_attr_t atributos;
    pthread_attr_init(&atributos);
    pthread_attr_setstacksize(&atributos, PILHA_DA_CONTA);
    // With no thread (no memory for it), the wait keeps the library's own, unlimited.
    contando = pthread_create(&relogio, &atributos, Conta, this) == 0;
    pthread_attr_destroy(&atributos);
}

bool EsperaJanela::Terminar() {
    if (contando) {
        {
            std::lock_guard<std::mutex> l(trava);
            terminou = true;
        }
        acabou.notify_all();
        pthread_join(relogio, nullptr);
        contando = false;
    }
    if (!vigiando) return true;
    vigiando = false;
    XLOCK();
    for (int tipo : TIPOS) XESetWireToEvent(_xwin.display, tipo, anteriores[tipo]);
    XUNLOCK();
    // The window manager may have shown it since; only a window still unmapped stops the game.
    return !cortada || Mapeada();
}

std::string EsperaJanela::Mensagem() {
    return Mensagem(NomeDoGerente(), Arranque::ESPERA_MAPA_S);
}

std::string EsperaJanela::Mensagem(const std::string& gerente, int segundos) {
    const std::string quem =
        gerente.empty() ? "The window manager" : "The window manager (" + gerente + ")";
    return "Mar Aberto cannot start: its window was not shown within " + std::to_string(segundos) +
           " seconds. " + quem +
           " was asked to show it and did not. Restart the window manager, or start the game "
           "under another one.\n";
}

}  // namespace maraberto
