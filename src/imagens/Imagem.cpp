/*
 * Frees bitmaps for their owner and copies them at the source's own depth, so the copy needs no
 * colour conversion.
 */
#include "imagens/Imagem.h"

#include <allegro.h>

namespace maraberto {

void LiberaBitmap::operator()(BITMAP* b) const {
    destroy_bitmap(b);
}

Imagem Copia(BITMAP* b) {
    if (b == nullptr) return nullptr;
    Imagem copia(create_bitmap_ex(bitmap_color_depth(b), b->w, b->h));
    if (copia) blit(b, copia.get(), 0, 0, 0, 0, b->w, b->h);
    return copia;
}

}  // namespace maraberto
