#include "plataforma/QuadroCompartilhado.h"

#include <allegro.h>
#include <poll.h>
#include <xalleg.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shmproto.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

// Xlib's hook on the events it reads; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/Janela.h"
#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
constexpr char SEM_COMPARTILHAR[] =
    "Mar Aberto: the X server does not share memory with the game (another IPC namespace, or a "
    "remote server); each picture is sent to it whole, which is slower.\n";

QuadroCompartilhado& Dono() {
    return Plataforma::Dona()->getquadro();
}
Bool AoConverter(Display* d, XEvent* evento, xEvent* fio) {
    return Dono().Converteu(d, evento, fio);
}
int AoRecusar(Display* d, XErrorEvent* erro) {
    return Dono().Recusou(d, erro);
}
void PoeNaJanela(int x, int y, int largura, int altura) {
    Dono().PoeNaJanela(x, y, largura, altura);
}

void LeOQueChegou(int esperaMs) {
    pollfd conexao{ConnectionNumber(_xwin.display), POLLIN, 0};
    if (poll(&conexao, 1, esperaMs) < 0) return;
    XLOCK();
    XEventsQueued(_xwin.display, QueuedAfterReading);
    XUNLOCK();
}
}  // namespace

// Xlib turns each event off the wire with this, on whichever thread reads the connection (the
// game's own, once the start-up is over); the event itself goes on to the library, which ignores
// it.
// The completion is counted as Xlib reads it and goes no further: the library ignores it, and
// its handler, which syncs with the server at every call, would run for it; kept out of Xlib's
// queue, no call need look for it there either.
int QuadroCompartilhado::Converteu(Display* d, XEvent* evento, xEvent* fio) {
    conversorAnterior(d, evento, fio);
    ultimoLido.store(evento->xany.serial);
    return False;
}

// The library's own put of a part of its image into the window, asking for the completion.
void QuadroCompartilhado::PoeNaJanela(int x, int y, int largura, int altura) {
    if (_xwin.window == None || _xwin.ximage == nullptr) return;
    const Retangulo r = Recorte({x, y, largura, altura}, _xwin.screen_width, _xwin.screen_height);
    if (r.largura > 0 && r.altura > 0) Por(_xwin.window, r.x, r.y, r.x, r.y, r.largura, r.altura);
}

// The refused attach, and the library's shared puts that followed it before it was told (the
// first picture, as it clears the screen), are the refusal's and nothing else's.
int QuadroCompartilhado::Recusou(Display* d, XErrorEvent* erro) {
    if (erro->request_code == pedidosShm && (erro->minor_code == X_ShmAttach || anexoRecusado)) {
        anexoRecusado = true;
        return 0;
    }
    return tratadorAnterior(d, erro);
}

void QuadroCompartilhado::VigiarAnexo() {
    int evento = 0, erro = 0;
    XLOCK();
    if (!XQueryExtension(_xwin.display, "MIT-SHM", &pedidosShm, &evento, &erro)) pedidosShm = -1;
    XUNLOCK();
    tratadorAnterior = XSetErrorHandler(AoRecusar);
}

void QuadroCompartilhado::FimDoAnexo() {
    if (tratadorAnterior == nullptr) return;
    if (anexoRecusado && _xwin.use_shm) {
        XLOCK();
        // The segment stays the image's memory, the game's alone, and goes when the game ends;
        // the library, told it is not shared, neither puts it shared nor detaches it from the
        // server. The refusals of the puts already sent come back before the handler goes.
        shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
        _xwin.use_shm = 0;
        XSync(_xwin.display, False);
        XUNLOCK();
        std::fputs(SEM_COMPARTILHAR, stderr);
    }
    XSetErrorHandler(tratadorAnterior);
    tratadorAnterior = nullptr;
}

void QuadroCompartilhado::Preparar() {
    if (!_xwin.use_shm) return;
    XLOCK();
    eventoCompleto = XShmGetEventBase(_xwin.display) + ShmCompletion;
    conversorAnterior = XESetWireToEvent(_xwin.display, eventoCompleto, AoConverter);
    compartilhada = conversorAnterior != nullptr;
    if (compartilhada)
        _xwin_window_redrawer = maraberto::PoeNaJanela;
    else
        XESetWireToEvent(_xwin.display, eventoCompleto, nullptr);
    XUNLOCK();
}

void QuadroCompartilhado::Por(unsigned long destino, int x, int y, int destinoX, int destinoY,
                              int largura, int altura) {
    if (!compartilhada) {
        XPutImage(_xwin.display, destino, _xwin.gc, _xwin.ximage, x, y, destinoX, destinoY, largura,
                  altura);
        return;
    }
    const unsigned long pedido = NextRequest(_xwin.display);
    XShmPutImage(_xwin.display, destino, _xwin.gc, _xwin.ximage, x, y, destinoX, destinoY, largura,
                 altura, True);
    ultimoEnviado.store(pedido);
}

Retangulo QuadroCompartilhado::Recorte(const Retangulo& parte, int largura, int altura) {
    const int x0 = std::max(0, parte.x), y0 = std::max(0, parte.y);
    const int x1 = std::min(largura, parte.x + parte.largura);
    const int y1 = std::min(altura, parte.y + parte.altura);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool QuadroCompartilhado::TudoLido() const {
    // Serials wrap: a difference read as signed.
    return static_cast<long>(ultimoEnviado.load() - ultimoLido.load()) <= 0;
}

void QuadroCompartilhado::EsperarLeitura() {
    if (!compartilhada || TudoLido()) return;
    using Relogio = std::chrono::steady_clock;
    const Relogio::time_point limite =
        Relogio::now() + std::chrono::microseconds(Ritmo::ESPERA_LEITURA_US);
    // A short wait each time, reading what has come.
    while (!TudoLido() && Relogio::now() < limite) LeOQueChegou(1);
}

}  // namespace maraberto
