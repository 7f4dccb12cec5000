#include "plataforma/Apresentacao.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <xalleg.h>

#include <algorithm>
#include <cstring>

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/Janela.h"
#include "plataforma/Mudancas.h"
#include "plataforma/QuadroCompartilhado.h"

namespace maraberto {

// The library follows a pointer it draws on a timer of its own, a hundred wake-ups a second: a
// window nobody sees has it put away until it shows again. The desktop's pointer costs nothing.
void Apresentacao::SegueOPonteiro(bool visivel) {
    if (!comTela || (gfx_capabilities & GFX_HW_CURSOR)) return;
    if (!visivel && _mouse_screen != nullptr) {
        ponteiroGuardado = _mouse_screen;
        show_mouse(nullptr);
    } else if (visivel && ponteiroGuardado != nullptr) {
        show_mouse(ponteiroGuardado);
        ponteiroGuardado = nullptr;
    }
}

namespace {
// A part a screen said it changed, within the picture (a boat may stand past its edges).
Retangulo Recorta(const Retangulo& r, int largura, int altura) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.largura, largura), y1 = std::min(r.y + r.altura, altura);
    return {x0, y0, x1 - x0, y1 - y0};
}

int BytesDaLinha(const BITMAP* b) {
    return b->w * ((bitmap_color_depth(const_cast<BITMAP*>(b)) + 7) / 8);
}

// The rows a memory bitmap was made with, one after another in its own memory.
unsigned char* LinhaPropria(const BITMAP* b, int y) {
    return static_cast<unsigned char*>(b->dat) + static_cast<long>(y) * BytesDaLinha(b);
}

bool LinhasProprias(const BITMAP* b) {
    if (b->dat == nullptr) return false;
    for (int y = 0; y < b->h; ++y)
        if (b->line[y] != LinhaPropria(b, y)) return false;
    return true;
}

// The library's picture of its window is the X image itself: its pixels laid out as the
// server's, no scrolled part of a larger screen. Else each copy into it is converted, row by row,
// into the image: the copy stays.
bool PinturaEAImagem(bool tela) {
    if (!tela) return is_memory_bitmap(screen);
    return _xwin.ximage != nullptr && _xwin.matching_formats && _xwin.scroll_x == 0 &&
           _xwin.scroll_y == 0 &&
           screen->line[0] == reinterpret_cast<unsigned char*>(_xwin.ximage->data);
}
}  // namespace

bool Apresentacao::Apresentar(BITMAP* buffer, const Mudancas& sujas, bool visivel) {
    // A window nobody sees gets nothing; the library's own picture keeps what it showed last, and
    // the first pass seen again sends all that changed since.
    SegueOPonteiro(visivel);
    if (!visivel) return false;
    if (SobreAJanela(buffer) ? Por(buffer, sujas) : Mostrar(buffer, &sujas)) EnviarAoServidor();
    return true;
}

bool Apresentacao::Apresentar(BITMAP* buffer, bool visivel) {
    SegueOPonteiro(visivel);
    if (!visivel) return false;
    Mudancas tudo;
    tudo.Tudo();
    if (SobreAJanela(buffer) ? Por(buffer, tudo) : Mostrar(buffer, nullptr)) EnviarAoServidor();
    return true;
}

bool Apresentacao::Sobrepor(BITMAP* buffer) {
    if (buffer == nullptr || screen == nullptr || buffer == screen) return false;
    if (!is_memory_bitmap(buffer) || bitmap_color_depth(buffer) != bitmap_color_depth(screen) ||
        buffer->w != std::min(screen->w, Tela::LARGURA) ||
        buffer->h != std::min(screen->h, Tela::ALTURA))
        return false;
    if (!PinturaEAImagem(comTela) || !LinhasProprias(buffer)) return false;
    // The window's picture first holds what the buffer holds, as a copy would leave it.
    const int bytes = BytesDaLinha(buffer);
    for (int y = 0; y < buffer->h; ++y) {
        std::memcpy(screen->line[y], buffer->line[y], static_cast<size_t>(bytes));
        buffer->line[y] = screen->line[y];
    }
    if (comTela) naJanela = buffer;
    return true;
}

void Apresentacao::Separar(BITMAP* buffer) {
    if (buffer == nullptr) buffer = naJanela;
    if (buffer == nullptr || !SobreAJanela(buffer)) return;
    const int bytes = BytesDaLinha(buffer);
    for (int y = 0; y < buffer->h; ++y) {
        std::memcpy(LinhaPropria(buffer, y), buffer->line[y], static_cast<size_t>(bytes));
        buffer->line[y] = LinhaPropria(buffer, y);
    }
    if (buffer == naJanela) naJanela = nullptr;
}

bool Apresentacao::SobreAJanela(const BITMAP* buffer) {
    return buffer != nullptr && screen != nullptr && buffer != screen && buffer->h > 0 &&
           buffer->line[0] == screen->line[0];
}

void Apresentacao::AntesDeEscrever(const BITMAP* buffer) {
    if (comTela && SobreAJanela(buffer)) quadro.EsperarLeitura();
}

const Mudancas& Apresentacao::getenviadas() const {
    return mudancas;
}

long Apresentacao::getenvios() const {
    return envios;
}

bool Apresentacao::Por(BITMAP* buffer, const Mudancas& sujas) {
    if (sujas.getquantos() == 0) return false;
    mudancas = sujas;
    ++envios;
    if (!comTela) return true;  // a memory picture: nothing further to send it to
    // Each part into its own place of the window (at a scale, its own N x N squares), from the
    // picture the pass composed.
    JanelaAmpliada::PartesDaFigura partes(janela);
    for (int i = 0; i < mudancas.getquantos(); ++i) {
        const Retangulo r = Recorta(mudancas.get(i), buffer->w, buffer->h);
        if (r.largura > 0 && r.altura > 0) _xwin_window_redrawer(r.x, r.y, r.largura, r.altura);
    }
    return true;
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
    else if (sujas)
        mudancas = *sujas;
    else
        mudancas.Comparar(buffer, screen, largura, altura);
    const int quantos = mudancas.getquantos();
    if (quantos > 0) {
        ++envios;
        quadro.EsperarLeitura();
        JanelaAmpliada::PartesDaFigura partes(janela);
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
    if (!comTela) return;
    // A flush, not a sync: the frame only has to leave; waiting for the server's reply would add
    // a sleep and a wake-up to every pass.
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}

}  // namespace maraberto
