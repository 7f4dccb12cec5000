#include "plataforma/EventosJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/PropriedadeX.h"

namespace maraberto {

namespace {
Display* propria = nullptr;
Window janela = None;

// Fullscreen or maximized: the window manager has chosen the window's size, which the game keeps.
bool TamanhoDoGerenciador() {
    const auto A = [](const char* nome) { return XInternAtom(propria, nome, False); };
    return ListaDeAtomosContem(propria, janela, A("_NET_WM_STATE"),
                               {A("_NET_WM_STATE_FULLSCREEN"), A("_NET_WM_STATE_MAXIMIZED_VERT"),
                                A("_NET_WM_STATE_MAXIMIZED_HORZ")});
}
}  // namespace

void EventosJanela::Abrir() {
    if (_xwin.display == nullptr || !JanelaAmpliada::podeenquadrar()) return;
    janela = _xwin.wm_window;
    // Connected without the library's lock, which its input thread needs meanwhile.
    propria = XOpenDisplay(DisplayString(_xwin.display));
    if (propria == nullptr) return;
    XSelectInput(propria, janela, StructureNotifyMask | ExposureMask);
    XFlush(propria);
}

void EventosJanela::Atender() {
    if (propria == nullptr) return;
    Resumo r;
    while (XPending(propria) > 0) {
        XEvent e;
        XNextEvent(propria, &e);
        Somar(r, e, janela);
    }
    if (r.mudou) {
        JanelaAmpliada::Enquadrar(r.largura, r.altura);
        if (!TamanhoDoGerenciador()) JanelaAmpliada::Reposicionar();
    } else if (r.exposta) {
        JanelaAmpliada::PintarMargens();
    }
}

void EventosJanela::Somar(Resumo& r, const XEvent& e, unsigned long janela) {
    if (e.type == ConfigureNotify && e.xconfigure.window == janela) {
        r.mudou = true;
        r.largura = e.xconfigure.width;
        r.altura = e.xconfigure.height;
    } else if (e.type == Expose) {
        r.exposta = true;
    }
}

}  // namespace maraberto
