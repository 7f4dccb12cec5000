// The scenery layer: the sea's paced scroll with its 585-row jump, and the masked, clipped draw.
#include "apoio.h"

#include <cstring>
#include <string>

#include "jogo/Cenario.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

struct CasoPasso {
    const char* nome;
    short y, RV, v;
    short yDepois, RVDepois;
};

TEST(CenarioMovimento, UmPassoPorCaso) {
    const CasoPasso casos[] = {
        {"RV 999 does not advance and wraps to 0", -1000, 999, 1, -1000, 0},
        {"RV 990 opens a group and advances", -1000, 990, 1, -999, 991},
        {"RV 996 is the last advance of the short group", -1000, 996, 1, -999, 997},
        {"RV 997 does not advance", -1000, 997, 1, -1000, 998},
        {"RV 6 advances", -1000, 6, 1, -999, 7},
        {"RV 7 does not advance", -1000, 7, 1, -1000, 8},
        {"RV 15 opens the next group", -1000, 15, 1, -999, 16},
        {"-616 and an advancing step jump to -1200, never -615", -616, 0, 1, -1200, 1},
        {"-616 and a step that does not advance stay", -616, 7, 1, -616, 8},
        {"y 0 with v 0 is taken back to -1200", 0, 7, 0, -1200, 8},
        {"v 0 on an advancing step does not move", -900, 0, 0, -900, 1},
        {"the step wraps in 16 bits before the jump test", -32768, 0, -1, -1200, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Cenario mar;
        mar.sety(c.y);
        mar.setRV(c.RV);
        mar.setv(c.v);
        mar.Movimento();
        EXPECT_EQ(mar.gety(), c.yDepois);
        EXPECT_EQ(mar.getRV(), c.RVDepois);
    }
}

TEST(CenarioMovimento, MilPassosDoMar) {
    Cenario mar;
    mar.sety(-1200);
    mar.setRV(0);
    mar.setv(1);
    int primeiroSalto = 0;
    for (int passo = 1; passo <= 3000; ++passo) {
        const short antes = mar.gety();
        mar.Movimento();
        ASSERT_GE(mar.gety(), -1200);
        ASSERT_LE(mar.gety(), -616) << "step " << passo;
        if (passo == 1000) {
            EXPECT_EQ(mar.gety(), -731);
            EXPECT_EQ(mar.getRV(), 0);
        }
        if (primeiroSalto == 0 && mar.gety() == -1200 && antes != -1200) primeiroSalto = passo;
    }
    EXPECT_EQ(primeiroSalto, 1244);
}

TEST(CenarioMovimento, SemVelocidadeNuncaAnda) {
    Cenario mar;
    mar.sety(-900);
    mar.setRV(0);
    mar.setv(0);
    for (int passo = 0; passo < 2000; ++passo) {
        mar.Movimento();
        ASSERT_EQ(mar.gety(), -900) << "step " << passo;
    }
}

TEST(CenarioDesenha, MascaradoECortadoNoBuffer) {
    // Rows 0-4 red, 5-9 green, one pink pixel in the green: drawn at y -5, only green shows.
    BITMAP* destino = apoio::Solida(20, 20, {0, 0, 255});
    BITMAP* figura = apoio::Solida(4, 10, {255, 0, 0});
    rectfill(figura, 0, 5, 3, 9, apoio::Codigo({0, 255, 0}));
    putpixel(figura, 2, 6, apoio::Codigo(apoio::ROSA));
    {
        Cenario camada;
        camada.setbuffer(destino);
        camada.setimg(figura);
        camada.setx(3);
        camada.sety(-5);
        camada.Desenha();
    }  // the layer releases its picture here
    EXPECT_EQ(CorEm(destino, 3, 0), (Cor{0, 255, 0}));
    EXPECT_EQ(CorEm(destino, 6, 4), (Cor{0, 255, 0}));
    EXPECT_EQ(CorEm(destino, 5, 1), (Cor{0, 0, 255})) << "the mask colour is skipped";
    EXPECT_EQ(CorEm(destino, 3, 5), (Cor{0, 0, 255}));
    EXPECT_EQ(CorEm(destino, 2, 0), (Cor{0, 0, 255}));
    EXPECT_EQ(CorEm(destino, 7, 0), (Cor{0, 0, 255}));
    destroy_bitmap(destino);
}

// The sea and the barrier in one go: the same pixels as the whole sea and the barrier over it,
// wherever the two lie and whatever the buffer's clipping.
struct CasoSob {
    const char* nome;
    int marX, marY, barreiraX, barreiraY;
    int barreiraL, barreiraA;
    bool corte;  // a clipping rectangle smaller than the buffer
};

// Every pixel its own colour, and no two pictures of different seeds alike anywhere; at 8 bpp the
// palette's indices themselves (0, the mask, left out).
int Pixel(int profundidade, int x, int y, int semente) {
    if (profundidade == 8) return 1 + (x + y * 3 + semente * 37) % 255;
    return apoio::Codigo({(x * 3 + semente * 50) % 256, (y * 5 + semente * 80) % 256,
                          ((x ^ y) + semente * 120) % 256},
                         profundidade);
}

BITMAP* Listras(int profundidade, int largura, int altura, int semente) {
    BITMAP* b = create_bitmap_ex(profundidade, largura, altura);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) putpixel(b, x, y, Pixel(profundidade, x, y, semente));
    return b;
}

