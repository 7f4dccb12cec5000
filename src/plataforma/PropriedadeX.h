// Reading a window's properties that the window manager keeps (lists of atoms).
#ifndef MAR_ABERTO_PROPRIEDADEX_H
#define MAR_ABERTO_PROPRIEDADEX_H

#include <X11/Xlib.h>

#include <initializer_list>

namespace maraberto {

// Whether the atom list propriedade of janela holds any of procurados; false when it has none.
bool ListaDeAtomosContem(Display* d, Window janela, Atom propriedade,
                         std::initializer_list<Atom> procurados);

// Whether the window manager has chosen the window's size: made it fullscreen or maximized it on
// either axis.
bool TamanhoDoGerenciador(Display* d, Window janela);

}  // namespace maraberto

#endif
