#include "plataforma/SinalDeVida.h"

#include <mutex>
#include <vector>

#include <allegro.h>
#include <xalleg.h>
// Xlib's hook on the conversion of events; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
// A flood of pings read in one pass is answered by its first few: the window manager waits for
// one answer.
constexpr std::size_t GUARDADOS = 16;

Bool Converte(Display* d, XEvent* evento, xEvent* bruto) {
    return Plataforma::Dona()->getsinaldevida().Converteu(d, evento, bruto);
}
}  // namespace

// Xlib converts events with its own lock held, whichever call reads them: the hook only keeps a
// copy, and the answer is sent afterwards.
int SinalDeVida::Converteu(Display* d, XEvent* evento, xEvent* bruto) {
    const Bool ok = conversaoAnterior(d, evento, bruto);
    if (ok && evento->type == ClientMessage && evento->xclient.message_type == protocolos &&
        evento->xclient.format == 32 && static_cast<Atom>(evento->xclient.data.l[0]) == ping) {
        std::lock_guard<std::mutex> trava(guarda);
        if (recebidos.size() < GUARDADOS) recebidos.push_back(evento->xclient);
    }
    return ok;
}

void SinalDeVida::Preparar() {
    if (_xwin.wm_window == None || conversaoAnterior) return;
    Display* d = _xwin.display;
    XLOCK();
    protocolos = XInternAtom(d, "WM_PROTOCOLS", False);
    ping = XInternAtom(d, "_NET_WM_PING", False);
    Atom pedidos[] = {XInternAtom(d, "WM_DELETE_WINDOW", False), ping};
    XSetWMProtocols(d, _xwin.wm_window, pedidos, 2);
    conversaoAnterior = XESetWireToEvent(d, ClientMessage, Converte);
    XUNLOCK();
}

void SinalDeVida::Responder() {
    std::vector<XClientMessageEvent> pings;
    {
        std::lock_guard<std::mutex> trava(guarda);
        pings.swap(recebidos);
    }
    if (pings.empty()) return;
    Display* d = _xwin.display;
    const Window raiz = RootWindow(d, _xwin.screen);
    XLOCK();
    for (XClientMessageEvent& p : pings) {
        // Sent back to the root, as the window manager listens there.
        XEvent resposta{};
        resposta.xclient = p;
        resposta.xclient.window = raiz;
        XSendEvent(d, raiz, False, SubstructureNotifyMask | SubstructureRedirectMask, &resposta);
    }
    XUNLOCK();
}

}  // namespace maraberto
