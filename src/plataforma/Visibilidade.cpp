#include "plataforma/Visibilidade.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <atomic>

// Xlib's hook on the events it reads; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/Cortina.h"
#include "plataforma/Desligamento.h"
#include "plataforma/Plataforma.h"
#include "plataforma/PropriedadeX.h"

namespace maraberto {

namespace {
constexpr int TIPOS[] = {VisibilityNotify, MapNotify, UnmapNotify, PropertyNotify, DestroyNotify};
static_assert(LASTEvent == 36, "Visibilidade::TIPOS_X is Xlib's LASTEvent");

// Runs as Xlib turns each of those events off the wire, on whichever thread reads the
// connection: the library's handler, which reads them all, never looks at them.
Bool AoConverter(Display* d, XEvent* e, xEvent* fio) {
    return Plataforma::Dona()->getvisibilidade().Converteu(d, e, fio);
}
}  // namespace

int Visibilidade::Converteu(Display* d, XEvent* e, xEvent* fio) {
    const Bool r = conversores[fio->u.u.type & 0x7f](d, e, fio);
    switch (Ler(*e, _xwin.window, _xwin.wm_window, estadoDaJanela)) {
        case Sinal::COBERTA:
            coberta = true;
            break;
        case Sinal::DESCOBERTA:
            coberta = false;
            break;
        case Sinal::MAPEADA:
            mapeada = true;
            break;
        case Sinal::DESMAPEADA:
            mapeada = false;
            break;
        // Destroyed by another client: a window that never shows again, and no frame sent to
        // it to meet the refusal that would tell.
        case Sinal::DESTRUIDA:
            Plataforma::Dona()->getdesligamento().JanelaDestruida();
            break;
        case Sinal::ESTADO:
            estadoMudou = true;
            break;
        case Sinal::NADA:
            break;
    }
    return r;
}

namespace {
void Escuta(Window w, long mais) {
    XWindowAttributes a;
    if (w != None && XGetWindowAttributes(_xwin.display, w, &a))
        XSelectInput(_xwin.display, w, a.your_event_mask | mais);
}

}  // namespace

void Visibilidade::Preparar() {
    if (_xwin.window == None) return;
    XLOCK();
    Display* d = _xwin.display;
    estadoDaJanela = XInternAtom(d, "_NET_WM_STATE", False);
    estadoEscondida = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
    for (int tipo : TIPOS) conversores[tipo] = XESetWireToEvent(d, tipo, AoConverter);
    Escuta(_xwin.window, VisibilityChangeMask | StructureNotifyMask);
    if (_xwin.wm_window != _xwin.window)
        Escuta(_xwin.wm_window, StructureNotifyMask | PropertyChangeMask);
    else
        Escuta(_xwin.window, PropertyChangeMask);
    XUNLOCK();
}

Visibilidade::Sinal Visibilidade::Ler(const XEvent& e, unsigned long janela, unsigned long moldura,
                                      unsigned long estado) {
    const auto DaJanela = [&](Window w) { return w == janela || w == moldura; };
    switch (e.type) {
        case VisibilityNotify:
            // Only wholly covered hides the picture: a corner under another window still shows.
            if (e.xvisibility.window != janela) return Sinal::NADA;
            return e.xvisibility.state == VisibilityFullyObscured ? Sinal::COBERTA
                                                                  : Sinal::DESCOBERTA;
        case MapNotify:
            return DaJanela(e.xmap.window) ? Sinal::MAPEADA : Sinal::NADA;
        case UnmapNotify:
            return DaJanela(e.xunmap.window) ? Sinal::DESMAPEADA : Sinal::NADA;
        case DestroyNotify:
            return DaJanela(e.xdestroywindow.window) ? Sinal::DESTRUIDA : Sinal::NADA;
        case PropertyNotify:
            return DaJanela(e.xproperty.window) && e.xproperty.atom == estado ? Sinal::ESTADO
                                                                              : Sinal::NADA;
    }
    return Sinal::NADA;
}

bool Visibilidade::HaQuemVeja() {
    if (estadoMudou.exchange(false)) {
        XLOCK();
        escondida =
            ListaDeAtomosContem(_xwin.display, _xwin.wm_window, estadoDaJanela, {estadoEscondida});
        XUNLOCK();
    }
    // The game's own curtain covers it for a moment only: the game goes on as seen.
    return mapeada && (!coberta || cortina.getfechada()) && !escondida;
}

}  // namespace maraberto
