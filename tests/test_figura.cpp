// A picture's fast drawing must give exactly the pixels of the masked sprite draw it replaces.
#include <cstring>

#include "imagens/Figura.h"
#include "apoio.h"

using namespace maraberto;

namespace {

// Rows are compared through their line pointers, so the layout between rows does not matter. Bytes
// per pixel are the depth rounded up: 15 bpp gives 22 / 8 = 2 and 24 bpp gives 3. Size and depth
// come from a alone, so b must match it or the comparison reads past b's rows.
bool Iguais(BITMAP* a, BITMAP* b) {
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w * bytes) != 0) return false;
    return true;
}

// Where a picture has pixels of the mask colour.
enum class Mascara {
    Nenhuma,
    Furos,
    CantoSuperiorEsquerdo,
    CantoSuperiorDireito,
    CantoInferiorEsquerdo,
    CantoInferiorDireito,
    UltimaLinha
};

// A picture with stripes, with the mask colour where asked, at the given depth.
BITMAP* Imagem(int profundidade, int w, int h, Mascara m) {
    BITMAP* b = create_bitmap_ex(profundidade, w, h);
    for (int y = 0; y < h; ++y)
        hline(b, 0, y, w - 1, makecol_depth(profundidade, (y * 7) % 256, 80, (y * 3) % 256));
    // The mask colour depends on the depth (index 0 at 8 bpp, bright pink above it), so it is
    // asked of the bitmap itself.
    const int rosa = bitmap_mask_color(b);
    switch (m) {
        case Mascara::Nenhuma:
            break;
        case Mascara::Furos:
            // rectfill includes both corners: at 800 by 600 the hole covers columns 10 to 400 and
            // rows 10 to 200.
            rectfill(b, 10, 10, w / 2, h / 3, rosa);
            putpixel(b, w - 1, h - 1, rosa);
            break;
        case Mascara::CantoSuperiorEsquerdo:
            putpixel(b, 0, 0, rosa);
            break;
        case Mascara::CantoSuperiorDireito:
            putpixel(b, w - 1, 0, rosa);
            break;
        case Mascara::CantoInferiorEsquerdo:
            putpixel(b, 0, h - 1, rosa);
            break;
        case Mascara::CantoInferiorDireito:
            putpixel(b, w - 1, h - 1, rosa);
            break;
        case Mascara::UltimaLinha:
            putpixel(b, w / 2, h - 1, rosa);
            break;
    }
    return b;
}

TEST(Figura, DesenhaOMesmoQueODesenhoMascarado) {
    struct Caso {
        int profundidade;
        Mascara mascara;
        int x, y;
    };
    // The unmasked picture is 1800 rows high, so y -1200 shows rows 1200 to 1799 and y -616 rows
    // 616 to 1215, both filling the buffer. At (790, 590) only a 10 by 10 corner of the picture
    // lands inside.
    const Caso casos[] = {
        {32, Mascara::Nenhuma, 0, -1200},
        {32, Mascara::Furos, 0, 0},
        {32, Mascara::Furos, -30, 17},
        {16, Mascara::Nenhuma, 0, -616},
        {16, Mascara::Furos, 0, 0},
        {16, Mascara::Furos, 790, 590},
        {24, Mascara::Furos, 5, -3},
        {15, Mascara::Furos, 0, 0},
        {8, Mascara::Nenhuma, 0, -616},
        {8, Mascara::Furos, -30, 17},
        {32, Mascara::CantoSuperiorEsquerdo, 0, 0},
        {32, Mascara::CantoSuperiorDireito, 0, 0},
        {32, Mascara::CantoInferiorEsquerdo, 0, 0},
        {24, Mascara::CantoInferiorDireito, 0, 0},
        {16, Mascara::UltimaLinha, 0, 0},
        {8, Mascara::CantoInferiorDireito, 0, 0},
        {8, Mascara::UltimaLinha, 0, 0},
    };
    for (const Caso& c : casos) {
        const bool comMascara = c.mascara != Mascara::Nenhuma;
        SCOPED_TRACE(::testing::Message()
                     << c.profundidade << " bpp, mask " << static_cast<int>(c.mascara) << " at "
                     << c.x << "," << c.y);
        BITMAP* img = Imagem(c.profundidade, 800, comMascara ? 600 : 1800, c.mascara);
        // What lies in the back buffer beforehand shows through the pink.
        BITMAP* esperado = create_bitmap_ex(c.profundidade, 800, 600);
        clear_to_color(esperado, apoio::Codigo({30, 200, 40}, c.profundidade));
        BITMAP* obtido = create_bitmap_ex(c.profundidade, 800, 600);
        // Both buffers start out equal, so a difference afterwards comes from the drawing alone.
        blit(esperado, obtido, 0, 0, 0, 0, 800, 600);

        Figura figura;
        figura.setimg(img);
        // One pixel of the mask colour is enough to make the picture masked, which the cases with
        // a single corner or last-row pixel check.
        EXPECT_EQ(figura.getmascarada(), comMascara);
        draw_sprite(esperado, img, c.x, c.y);
        figura.Desenha(obtido, c.x, c.y);
        EXPECT_TRUE(Iguais(esperado, obtido));

        // Liberar comes before the bitmap is destroyed and leaves it to its owner: the loop below
        // destroys img itself.
        figura.Liberar();
        EXPECT_EQ(figura.getimg(), nullptr);
        for (BITMAP* b : {img, esperado, obtido}) destroy_bitmap(b);
    }
}

TEST(Figura, SemImagemNadaEDesenhado) {
    // A figure given no picture draws nothing, also after it held one: neither that picture nor
    // its run-length copy.
    for (const Mascara m : {Mascara::Nenhuma, Mascara::Furos}) {
        BITMAP* antiga = Imagem(32, 40, 40, m);
        Figura figura;
        figura.setimg(antiga);
        // antiga stays alive until the end of the pass, so a draw that still used it would show
        // its stripes in destino.
        figura.setimg(nullptr);
        BITMAP* destino = apoio::Solida(40, 40, apoio::TELA_LIMPA);
        figura.Desenha(destino, 0, 0);
        BITMAP* limpa = apoio::Solida(40, 40, apoio::TELA_LIMPA);
        EXPECT_TRUE(Iguais(destino, limpa)) << "mask " << static_cast<int>(m);
        destroy_bitmap(limpa);
        destroy_bitmap(destino);
        destroy_bitmap(antiga);
    }
}

}  // namespace
