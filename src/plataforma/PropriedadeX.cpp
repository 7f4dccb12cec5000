/*
 * Reads a window property as a list of atoms and looks for given ones in it; TamanhoDoGerenciador
 * asks this of the window's _NET_WM_STATE.
 */
#include "plataforma/PropriedadeX.h"

#include <X11/Xatom.h>

namespace maraberto {

bool ListaDeAtomosContem(Display* d, Window janela, Atom propriedade,
                         std::initializer_list<Atom> procurados) {
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* dados = nullptr;
    bool achou = false;
    if (XGetWindowProperty(d, janela, propriedade, 0, 1024, False, XA_ATOM, &tipo, &formato, &n,
                           &resto, &dados) == Success &&
        dados != nullptr && formato == 32) {
        // Xlib hands items of format 32 over as C longs, 8 bytes each on 64-bit Linux, so they are
        // read as Atom and not as 32-bit integers.
        const Atom* v = reinterpret_cast<const Atom*>(dados);
        for (unsigned long i = 0; i < n && !achou; ++i)
            for (Atom a : procurados) achou = achou || v[i] == a;
    }
    // Freed outside the test, since Xlib allocates even for no items.
    if (dados) XFree(dados);
    return achou;
}

bool TamanhoDoGerenciador(Display* d, Window janela) {
    const auto A = [d](const char* nome) { return XInternAtom(d, nome, False); };
    return ListaDeAtomosContem(d, janela, A("_NET_WM_STATE"),
                               {A("_NET_WM_STATE_FULLSCREEN"), A("_NET_WM_STATE_MAXIMIZED_VERT"),
                                A("_NET_WM_STATE_MAXIMIZED_HORZ")});
}

}  // namespace maraberto
