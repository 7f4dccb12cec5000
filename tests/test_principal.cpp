// The application's start-up without the window: the pictures loaded from the working folder, the
// players' start values, every link between the objects, and a shut-down that releases it all.
#include "apoio.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "imagens/ArquivoImagem.h"
#include "plataforma/Plataforma.h"
#include "Principal.h"

using namespace maraberto;

namespace {

namespace fs = std::filesystem;

// A working folder of its own with the seven pictures the build painted, in the pictures' folder.
class PrincipalMontagem : public ::testing::Test {
protected:
    void SetUp() override {
        anterior = fs::current_path();
        char modelo[] = "/tmp/mar-principal-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        fs::create_directories(pasta / Catalogo::PASTA);
        for (const FichaImagem& f : Catalogo::FICHAS)
            fs::copy_file(fs::path(MAR_IMAGENS_DIR) / f.arquivo, pasta / Catalogo::Caminho(f));
        fs::current_path(pasta);
    }
    void TearDown() override {
        fs::current_path(anterior);
        fs::remove_all(pasta);
    }
    fs::path anterior, pasta;
};

void ConfereInicio(Jogador& j, short num, short x) {
    SCOPED_TRACE(::testing::Message() << "player " << num);
    EXPECT_EQ(j.getnum(), num);
    EXPECT_EQ(j.getx(), x);
    EXPECT_EQ(j.gety(), 250);
    EXPECT_EQ(j.geth(), 177);
    EXPECT_EQ(j.getl(), 65);
    EXPECT_EQ(j.getvx(), 1);
    EXPECT_EQ(j.getvy(), 1);
    EXPECT_EQ(j.getsx(), 11);
    EXPECT_EQ(j.getsy(), 5);
    EXPECT_EQ(j.getdirecao(), 1);
    EXPECT_FALSE(j.getbloqcima() || j.getbloqbaixo() || j.getbloqdireita() || j.getbloqesquerda());
    ASSERT_NE(j.getimg(), nullptr);
    EXPECT_GE(j.getimg()->w, 703);
    EXPECT_GE(j.getimg()->h, 359);
}

TEST_F(PrincipalMontagem, ValoresIniciaisLigacoesESaidaLimpa) {
    {
        auto p = std::make_unique<Principal>(Principal::Opcoes{apoio::SemJanela(), false});
        p->Montar();
        Jogo& jogo = p->getjogo();
        Menu& menu = p->getmenu();
        Mapa1& mapa = jogo.getmapa();
        BITMAP* buffer = jogo.getbuffer();

        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->w, 800);
        EXPECT_EQ(buffer->h, 600);
        EXPECT_EQ(bitmap_color_depth(buffer), 32);

        ConfereInicio(p->getjogador1(), 1, 250);
        ConfereInicio(p->getjogador2(), 2, 450);
        EXPECT_NE(p->getjogador1().getimg(), p->getjogador2().getimg());
        // The cursor is a copy of player one's decoded sheet, a bitmap of its own.
        ASSERT_NE(menu.getcursor(), nullptr);
        EXPECT_NE(menu.getcursor(), p->getjogador1().getimg());
        EXPECT_EQ(menu.getcursor()->w, p->getjogador1().getimg()->w);
        EXPECT_EQ(menu.getcursor()->h, p->getjogador1().getimg()->h);
        for (BITMAP* b : {menu.getfundoraiz(), menu.getfundocreditos(), menu.getfundosair()})
            EXPECT_NE(b, nullptr);

        EXPECT_EQ(menu.getjogo(), &jogo);
        EXPECT_EQ(menu.getbuffer(), buffer);
        EXPECT_EQ(p->getjogador1().getbuffer(), buffer);
        EXPECT_EQ(p->getjogador2().getbuffer(), buffer);
        EXPECT_EQ(mapa.getbuffer(), buffer);
        EXPECT_FALSE(menu.getfim());

        Cenario& mar = mapa.getmar();
        Cenario& barreira = mapa.getbarreira();
        ASSERT_NE(mar.getimg(), nullptr);
        ASSERT_NE(barreira.getimg(), nullptr);
        EXPECT_EQ(mar.getx(), 0);
        EXPECT_EQ(mar.gety(), -1200);
        EXPECT_EQ(mar.getv(), 1);
        EXPECT_EQ(mar.getRV(), 0);
        EXPECT_EQ(barreira.getx(), 0);
        EXPECT_EQ(barreira.gety(), 0);
        EXPECT_EQ(barreira.getv(), 0);
        EXPECT_EQ(barreira.getRV(), 0);
        // A layer does not tell its target; the sea drawn must land in the back buffer.
        clear_to_color(buffer, makecol(1, 2, 3));
        mar.Desenha();
        EXPECT_FALSE(apoio::CorEm(buffer, 400, 300) == (apoio::Cor{1, 2, 3}));
        // The level plays the application's two players and asks the menu's exit question:
        // one pass with player one's Up, player two's W, Esc and Enter (no, at once) held.
        BITMAP* telaAnterior = screen;
        screen = create_bitmap(800, 600);
        key[KEY_UP] = key[KEY_W] = key[KEY_ESC] = key[KEY_ENTER] = -1;
        EXPECT_EQ(apoio::Passa(p->getexecutor(), mapa), Desfecho::Fica);
        apoio::SoltaTudo();
        EXPECT_EQ(p->getjogador1().gety(), 249);
        EXPECT_EQ(p->getjogador2().gety(), 249);
        BITMAP* pergunta = menu.getfundosair();
        int mostrados = 0;
        for (int y = 0; y < 600; y += 50)
            for (int x = 0; x < 800; x += 50) {
                const int cor = getpixel(pergunta, x, y);
                if (cor == bitmap_mask_color(pergunta)) continue;
                EXPECT_EQ(getpixel(screen, x, y), cor) << "the exit question at " << x << "," << y;
                ++mostrados;
            }
        EXPECT_GT(mostrados, 0);
        destroy_bitmap(screen);
        screen = telaAnterior;
        // p's destructor: the keyboard buffer emptied with no keyboard installed.
    }
    // Once the library's own one-time set-up is behind us, a start-up and shut-down gives back
    // every picture and the back buffer. A leak shows in every cycle; a few bytes that another
    // test's thread takes or gives back meanwhile show in one, so a cycle is tried three times.
    std::size_t heapAntes = 0, heapDepois = 0;
    for (int vez = 0; vez < 3; ++vez) {
        heapAntes = apoio::MemoriaEmUso();
        { Principal({apoio::SemJanela(), false}).Montar(); }
        heapDepois = apoio::MemoriaEmUso();
        if (heapDepois == heapAntes) break;
    }
    EXPECT_EQ(heapDepois, heapAntes);
}

