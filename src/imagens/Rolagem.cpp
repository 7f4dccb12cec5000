/*
 * Keeps, for each row, one span of columns covering its differences from the row above, and joins
 * spans for rows further apart; the answer may be wider than the real change, never narrower.
 */
#include "imagens/Rolagem.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace maraberto {

void Rolagem::Limpar() {
    calculadoDe = nullptr;
    largura = 0;
    faixas = {};
}

void Rolagem::Calcular(BITMAP* img) {
    Limpar();
    if (img == nullptr || img->w <= 0 || img->h <= 0) return;
    calculadoDe = img;
    largura = img->w;
    const int bpp = (bitmap_color_depth(img) + 7) / 8;
    const int bytes = largura * bpp;
    faixas.assign(static_cast<size_t>(img->h), {0, 0});
    for (int y = 1; y < img->h; ++y) {
        const unsigned char* a = img->line[y - 1];
        const unsigned char* b = img->line[y];
        if (std::memcmp(a, b, static_cast<size_t>(bytes)) == 0) continue;
        // The rows are known to differ here, so both scans stop inside the row without a bounds
        // test.
        int x0 = 0, x1 = bytes;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1 - 1] == b[x1 - 1]) --x1;
        // Rounded outwards to whole pixels: at 4 bytes each, differing bytes 5 and 6 give {1, 2}.
        faixas[static_cast<size_t>(y)] = {x0 / bpp, (x1 + bpp - 1) / bpp};
    }
}

Rolagem::Faixa Rolagem::EntreVarias(int a, int b) const {
    if (a == b) return {0, 0};
    if (a > b) std::swap(a, b);
    if (a < 0 || b >= static_cast<int>(faixas.size())) return {0, largura};
    Faixa f{largura, 0};
    for (int y = a + 1; y <= b; ++y) {
        const Faixa& g = faixas[static_cast<size_t>(y)];
        if (g.fim <= g.inicio) continue;
        f.inicio = std::min(f.inicio, g.inicio);
        f.fim = std::max(f.fim, g.fim);
    }
    return f;
}

}  // namespace maraberto
