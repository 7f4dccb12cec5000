/*
 * Shrinks the 354 x 130 piece of the sheet to 111 x 40 at p, skipping mask-coloured pixels.
 */
#include "jogo/CursorDoMenu.h"

#include <allegro.h>

namespace maraberto {

void CursorDoMenu::Desenha(BITMAP* buffer, const Ponto& p) const {
    masked_stretch_blit(img, buffer, Cursor::SX, Cursor::SY, Cursor::SL, Cursor::SH, p.x, p.y,
                        Cursor::LARGURA, Cursor::ALTURA);
}

}  // namespace maraberto
