#include "plataforma/Toques.h"

#include <allegro.h>

#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
static_assert(KEY_MAX <= Toques::TECLAS, "a scancode past the marks");
constexpr int SOLTA = 0x80;

void MouseDaBiblioteca(int bandeiras) {
    Plataforma::Dona()->gettoques().Mouse(bandeiras);
}
}  // namespace

void Toques::Preparar() {
    mouse_callback = MouseDaBiblioteca;
}

void Toques::Tecla(int codigo) {
    const int tecla = codigo & ~SOLTA;
    if (tecla <= 0 || tecla >= TECLAS) return;
    if (codigo & SOLTA) {
        baixas[tecla] = false;
        return;
    }
    if (baixas[tecla].exchange(true)) return;  // held: the keyboard's repeat
    tocadas[tecla] = true;
    algum = true;
}

void Toques::Mouse(int bandeiras) {
    if (!(bandeiras & MOUSE_FLAG_LEFT_DOWN)) return;
    botaoTocado = true;
    algum = true;
}

Toques::Marcas Toques::Tomar() {
    Marcas m;
    if (!algum.exchange(false)) return m;
    for (int t = 0; t < TECLAS; ++t) {
        m.teclas[t] = tocadas[t].exchange(false);
        // A release the window never saw (the focus gone meanwhile): the library has let go of
        // the key, and so do the marks, so that its next press counts.
        if (!key[t]) baixas[t] = false;
    }
    m.botao = botaoTocado.exchange(false);
    return m;
}

}  // namespace maraberto
