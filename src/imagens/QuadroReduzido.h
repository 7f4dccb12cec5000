#ifndef MAR_ABERTO_QUADROREDUZIDO_H
#define MAR_ABERTO_QUADROREDUZIDO_H

#include "imagens/Figura.h"
#include "imagens/Imagem.h"

struct BITMAP;

namespace maraberto {

// One frame of a sprite sheet shrunk once, at load, to the size it is drawn at: the sheet holds
// it doubled, and shrinking it again at every pass gives the same pixels every time. Drawn
// through Figura, the fastest way that gives the masked draw's pixels.
class QuadroReduzido {
public:
    QuadroReduzido() {}

    // The sheet's rectangle at (sx, sy), 2l x 2h, shrunk to l x h as masked_stretch_blit shrinks
    // it, its skipped pixels left in the mask colour. Nothing is prepared for a rectangle that
    // does not lie inside the sheet, or when memory runs out.
    void Preparar(BITMAP* folha, int sx, int sy, int l, int h);
    void Liberar();

    // Whether this is the prepared frame of that rectangle.
    bool Serve(int sx, int sy, int l, int h) const;
    // What masked_stretch_blit(folha, destino, sx, sy, 2l, 2h, x, y, l, h) would draw.
    void Desenha(BITMAP* destino, int x, int y) const { figura.Desenha(destino, x, y); }

    BITMAP* getimg() const { return img.get(); }

private:
    Imagem img;
    Figura figura;  // draws img: made after it, so gone before it
    int sx = 0, sy = 0, l = 0, h = 0;
};

}  // namespace maraberto

#endif
