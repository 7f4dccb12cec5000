// A picture's fast drawing must give exactly the pixels of the masked sprite draw it replaces.
#include <cstring>

#include "Figura.h"
#include "apoio.h"

namespace {

bool Iguais(BITMAP* a, BITMAP* b) {
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w * bytes) != 0) return false;
    return true;
}

// A picture with stripes, and with pink holes when asked, at the given depth.
BITMAP* Imagem(int profundidade, int w, int h, bool comMascara) {
    BITMAP* b = create_bitmap_ex(profundidade, w, h);
    for (int y = 0; y < h; ++y)
        hline(b, 0, y, w - 1, makecol_depth(profundidade, (y * 7) % 256, 80, (y * 3) % 256));
    if (comMascara) {
        rectfill(b, 10, 10, w / 2, h / 3, bitmap_mask_color(b));
        putpixel(b, w - 1, h - 1, bitmap_mask_color(b));
    }
    return b;
}

TEST(Figura, DesenhaOMesmoQueODesenhoMascarado) {
    struct Caso {
        int profundidade;
        bool comMascara;
        int x, y;
    };
    const Caso casos[] = {
        {32, false, 0, -1200}, {32, true, 0, 0},     {32, true, -30, 17}, {16, false, 0, -616},
        {16, true, 0, 0},      {16, true, 790, 590}, {24, true, 5, -3},   {15, true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.profundidade << " bpp, mask " << c.comMascara
                                          << " at " << c.x << "," << c.y);
        BITMAP* img = Imagem(c.profundidade, 800, c.comMascara ? 600 : 1800, c.comMascara);
        // What lies in the back buffer beforehand shows through the pink.
        BITMAP* esperado = create_bitmap_ex(c.profundidade, 800, 600);
        clear_to_color(esperado, makecol_depth(c.profundidade, 30, 200, 40));
        BITMAP* obtido = create_bitmap_ex(c.profundidade, 800, 600);
        blit(esperado, obtido, 0, 0, 0, 0, 800, 600);

        Figura figura;
        figura.setimg(img);
        EXPECT_EQ(figura.getmascarada(), c.comMascara);
        draw_sprite(esperado, img, c.x, c.y);
        figura.Desenha(obtido, c.x, c.y);
        EXPECT_TRUE(Iguais(esperado, obtido));

        figura.Liberar();
        EXPECT_EQ(figura.getimg(), nullptr);
        for (BITMAP* b : {img, esperado, obtido}) destroy_bitmap(b);
    }
}

TEST(Figura, SemImagemNadaEDesenhado) {
    Figura figura;
    figura.setimg(nullptr);
    BITMAP* destino = apoio::Solida(8, 8, {1, 2, 3});
    figura.Desenha(destino, 0, 0);
    EXPECT_EQ(apoio::CorEm(destino, 4, 4), (apoio::Cor{1, 2, 3}));
    destroy_bitmap(destino);
}

}  // namespace
