/*
 * Finds the runs of mask pixels in a picture once, then uses them to lay that picture over another
 * with plain memory copies. The runs of all rows sit in one list, and a second list says where
 * each row's runs begin. Compoe checks the bitmaps and goes down the clipped rows; CompoeLinha
 * splits each row between the two layers, and Copia clips and copies each piece.
 */
#include "imagens/Vaos.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imagens/Pixel.h"

namespace maraberto {

namespace {
// The test the run-length copy makes of a pixel, read straight from the row.
bool EhMascara(const unsigned char* linha, int bytes, int x, int mascara) {
    // The top byte of a 32-bit pixel is left out of the test, so its value does not stop a pixel
    // from matching.
    return (PixelDaLinha(linha, bytes, x) & 0xFFFFFF) == mascara;
}
}  // namespace

void Vaos::Limpar() {
    calculadoDe = nullptr;
    largura = 0;
    primeiro = {};
    vaos = {};
}

void Vaos::Calcular(BITMAP* cobertura) {
    Limpar();
    if (cobertura == nullptr) return;
    calculadoDe = cobertura;
    largura = cobertura->w;
    const int bytes = (bitmap_color_depth(cobertura) + 7) / 8;
    const int mascara = bitmap_mask_color(cobertura);
    for (int y = 0; y < cobertura->h; ++y) {
        primeiro.push_back(static_cast<int>(vaos.size()));
        const unsigned char* linha = cobertura->line[y];
        for (int x = 0; x < largura;) {
            if (!EhMascara(linha, bytes, x, mascara)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < largura && EhMascara(linha, bytes, x, mascara)) ++x;
            vaos.push_back({inicio, x});
        }
    }
    // Closes the last row, so that row r's runs are always primeiro[r] up to primeiro[r + 1], an
    // empty range for a row with none.
    primeiro.push_back(static_cast<int>(vaos.size()));
}

void Vaos::Copia(const Camada& de, BITMAP* destino, int y, int x0, int x1) {
    // Within the destination's clipping and the source's own pixels.
    if (y < de.y || y >= de.y + de.img->h) return;
    x0 = std::max({x0, destino->cl, de.x});
    x1 = std::min({x1, destino->cr, de.x + de.img->w});
    if (x1 <= x0) return;
    // The destination's pixel size serves for both bitmaps, since Compoe refuses differing depths.
    const int bytes = (bitmap_color_depth(destino) + 7) / 8;
    std::memcpy(destino->line[y] + x0 * bytes, de.img->line[y - de.y] + (x0 - de.x) * bytes,
                static_cast<size_t>(x1 - x0) * bytes);
}

// With cima.x = 100, largura = 10 and one run [3, 6), the lower layer fills up to 100, the picture
// 100 to 103, the lower layer 103 to 106, the picture 106 to 110, and the lower layer the rest. A
// run at the picture's edge leaves an empty piece, which Copia drops.
void Vaos::CompoeLinha(const Camada& baixo, const Camada& cima, BITMAP* destino, int y) const {
    const int linha = y - cima.y;
    if (linha < 0 || linha + 1 >= static_cast<int>(primeiro.size())) {
        Copia(baixo, destino, y, destino->cl, destino->cr);
        return;
    }
    Copia(baixo, destino, y, destino->cl, cima.x);  // left of the picture
    int opaco = 0;
    for (int i = primeiro[linha]; i < primeiro[linha + 1]; ++i) {
        Copia(cima, destino, y, cima.x + opaco, cima.x + vaos[i].inicio);
        Copia(baixo, destino, y, cima.x + vaos[i].inicio, cima.x + vaos[i].fim);
        opaco = vaos[i].fim;
    }
    Copia(cima, destino, y, cima.x + opaco, cima.x + largura);
    Copia(baixo, destino, y, cima.x + largura, destino->cr);  // right of it
}

bool Vaos::Extensao(int linha, int& inicio, int& fim) const {
    if (linha < 0 || linha + 1 >= static_cast<int>(primeiro.size())) return false;
    const int a = primeiro[linha], b = primeiro[linha + 1];
    if (a == b) return false;
    inicio = vaos[a].inicio;
    fim = vaos[b - 1].fim;
    return true;
}

bool Vaos::Compoe(BITMAP* baixo, int bx, int by, BITMAP* cima, int cx, int cy,
                  BITMAP* destino) const {
    for (BITMAP* b : {baixo, cima, destino})
        if (b == nullptr || !is_memory_bitmap(b) ||
            bitmap_color_depth(b) != bitmap_color_depth(destino))
            return false;
    // Only the size is compared, which keeps the row and column indices in range; the caller must
    // already know, through SaoDe, that the runs are this picture's.
    if (cima->w != largura || cima->h + 1 != static_cast<int>(primeiro.size())) return false;
    const Camada de{baixo, bx, by}, sobre{cima, cx, cy};
    for (int y = destino->ct; y < destino->cb; ++y) CompoeLinha(de, sobre, destino, y);
    return true;
}

}  // namespace maraberto
