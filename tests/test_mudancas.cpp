// What a new picture changes of the one shown, and the frames every screen then shows: the same
// pixels as the whole copy, whatever part changed, at every depth.
#include "apoio.h"

#include <cstring>
#include <vector>

#include "plataforma/Apresentacao.h"
#include "plataforma/Mudancas.h"

using namespace maraberto;

namespace maraberto {
std::ostream& operator<<(std::ostream& os, const Retangulo& r) {
    return os << r.largura << "x" << r.altura << "+" << r.x << "+" << r.y;
}
}  // namespace maraberto

namespace {

using apoio::Codigo;

struct CasoMudancas {
    const char* nome;
    std::vector<Retangulo> trocados;
    std::vector<Retangulo> esperados;
};

// A picture no two neighbours of which are alike, so that a byte-wise slip shows.
BITMAP* Padrao(int profundidade) {
    BITMAP* b = create_bitmap_ex(profundidade, 800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            putpixel(b, x, y, Codigo({(x * 7) % 256, (y * 3) % 256, (x + y) % 256}, profundidade));
    return b;
}

TEST(Mudancas, AcharAsPartesTrocadasEmCadaProfundidade) {
    const CasoMudancas casos[] = {
        {"equal", {}, {}},
        {"one pixel", {{123, 45, 1, 1}}, {{123, 45, 1, 1}}},
        {"the corners", {{0, 0, 1, 1}, {799, 599, 1, 1}}, {{0, 0, 1, 1}, {799, 599, 1, 1}}},
        {"two boats",
         {{100, 100, 120, 90}, {600, 400, 120, 90}},
         {{100, 100, 120, 90}, {600, 400, 120, 90}}},
        {"side by side", {{100, 100, 120, 90}, {600, 120, 120, 90}}, {{100, 100, 620, 110}}},
        // Rows a little apart go together, with the columns of both.
        {"near rows", {{10, 50, 1, 1}, {500, 60, 1, 1}}, {{10, 50, 491, 11}}},
        {"whole rows", {{0, 300, 800, 2}}, {{0, 300, 800, 2}}},
    };
    for (int profundidade : {8, 16, 24, 32}) {
        BITMAP* mostrado = Padrao(profundidade);
        for (const CasoMudancas& c : casos) {
            BITMAP* novo = create_bitmap_ex(profundidade, 800, 600);
            blit(mostrado, novo, 0, 0, 0, 0, 800, 600);
            for (const Retangulo& r : c.trocados)
                for (int y = r.y; y < r.y + r.altura; ++y)
                    for (int x = r.x; x < r.x + r.largura; ++x)
                        putpixel(novo, x, y, getpixel(mostrado, x, y) ^ 1);
            Mudancas m;
            m.Comparar(novo, mostrado, 800, 600);
            std::vector<Retangulo> achados;
            for (int i = 0; i < m.getquantos(); ++i) achados.push_back(m.get(i));
            EXPECT_EQ(achados, c.esperados) << c.nome << " at " << profundidade << " bpp";
            destroy_bitmap(novo);
        }
        destroy_bitmap(mostrado);
    }
}

// Past the last rectangle there is room for, the changes further down widen it: nothing is lost.
TEST(Mudancas, MaisFaixasQueRetangulosCabemNoUltimo) {
    BITMAP* mostrado = create_bitmap_ex(32, 800, 600);
    BITMAP* novo = create_bitmap_ex(32, 800, 600);
    clear_bitmap(mostrado);
    clear_bitmap(novo);
    for (int i = 0; i < 20; ++i) putpixel(novo, 10 + i, i * 29, 1);
    Mudancas m;
    m.Comparar(novo, mostrado, 800, 600);
    ASSERT_EQ(m.getquantos(), Mudancas::MAXIMO);
    const Retangulo& ultimo = m.get(Mudancas::MAXIMO - 1);
    EXPECT_EQ(ultimo.y, (Mudancas::MAXIMO - 1) * 29);
    EXPECT_EQ(ultimo.y + ultimo.altura, 19 * 29 + 1);
    EXPECT_EQ(ultimo.x, 10 + Mudancas::MAXIMO - 1);
    EXPECT_EQ(ultimo.x + ultimo.largura, 30);
    destroy_bitmap(novo);
    destroy_bitmap(mostrado);
}

// The frames of a run: the first over a screen that holds something else, then one alike, parts
// changed, a whole new one, a return to black. After each, the screen is exactly the frame.
class ApresentacaoParcial : public ::testing::TestWithParam<int> {};

void ConfereTela(BITMAP* quadro, const char* passo) {
    EXPECT_EQ(apoio::LinhaDiferente(screen, quadro), -1) << passo << ": the first row that differs";
}

TEST_P(ApresentacaoParcial, ATelaMostraCadaQuadroInteiro) {
    const int profundidade = GetParam();
    const int antes = get_color_depth();
    set_color_depth(profundidade);
    BITMAP* anterior = screen;
    screen = create_bitmap(800, 600);
    clear_to_color(screen, Codigo(apoio::TELA_LIMPA));
    BITMAP* padrao = Padrao(profundidade);
    BITMAP* buffer = create_bitmap(800, 600);
    BITMAP* esperado = create_bitmap(800, 600);
    auto Passo = [&](const char* nome, auto desenha) {
        desenha();
        blit(buffer, esperado, 0, 0, 0, 0, 800, 600);
        apoio::SemTela().getapresentacao().Apresentar(buffer, true);
        ConfereTela(esperado, nome);
    };
    Passo("first", [&] { blit(padrao, buffer, 0, 0, 0, 0, 800, 600); });
    Passo("unchanged", [] {});
    Passo("two parts", [&] {
        rectfill(buffer, 30, 40, 150, 130, Codigo({9, 200, 9}, profundidade));
        rectfill(buffer, 650, 500, 799, 599, Codigo({200, 9, 9}, profundidade));
    });
    Passo("one pixel back", [&] { putpixel(buffer, 30, 40, getpixel(padrao, 30, 40)); });
    Passo("many bands", [&] {
        for (int y = 0; y < 600; y += 20) hline(buffer, y % 800, y, 799 - y % 400, y % 250);
    });
    Passo("all new", [&] { blit(padrao, buffer, 0, 0, 3, 1, 800, 600); });
    Passo("black", [&] { clear_bitmap(buffer); });
    destroy_bitmap(esperado);
    destroy_bitmap(buffer);
    destroy_bitmap(padrao);
    destroy_bitmap(screen);
    screen = anterior;
    set_color_depth(antes);
}

INSTANTIATE_TEST_SUITE_P(Profundidades, ApresentacaoParcial, ::testing::Values(8, 16, 32));

}  // namespace