TEST(PlataformaProfundidade, ADoDesktopOu32QuandoNaoSeSabe) {
    EXPECT_EQ(Plataforma::ProfundidadeDe(0), 32);
    EXPECT_EQ(Plataforma::ProfundidadeDe(16), 16);
    EXPECT_EQ(Plataforma::ProfundidadeDe(24), 24);
    EXPECT_EQ(Plataforma::ProfundidadeDe(32), 32);
}

// Pink in a true-colour file is the mask colour of the window's depth once loaded, and only pink
// is: drawn masked, exactly the pink pixels let the back buffer show. An 8-bit file keeps the
// colour of its index 0 in a true-colour window, and in an 8-bit one its pink alone is the mask.
TEST(PlataformaConversao, ORosaETransparenteEmTodaProfundidade) {
    const int anterior = get_color_conversion();
    const std::string pasta = fs::temp_directory_path() / ("mar-cores-" + std::to_string(getpid()));
    fs::create_directories(pasta);
    struct Pixel {
        apoio::Cor cor;
        bool rosa;
    };  // of the 24-bit file
    const Pixel pixels[] = {{{255, 0, 255}, true},    {{0, 0, 0}, false},
                            {{255, 255, 255}, false}, {{200, 30, 200}, false},
                            {{255, 0, 255}, true},    {{40, 90, 160}, false}};
    const int n = sizeof pixels / sizeof pixels[0];
    const std::string arquivo24 = pasta + "/24.bmp", arquivo8 = pasta + "/8.bmp";
    BITMAP* origem = create_bitmap_ex(24, n, 1);
    for (int x = 0; x < n; ++x) putpixel(origem, x, 0, apoio::Codigo(pixels[x].cor, 24));
    ASSERT_EQ(save_bmp(arquivo24.c_str(), origem, nullptr), 0);
    destroy_bitmap(origem);
    // The 8-bit file: index 0 a blue, index 1 pink, index 2 white, in that order.
    PALETTE paleta;
    for (int i = 0; i < PAL_SIZE; ++i) paleta[i] = {0, 0, 0, 0};
    paleta[0] = {10, 22, 40, 0};
    paleta[1] = {63, 0, 63, 0};
    paleta[2] = {63, 63, 63, 0};
    const bool rosa8[] = {false, true, false};
    origem = create_bitmap_ex(8, 3, 1);
    for (int x = 0; x < 3; ++x) putpixel(origem, x, 0, x);
    ASSERT_EQ(save_bmp(arquivo8.c_str(), origem, paleta), 0);
    destroy_bitmap(origem);

    struct Caso {
        int profundidade;
        bool oito;    // the 8-bit file, or the 24-bit one
        bool doJogo;  // the game's conversion, or the library's default
        bool rosaTransparente;
    };
    const Caso casos[] = {
        {8, false, true, true},  {15, false, true, true}, {16, false, true, true},
        {24, false, true, true}, {32, false, true, true}, {8, false, false, false},
        {32, true, true, true},  {16, true, true, true},  {8, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << c.profundidade << " bits, " << (c.oito ? "8" : "24") << "-bit file, "
                     << (c.doJogo ? "the game's" : "the default") << " conversion");
        set_color_depth(c.profundidade);
        if (c.profundidade == 8) select_palette(default_palette);  // the window's: none installed
        if (c.doJogo)
            Plataforma::AjustaConversao();
        else
            set_color_conversion(COLORCONV_TOTAL);
        // Read and decoded as the game does.
        ArquivoImagem arquivo;
        ASSERT_EQ(arquivo.Ler((c.oito ? arquivo8 : arquivo24).c_str()), "");
        const Imagem imagem = arquivo.Decodificar();
        BITMAP* lida = imagem.get();
        ASSERT_NE(lida, nullptr);
        EXPECT_EQ(bitmap_color_depth(lida), c.profundidade);
        const int fundo = makecol_depth(c.profundidade, 10, 220, 30);
        BITMAP* destino = create_bitmap_ex(c.profundidade, n, 1);
        clear_to_color(destino, fundo);
        draw_sprite(destino, lida, 0, 0);
        for (int x = 0; x < lida->w; ++x) {
            SCOPED_TRACE(x);
            const bool transparente = (c.oito ? rosa8[x] : pixels[x].rosa) && c.rosaTransparente;
            EXPECT_EQ(getpixel(lida, x, 0) == bitmap_mask_color(lida), transparente);
            EXPECT_EQ(getpixel(destino, x, 0) == fundo, transparente);
        }
        destroy_bitmap(destino);
        if (c.profundidade == 8) unselect_palette();
    }
    set_color_depth(32);
    set_color_conversion(anterior);
    fs::remove_all(pasta);
}

}  // namespace
