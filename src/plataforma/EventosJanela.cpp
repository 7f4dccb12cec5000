/*
 * Follows the game's window over a second X connection: Abrir selects structure and exposure
 * events on it, and Atender drains them without blocking and passes the outcome to JanelaAmpliada.
 * While propria is null, Atender returns at once, so a failed or skipped Abrir needs no other
 * check.
 */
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
    // XSelectInput only queues its request; flushing sends it now, so changes before the first
    // Atender are reported as well.
    XFlush(propria);
}

void EventosJanela::Atender() {
    if (propria == nullptr) return;
    bool mudou = false, exposta = false;
    int largura = 0, altura = 0;
    // The whole queue is read before acting, so a burst of resizes leaves just the last size to
    // handle.
    while (XPending(propria) > 0) {
        XEvent e;
        XNextEvent(propria, &e);
        if (e.type == ConfigureNotify && e.xconfigure.window == janela) {
            mudou = true;
            largura = e.xconfigure.width;
            altura = e.xconfigure.height;
        } else if (e.type == Expose) {
            exposta = true;
        }
    }
    if (mudou) {
        JanelaAmpliada::Enquadrar(largura, altura);
        // Asked after reframing, as a size set by the window manager must not be followed by a
        // move of the game's own.
        if (!TamanhoDoGerenciador()) JanelaAmpliada::Reposicionar();
    } else if (exposta) {
        JanelaAmpliada::PintarMargens();
    }
}

}  // namespace maraberto
