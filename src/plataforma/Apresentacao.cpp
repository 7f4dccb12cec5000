#include "plataforma/Apresentacao.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <xalleg.h>

#include <algorithm>

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/Janela.h"
#include "plataforma/Mudancas.h"
#include "plataforma/QuadroCompartilhado.h"
#include "plataforma/Visibilidade.h"

namespace maraberto {

namespace {
Mudancas mudancas;
bool ultimoNaJanela = false;         // the last call's picture is what the window's picture holds
bool exclusiva = false;              // only the game writes the window's picture
BITMAP* ponteiroGuardado = nullptr;  // where the library drew its pointer before it was hidden

// The library follows its pointer on a timer of its own, a hundred wake-ups a second: a window
// nobody sees has it put away until it shows again.
void SegueOPonteiro(bool visivel) {
    if (_xwin.display == nullptr) return;
    if (!visivel && _mouse_screen != nullptr) {
        ponteiroGuardado = _mouse_screen;
        show_mouse(nullptr);
    } else if (visivel && ponteiroGuardado != nullptr) {
        show_mouse(ponteiroGuardado);
        ponteiroGuardado = nullptr;
    }
}
}  // namespace

void Apresentacao::Apresentar(BITMAP* buffer, bool igualAoUltimo) {
    // A window nobody sees gets nothing; the library's own picture keeps what it showed last, and
    // the first pass seen again sends all that changed since.
    const bool visivel = Visibilidade::HaQuemVeja();
    SegueOPonteiro(visivel);
    // When only the game writes the window's picture, a still one needs no comparing.
    const bool parado = igualAoUltimo && ultimoNaJanela && exclusiva;
    if (visivel && !parado && Mostrar(buffer)) EnviarAoServidor();
    ultimoNaJanela = visivel;
}

void Apresentacao::setexclusiva(bool sim) {
    exclusiva = sim;
}

bool Apresentacao::HaQuemVeja() {
    return Visibilidade::HaQuemVeja();
}

bool Apresentacao::Mostrar(BITMAP* buffer) {
    // A pointer the library draws itself would be wiped by the copy: hide it around the copy.
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    // What the library's picture of the window holds is what the window shows: only the parts of
    // the buffer that differ from it go.
    const int largura = std::min({Tela::LARGURA, buffer->w, screen->w});
    const int altura = std::min({Tela::ALTURA, buffer->h, screen->h});
    if (bitmap_color_depth(buffer) == bitmap_color_depth(screen))
        mudancas.Comparar(buffer, screen, largura, altura);
    else
        mudancas.Tudo(largura, altura);
    const int quantos = mudancas.getquantos();
    if (quantos > 0) {
        QuadroCompartilhado::EsperarLeitura();
        JanelaAmpliada::PartesDaFigura partes;
        for (int i = 0; i < quantos; ++i) {
            const Retangulo& r = mudancas.get(i);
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
