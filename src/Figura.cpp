/*
 * Draws a picture in a way settled once: setimg scans it for the mask colour, and Desenha uses
 * that result to choose a masked draw or a plain copy. The picture is borrowed; only the
 * run-length copy is destroyed here.
 */
#include "Figura.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>

bool Figura::TemMascara(BITMAP* b) {
    const int mascara = bitmap_mask_color(b);
    // Rounds up to whole bytes: 15-bit colour gives (15 + 7) / 8 = 2.
    const int bytes = (bitmap_color_depth(b) + 7) / 8;
    for (int y = 0; y < b->h; ++y) {
        const unsigned char* linha = b->line[y];
        for (int x = 0; x < b->w; ++x) {
            const unsigned char* p = linha + x * bytes;
            int cor = 0;
            if (bytes == 1) {
                cor = *p;
            } else if (bytes == 2) {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                cor = v;
            } else if (bytes == 3) {
                cor = READ3BYTES(p);
            } else {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                cor = static_cast<int>(v);
            }
            if (cor == mascara) return true;
        }
    }
    return false;
}

void Figura::setimg(BITMAP* b) {
    // Comes before the assignment because it also nulls img.
    Liberar();
    img = b;
    mascarada = img && TemMascara(img);
    // Holds the pixels as they are now; later changes to the picture will not show.
    if (mascarada) rle = get_rle_sprite(img);
}

void Figura::Liberar() {
    if (rle) destroy_rle_sprite(rle);
    rle = nullptr;
    img = nullptr;
    mascarada = false;
}

void Figura::Desenha(BITMAP* destino, int x, int y) const {
    if (rle)
        draw_rle_sprite(destino, rle, x, y);
    else if (mascarada)  // no memory for the run-length copy: the plain masked draw
        draw_sprite(destino, img, x, y);
    else if (img)
        blit(img, destino, 0, 0, x, y, img->w, img->h);
}