// Walls of several widths with openings on every row, some rows all open, some all wall.
BITMAP* Barreira(int profundidade, int largura, int altura) {
    BITMAP* b = Listras(profundidade, largura, altura, 3);
    const int mascara = bitmap_mask_color(b);
    for (int y = 0; y < altura; ++y) {
        if (y % 97 == 3) continue;  // a row of wall only
        if (y % 89 == 5) {
            hline(b, 0, y, largura - 1, mascara);
            continue;
        }
        for (int x = (y * 13) % 37; x < largura; x += 61 + y % 17)
            hline(b, x, y, x + 20 + y % 29, mascara);
    }
    return b;
}

TEST(CenarioDesenhaSob, OMarSoOndeABarreiraODeixaVerDaOsMesmosPixels) {
    const CasoSob casos[] = {
        {"screen 1 at the start", 0, -1200, 0, 0, 800, 600, false},
        {"the sea about to jump", 0, -616, 0, 0, 800, 600, false},
        {"the sea short of the top", 0, 40, 0, 0, 800, 600, false},
        {"both moved sideways", -7, -900, 13, -9, 800, 600, false},
        {"a smaller barrier", 0, -1000, 100, 50, 300, 200, false},
        {"a clipped buffer", 3, -1100, -20, 10, 800, 600, true},
    };
    for (int profundidade : {8, 16, 32}) {
        Cenario mar, barreira;
        mar.setimg(Listras(profundidade, 800, 1800, 1));
        BITMAP* fundo = Listras(profundidade, 800, 600, 2);
        BITMAP* inteiro = create_bitmap_ex(profundidade, 800, 600);
        BITMAP* so = create_bitmap_ex(profundidade, 800, 600);
        for (const CasoSob& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " at " + std::to_string(profundidade) + " bpp");
            BITMAP* atual = barreira.getimg();
            if (!atual || atual->w != c.barreiraL || atual->h != c.barreiraA)
                barreira.setimg(Barreira(profundidade, c.barreiraL, c.barreiraA));
            mar.setx(static_cast<short>(c.marX));
            mar.sety(static_cast<short>(c.marY));
            barreira.setx(static_cast<short>(c.barreiraX));
            barreira.sety(static_cast<short>(c.barreiraY));
            for (BITMAP* b : {inteiro, so}) {
                blit(fundo, b, 0, 0, 0, 0, 800, 600);
                if (c.corte)
                    set_clip_rect(b, 11, 17, 700, 500);
                else
                    set_clip_rect(b, 0, 0, 799, 599);
                mar.setbuffer(b);
                barreira.setbuffer(b);
                if (b == inteiro) {
                    mar.Desenha();
                    barreira.Desenha();
                } else {
                    mar.DesenhaSob(barreira);
                }
            }
            for (int y = 0; y < 600; ++y)
                ASSERT_EQ(
                    std::memcmp(inteiro->line[y], so->line[y], 800 * ((profundidade + 7) / 8)), 0)
                    << "row " << y;
        }
        destroy_bitmap(so);
        destroy_bitmap(inteiro);
        destroy_bitmap(fundo);
    }
}

TEST(CenarioImagem, ACamadaLiberaSuaImagemUmaVez) {
    // Pictures of 64 MiB, larger than the C library ever keeps in its heap, so each is memory
    // of its own whatever the tests before released, and the heap tells when one is given back;
    // a second release of the same one would end the test in the C library's double-free abort.
    // The small blocks that other work takes meanwhile stay well within a MiB.
    constexpr int LADO = 4096;
    constexpr double FOLGA = 1 << 20;
    const auto EmUso = [] { return static_cast<double>(apoio::MemoriaEmUso()); };
    const double antes = EmUso();
    {
        Cenario camada;
        camada.setimg(create_bitmap(LADO, LADO));
        const double comUma = EmUso();
        ASSERT_GT(comUma, antes + 60e6);
        camada.setimg(create_bitmap(LADO, LADO));  // the first is released
        EXPECT_NEAR(EmUso(), comUma, FOLGA);
        camada.setimg(camada.getimg());  // the same picture again: kept
        EXPECT_NEAR(EmUso(), comUma, FOLGA);
        ASSERT_NE(camada.getimg(), nullptr);
        EXPECT_EQ(camada.getimg()->w, LADO);
    }  // the destructor releases the second
    EXPECT_NEAR(EmUso(), antes, FOLGA);
    {
        Cenario camada;
        camada.setimg(create_bitmap(LADO, LADO));
        camada.Liberar();
        EXPECT_EQ(camada.getimg(), nullptr);
        EXPECT_NEAR(EmUso(), antes, FOLGA);
    }  // released already: the destructor does nothing more
    EXPECT_NEAR(EmUso(), antes, FOLGA);
}

}  // namespace
