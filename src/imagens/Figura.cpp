#include "imagens/Figura.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "imagens/Pixel.h"

namespace maraberto {

bool Figura::TemMascara(BITMAP* b) {
    const int mascara = bitmap_mask_color(b);
    const int bytes = (bitmap_color_depth(b) + 7) / 8;
    for (int y = 0; y < b->h; ++y) {
        const unsigned char* linha = b->line[y];
        for (int x = 0; x < b->w; ++x)
            if (PixelDaLinha(linha, bytes, x) == mascara) return true;
    }
    return false;
}

std::size_t Figura::BytesDoRle(BITMAP* b) {
    // The library's count: per row, a word for each run of up to 127 solid pixels and one for
    // each pixel in it, a word for each gap of up to 128, and the end-of-line word.
    const int mascara = bitmap_mask_color(b);
    std::size_t palavras = 0;
    for (int y = 0; y < b->h; ++y) {
        int solidos = 0, vazios = 0;
        for (int x = 0; x < b->w; ++x) {
            const bool vazio = (getpixel(b, x, y) & 0xFFFFFF) == mascara;
            if (vazio) {
                solidos = 0;
                if (vazios++ % 128 == 0) ++palavras;
            } else {
                vazios = 0;
                if (solidos++ % 127 == 0) ++palavras;
                ++palavras;
            }
        }
        ++palavras;
    }
    const int porPalavra = bitmap_color_depth(b) == 8 ? 1 : bitmap_color_depth(b) <= 16 ? 2 : 4;
    return palavras * porPalavra;
}

// get_rle_sprite grows the library's scratch memory as it goes and writes through it without a
// test: short of memory it would crash. Growing it first to the size needed turns that into a
// sprite that cannot be made, and the plain masked draw.
bool Figura::ReservaParaRle(BITMAP* b) {
    const std::size_t bytes = BytesDoRle(b);
    if (bytes > static_cast<std::size_t>(INT32_MAX)) return false;
    if (static_cast<std::size_t>(_scratch_mem_size) >= bytes) return true;
    void* maior = std::realloc(_scratch_mem, bytes);
    if (maior == nullptr) return false;
    _scratch_mem = maior;
    _scratch_mem_size = static_cast<int>(bytes);
    return true;
}

void Figura::setimg(BITMAP* b) {
    Liberar();
    img = b;
    mascarada = img && TemMascara(img);
    if (mascarada && ReservaParaRle(img)) rle.reset(get_rle_sprite(img));
}

void LiberaRle::operator()(RLE_SPRITE* s) const {
    destroy_rle_sprite(s);
}

void Figura::Liberar() {
    rle.reset();
    img = nullptr;
    mascarada = false;
}

void Figura::Desenha(BITMAP* destino, int x, int y) const {
    if (rle)
        draw_rle_sprite(destino, rle.get(), x, y);
    else if (mascarada)  // no memory for the run-length copy: the plain masked draw
        draw_sprite(destino, img, x, y);
    else if (img)
        blit(img, destino, 0, 0, x, y, img->w, img->h);
}

bool Figura::Cobre(BITMAP* destino, int x, int y) const {
    if (img == nullptr || mascarada || destino == nullptr) return false;
    const bool todoODestino =
        !destino->clip || (destino->cl == 0 && destino->ct == 0 && destino->cr == destino->w &&
                           destino->cb == destino->h);
    return todoODestino && x <= 0 && y <= 0 && x + img->w >= destino->w && y + img->h >= destino->h;
}

}  // namespace maraberto
