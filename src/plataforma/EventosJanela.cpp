#include "plataforma/EventosJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/PropriedadeX.h"

namespace maraberto {

namespace {
Display* propria = nullptr;
Window janela = None;
int eventoRandr = -1;  // the first of RandR's events, where the server has it
}  // namespace

void EventosJanela::Abrir() {
    if (_xwin.display == nullptr) return;
    janela = _xwin.wm_window;
    // Connected without the library's lock, which its input thread needs meanwhile.
    propria = XOpenDisplay(DisplayString(_xwin.display));
    if (propria == nullptr) return;
    XSelectInput(propria, janela, StructureNotifyMask | ExposureMask);
    // A monitor plugged in, taken away or set to another mode: the screen's layout changes.
    int erro = 0;
    if (XRRQueryExtension(propria, &eventoRandr, &erro))
        XRRSelectInput(
            propria, RootWindow(propria, DefaultScreen(propria)),
            RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    else
        eventoRandr = -1;
    XFlush(propria);
}

void EventosJanela::Atender() {
    if (propria == nullptr) return;
    Resumo r;
    while (XPending(propria) > 0) {
        XEvent e;
        XNextEvent(propria, &e);
        if (Somar(r, e, janela, eventoRandr)) XRRUpdateConfiguration(&e);
    }
    if (r.mudou)
        JanelaAmpliada::Enquadrar(r.largura, r.altura);
    else if (r.exposta)
        JanelaAmpliada::PintarMargens();
    // A size the window manager chose is its to change; else the window takes the scale of the
    // monitor it is now on, whether it moved or the monitor changed under it.
    if ((r.mudou || r.monitores) && !TamanhoDoGerenciador(propria, janela))
        JanelaAmpliada::Reposicionar();
}

int EventosJanela::getdescritor() {
    return propria == nullptr ? -1 : ConnectionNumber(propria);
}

bool EventosJanela::Sossegado() {
    return propria == nullptr || XEventsQueued(propria, QueuedAlready) == 0;
}

bool EventosJanela::Somar(Resumo& r, const XEvent& e, unsigned long janela, int eventoRandr) {
    if (eventoRandr >= 0 &&
        (e.type == eventoRandr + RRScreenChangeNotify || e.type == eventoRandr + RRNotify)) {
        r.monitores = true;
        return true;
    }
    if (e.type == ConfigureNotify && e.xconfigure.window == janela) {
        r.mudou = true;
        r.largura = e.xconfigure.width;
        r.altura = e.xconfigure.height;
    } else if (e.type == Expose) {
        r.exposta = true;
    }
    return false;
}

}  // namespace maraberto
