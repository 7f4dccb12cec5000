#include "imagens/QuadroReduzido.h"

#include <allegro.h>

namespace maraberto {

void QuadroReduzido::Preparar(BITMAP* folha, int sxFolha, int syFolha, int largura, int altura) {
    Liberar();
    if (folha == nullptr || largura <= 0 || altura <= 0) return;
    // The library's stretch reads outside a sheet that is too small; such a frame keeps the
    // stretch of every pass, and whatever start-up decides about the sheet.
    const bool dentro = sxFolha >= 0 && syFolha >= 0 && sxFolha + 2 * largura <= folha->w &&
                        syFolha + 2 * altura <= folha->h;
    if (!dentro) return;
    img.reset(create_bitmap_ex(bitmap_color_depth(folha), largura, altura));
    if (!img) return;
    clear_to_color(img.get(), bitmap_mask_color(img.get()));
    masked_stretch_blit(folha, img.get(), sxFolha, syFolha, 2 * largura, 2 * altura, 0, 0, largura,
                        altura);
    figura.setimg(img.get());
    sx = sxFolha;
    sy = syFolha;
    l = largura;
    h = altura;
}

void QuadroReduzido::Liberar() {
    figura.Liberar();
    img.reset();
    sx = sy = l = h = 0;
}

bool QuadroReduzido::Serve(int sxQuadro, int syQuadro, int largura, int altura) const {
    return img && sxQuadro == sx && syQuadro == sy && largura == l && altura == h;
}

}  // namespace maraberto
