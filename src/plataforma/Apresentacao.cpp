#include "plataforma/Apresentacao.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <xalleg.h>

#include <algorithm>

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/Janela.h"
#include "plataforma/Mudancas.h"
#include "plataforma/QuadroCompartilhado.h"

namespace maraberto {

namespace {
Mudancas mudancas;
BITMAP* ponteiroGuardado = nullptr;  // where the library drew its pointer before it was hidden

// The library follows a pointer it draws on a timer of its own, a hundred wake-ups a second: a
// window nobody sees has it put away until it shows again. The desktop's pointer costs nothing.
void SegueOPonteiro(bool visivel) {
    if (_xwin.display == nullptr || (gfx_capabilities & GFX_HW_CURSOR)) return;
    if (!visivel && _mouse_screen != nullptr) {
        ponteiroGuardado = _mouse_screen;
        show_mouse(nullptr);
    } else if (visivel && ponteiroGuardado != nullptr) {
        show_mouse(ponteiroGuardado);
        ponteiroGuardado = nullptr;
    }
}
// A part a screen said it changed, within the picture (a boat may stand past its edges).
Retangulo Recorta(const Retangulo& r, int largura, int altura) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.largura, largura), y1 = std::min(r.y + r.altura, altura);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool Apresentacao::Apresentar(BITMAP* buffer, const Mudancas& sujas, bool visivel) {
    // A window nobody sees gets nothing; the library's own picture keeps what it showed last, and
    // the first pass seen again sends all that changed since.
    SegueOPonteiro(visivel);
    if (!visivel) return false;
    if (Mostrar(buffer, &sujas)) EnviarAoServidor();
    return true;
}

bool Apresentacao::Apresentar(BITMAP* buffer, bool visivel) {
    SegueOPonteiro(visivel);
    if (visivel && Mostrar(buffer, nullptr)) EnviarAoServidor();
    return visivel;
}

bool Apresentacao::Mostrar(BITMAP* buffer, const Mudancas* sujas) {
    // A pointer the library draws itself would be wiped by the copy: hide it around the copy.
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    // What the library's picture of the window holds is what the window shows: only the parts of
    // the buffer that differ from it go.
    const int largura = std::min({Tela::LARGURA, buffer->w, screen->w});
    const int altura = std::min({Tela::ALTURA, buffer->h, screen->h});
    if (bitmap_color_depth(buffer) != bitmap_color_depth(screen))
        mudancas.Tudo(largura, altura);
    else if (sujas && !sujas->getcomparar())
        mudancas = *sujas;
    else
        mudancas.Comparar(buffer, screen, largura, altura);
    const int quantos = mudancas.getquantos();
    if (quantos > 0) {
        QuadroCompartilhado::EsperarLeitura();
        JanelaAmpliada::PartesDaFigura partes;
        for (int i = 0; i < quantos; ++i) {
            const Retangulo r = Recorta(mudancas.get(i), largura, altura);
            if (r.largura > 0 && r.altura > 0)
                blit(buffer, screen, r.x, r.y, r.x, r.y, r.largura, r.altura);
        }
    }
    if (ponteiroDesenhado) unscare_mouse();
    return quantos > 0;
}

void Apresentacao::EnviarAoServidor() {
    if (_xwin.display == nullptr) return;
    // A flush, not a sync: the frame only has to leave; waiting for the server's reply would add
    // a sleep and a wake-up to every pass.
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}

}  // namespace maraberto
