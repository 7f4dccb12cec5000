#include "imagens/Vaos.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

namespace maraberto {

namespace {
// The test the run-length copy makes of a pixel.
bool EhMascara(BITMAP* b, int x, int y) {
    return (getpixel(b, x, y) & 0xFFFFFF) == bitmap_mask_color(b);
}
}  // namespace

void Vaos::Limpar() {
    largura = 0;
    primeiro.clear();
    vaos.clear();
}

void Vaos::Calcular(BITMAP* cobertura) {
    Limpar();
    if (cobertura == nullptr) return;
    largura = cobertura->w;
    for (int y = 0; y < cobertura->h; ++y) {
        primeiro.push_back(static_cast<int>(vaos.size()));
        for (int x = 0; x < largura;) {
            if (!EhMascara(cobertura, x, y)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < largura && EhMascara(cobertura, x, y)) ++x;
            vaos.push_back({inicio, x});
        }
    }
    primeiro.push_back(static_cast<int>(vaos.size()));
}

void Vaos::Copia(const Trecho& t, int y, int x0, int x1) {
    // Within the destination's clipping and the source's columns.
    x0 = std::max({x0, t.destino->cl, t.ox});
    x1 = std::min({x1, t.destino->cr, t.ox + t.origem->w});
    if (x1 <= x0) return;
    std::memcpy(t.destino->line[y] + x0 * t.bytes, t.origem->line[y - t.oy] + (x0 - t.ox) * t.bytes,
                static_cast<size_t>(x1 - x0) * t.bytes);
}

void Vaos::CopiaLinha(const Trecho& t, int y, int cx, int cy) const {
    const int linha = y - cy;
    const int altura = static_cast<int>(primeiro.size()) - 1;
    if (linha < 0 || linha >= altura) {
        Copia(t, y, t.destino->cl, t.destino->cr);
        return;
    }
    Copia(t, y, t.destino->cl, cx);  // left of the picture
    for (int i = primeiro[linha]; i < primeiro[linha + 1]; ++i)
        Copia(t, y, cx + vaos[i].inicio, cx + vaos[i].fim);
    Copia(t, y, cx + largura, t.destino->cr);  // right of it
}

bool Vaos::CopiaPor(BITMAP* origem, int ox, int oy, BITMAP* destino, int cx, int cy) const {
    if (origem == nullptr || destino == nullptr || !is_memory_bitmap(origem) ||
        !is_memory_bitmap(destino) || bitmap_color_depth(origem) != bitmap_color_depth(destino))
        return false;
    const Trecho t{origem, destino, ox, oy, (bitmap_color_depth(origem) + 7) / 8};
    const int y0 = std::max(destino->ct, oy), y1 = std::min(destino->cb, oy + origem->h);
    for (int y = y0; y < y1; ++y) CopiaLinha(t, y, cx, cy);
    return true;
}

}  // namespace maraberto
