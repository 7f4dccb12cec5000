// Where the picture goes in a window of any size, which monitor a window is on, and how the
// window grows about its centre.
#include <gtest/gtest.h>

#include <allegro.h>

#include "apoio.h"
#include "jogo/Entrada.h"
#include "plataforma/Geometria.h"
#include "plataforma/TelaCheia.h"

using namespace maraberto;

namespace {

// Each case lists scale, x and y. In 2560x1421, 800 goes three times into the width but 600 only
// twice into the height, so the scale is 2 and the picture is 1600x1200. That leaves 960 and 221
// pixels over, giving x 480 and y 110, the odd pixel going after the picture. A window smaller
// than the picture keeps scale 1 and gets negative offsets: (640 - 800) / 2 is -80.
TEST(Geometria, ThePictureAtTheLargestWholeScaleThatFitsCentred) {
    struct Caso {
        int largura, altura;
        Enquadramento quadro;
    } casos[] = {
        {800, 600, {1, 0, 0}},       {1600, 1200, {2, 0, 0}},
        {1024, 768, {1, 112, 84}},   {1920, 1080, {1, 560, 240}},  // 1080 lines: 1x
        {2560, 1440, {2, 480, 120}}, {2560, 1421, {2, 480, 110}},  // maximized under a panel
        {3840, 2160, {3, 720, 180}}, {801, 601, {1, 0, 0}},        // an odd pixel left at the end
        {3440, 1440, {2, 920, 120}}, {640, 480, {1, -80, -60}},    // smaller: cut evenly
    };
    for (const Caso& c : casos) {
        const Enquadramento e = Geometria::Enquadrar(c.largura, c.altura);
        EXPECT_EQ(e.escala, c.quadro.escala) << c.largura << "x" << c.altura;
        EXPECT_EQ(e.x, c.quadro.x) << c.largura << "x" << c.altura;
        EXPECT_EQ(e.y, c.quadro.y) << c.largura << "x" << c.altura;
    }
}

// At scale 2 with offset 110, window pixels 110 and 111 show picture pixel 0, 112 shows 1, and
// 1709 shows 799.
TEST(Geometria, EveryWindowPixelFallsInThePicturePixelItShows) {
    for (int n = 1; n <= 3; ++n)
        for (int deslocamento : {0, 110, 480}) {
            EXPECT_EQ(Geometria::PixelDaImagem(deslocamento, deslocamento, n), 0);
            // The pixel just before the picture must give -1. At scales 2 and 3 a plain integer
            // division of -1 would give 0 and count it as inside, so the result has to round down.
            EXPECT_EQ(Geometria::PixelDaImagem(deslocamento - 1, deslocamento, n), -1);
            EXPECT_EQ(Geometria::PixelDaImagem(deslocamento + n - 1, deslocamento, n), 0);
            EXPECT_EQ(Geometria::PixelDaImagem(deslocamento + n, deslocamento, n), 1);
            EXPECT_EQ(Geometria::PixelDaImagem(deslocamento + 800 * n - 1, deslocamento, n), 799);
        }
}

// The expected value is an index into the case's list, or -1 when the list is empty. A window from
// x 1700, 800 wide, has its centre at 2100, past the panel's 1920, so it belongs to monitor 1.
// When two monitors hold the centre, the smaller is expected. In the last case the centre (100,
// 1600) is on neither: 180x460 pixels lie on the lower against 500x140 on the upper, so the lower
// wins.
TEST(Geometria, TheWindowsMonitorIsTheOneUnderItsCentre) {
    const std::vector<Retangulo> painelEMonitor = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const std::vector<Retangulo> empilhados = {{0, 0, 2560, 1440}, {320, 1440, 1920, 1080}};
    struct Caso {
        const char* nome;
        std::vector<Retangulo> monitores;
        Retangulo janela;
        int monitor;
    } casos[] = {
        {"on the panel", painelEMonitor, {0, 0, 800, 600}, 0},
        {"on the monitor", painelEMonitor, {2500, 100, 800, 600}, 1},
        {"astride, its centre on the monitor", painelEMonitor, {1700, 0, 800, 600}, 1},
        {"below the panel, in no monitor", painelEMonitor, {100, 1100, 800, 300}, 0},
        {"the whole screen as a monitor too",
         {{0, 0, 4480, 1440}, {0, 0, 1920, 1080}},
         {0, 0, 800, 600},
         1},
        {"none", {}, {0, 0, 800, 600}, -1},
        // One above the other: the laptop's panel under a large monitor, centred below it.
        {"stacked, astride, its centre on the lower", empilhados, {400, 1300, 800, 600}, 1},
        {"stacked, astride, its centre on the upper", empilhados, {400, 1000, 800, 600}, 0},
        {"stacked, its centre on neither, more of it on the lower",
         empilhados,
         {-300, 1300, 800, 600},
         1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Geometria::MonitorDe(c.monitores, c.janela), c.monitor) << c.nome;
}

// A window at (880, 420) sized 800x600 has its centre at (1280, 720), so at 1600x1200 it starts at
// (480, 120). With y 20 the centre is at 320 and the top would be at -280. It is moved down to 20
// instead of 0, because the third frame value keeps that much room above.
TEST(Geometria, AGrownWindowKeepsItsCentreAndStaysOnItsMonitor) {
    const Retangulo monitor{0, 0, 2560, 1440}, outro{1920, 0, 2560, 1440};
    const int semMoldura[4] = {0, 0, 0, 0}, moldura[4] = {1, 1, 20, 1};
    struct Caso {
        const char* nome;
        Retangulo janela, monitor;
        const int* moldura;
        // Its width and height are also the size asked of Centrar, so it is the place that each
        // case really checks.
        Retangulo fica;
    } casos[] = {
        {"centred at 1x, centred at 2x",
         {880, 420, 800, 600},
         monitor,
         semMoldura,
         {480, 120, 1600, 1200}},
        {"its frame kept on the monitor",
         {880, 420, 800, 600},
         monitor,
         moldura,
         {480, 120, 1600, 1200}},
        {"near the top: moved down to the monitor",
         {880, 20, 800, 600},
         monitor,
         moldura,
         {480, 20, 1600, 1200}},
        {"at the bottom right", {1760, 840, 800, 600}, monitor, semMoldura, {960, 240, 1600, 1200}},
        {"shrunk back about its centre",
         {480, 120, 1600, 1200},
         monitor,
         semMoldura,
         {880, 420, 800, 600}},
        {"on the second monitor", {2500, 100, 800, 600}, outro, semMoldura, {2100, 0, 1600, 1200}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Geometria::Centrar(c.janela, c.fica.largura, c.fica.altura, c.monitor, c.moldura),
                  c.fica)
            << c.nome;
}

TEST(Geometria, AnAskedScaleIsKeptOnlyWhereItsWindowFitsTheMonitor) {
    EXPECT_EQ(Geometria::MaiorQueCabe(1024, 768), 1);
    EXPECT_EQ(Geometria::MaiorQueCabe(1600, 1200), 2);  // fits exactly
    EXPECT_EQ(Geometria::MaiorQueCabe(1920, 1080), 1);
    EXPECT_EQ(Geometria::MaiorQueCabe(3840, 2160), 3);
    // By size alone 125 would fit here (100000 / 800), so this shows the cap at 8.
    EXPECT_EQ(Geometria::MaiorQueCabe(100000, 100000), 8);
}

// The Enter of an Alt+Enter belongs to the desktop until it is released; Enter alone, and F11,
// stay the game's business.
TEST(TelaCheia, TheEnterOfAnAltEnterIsNotTheGamesUntilReleased) {
    // Allegro hands a key's release to its low-level callback as the scancode with this bit set.
    constexpr int SOLTA = 0x80;
    key[KEY_ENTER] = -1;
    apoio::SemTela().gettelacheia().Tecla(KEY_ENTER);
    EXPECT_FALSE(apoio::SemTela().gettelacheia().Tomada(KEY_ENTER)) << "Enter alone";
    EXPECT_TRUE(apoio::SeguraAgora(Acao::Confirmar));
    apoio::SemTela().gettelacheia().Tecla(KEY_ENTER | SOLTA);
    // Only the key table says that Alt is down: no press of it goes through Tecla. The Enter that
    // follows is taken because of this entry.
    key[KEY_ALT] = -1;
    apoio::SemTela().gettelacheia().Tecla(KEY_ENTER);
    EXPECT_TRUE(apoio::SemTela().gettelacheia().Tomada(KEY_ENTER));
    EXPECT_FALSE(apoio::SeguraAgora(Acao::Confirmar));
    key[KEY_ALT] = 0;
    apoio::SemTela().gettelacheia().Tecla(KEY_ALT | SOLTA);
    EXPECT_FALSE(apoio::SeguraAgora(Acao::Confirmar)) << "Alt let go first, Enter still held";
    // The key table still holds Enter down, so once this release ends the claim, the same entry
    // reads as a press meant for the game.
    apoio::SemTela().gettelacheia().Tecla(KEY_ENTER | SOLTA);
    EXPECT_TRUE(apoio::SeguraAgora(Acao::Confirmar)) << "a new press, once released";
    EXPECT_FALSE(apoio::SemTela().gettelacheia().Tomada(KEY_F11));
    // The key table is global, so Enter must not stay down for the tests that follow.
    key[KEY_ENTER] = 0;
    apoio::SemTela().gettelacheia().Atender();  // with no display, the toggles asked for do nothing
}

}  // namespace
