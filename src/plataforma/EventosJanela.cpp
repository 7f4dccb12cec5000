#include "plataforma/EventosJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include "plataforma/JanelaAmpliada.h"

namespace maraberto {

namespace {
Display* propria = nullptr;
Window janela = None;

// Fullscreen or maximized: the window manager has chosen the window's size, which the game keeps.
bool TamanhoDoGerenciador() {
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* dados = nullptr;
    bool dele = false;
    if (XGetWindowProperty(propria, janela, XInternAtom(propria, "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &tipo, &formato, &n, &resto, &dados) == Success &&
        dados != nullptr && formato == 32) {
        const Atom cheia = XInternAtom(propria, "_NET_WM_STATE_FULLSCREEN", False);
        const Atom vertical = XInternAtom(propria, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        const Atom horizontal = XInternAtom(propria, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        const Atom* v = reinterpret_cast<const Atom*>(dados);
        for (unsigned long i = 0; i < n; ++i)
            dele = dele || v[i] == cheia || v[i] == vertical || v[i] == horizontal;
    }
    if (dados) XFree(dados);
    return dele;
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
    bool mudou = false, exposta = false;
    int largura = 0, altura = 0;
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
        if (!TamanhoDoGerenciador()) JanelaAmpliada::Reposicionar();
    } else if (exposta) {
        JanelaAmpliada::PintarMargens();
    }
}

}  // namespace maraberto
