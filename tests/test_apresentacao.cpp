// The frame protocol every screen ends its pass with, and the clock that paces the passes.
#include "apoio.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "plataforma/Apresentacao.h"
#include "plataforma/Janela.h"
#include "plataforma/Relogio.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;
using Cronometro = std::chrono::steady_clock;

double MsDesde(Cronometro::time_point t) {
    return std::chrono::duration<double, std::milli>(Cronometro::now() - t).count();
}

using ApresentacaoQuadro = apoio::TelaDeMemoria;

// With no X display and no clock (SYSTEM_NONE) the pass copies and does not wait; the buffer keeps
// the picture (the runner clears it when the next picture needs it).
TEST_F(ApresentacaoQuadro, MostraOBufferEOGuarda) {
    BITMAP* buffer = create_bitmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) putpixel(buffer, x, y, apoio::Codigo({x % 256, y % 256, 7}));
    const Cronometro::time_point t0 = Cronometro::now();
    Apresentacao::Apresentar(buffer);
    EXPECT_LT(MsDesde(t0), 100.0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(CorEm(screen, x, y), (Cor{x % 256, y % 256, 7})) << x << "," << y;
            ASSERT_EQ(CorEm(buffer, x, y), (Cor{x % 256, y % 256, 7})) << x << "," << y;
        }
    destroy_bitmap(buffer);
}

// The grid of deadlines: whole nanoseconds from its origin, so 120 ticks make exactly a second
// and no tick drifts by the period's remainder.
TEST(ApresentacaoRelogio, AGradeDePrazosNaoDeriva) {
    const timespec origem{100, 999999999};
    const timespec umSegundo = maraberto::Relogio::Prazo(origem, 120);
    EXPECT_EQ(umSegundo.tv_sec, 101);
    EXPECT_EQ(umSegundo.tv_nsec, 999999999);
    const timespec primeiro = maraberto::Relogio::Prazo(origem, 1);
    EXPECT_EQ(primeiro.tv_sec, 101);
    EXPECT_EQ(primeiro.tv_nsec, 8333332);
    EXPECT_EQ(maraberto::Relogio::TiquesAte(origem, primeiro), 1);
    EXPECT_EQ(maraberto::Relogio::TiquesAte(origem, {101, 8333331}), 0);
    EXPECT_EQ(maraberto::Relogio::TiquesAte(origem, umSegundo), 120);
    EXPECT_EQ(maraberto::Relogio::TiquesAte(origem, {100, 0}), 0) << "before the origin";
}

// The real clock: a pass on time waits for its tick; one that ran late finds the ticks it missed
// due at once, at most 0.1 s of them, and the time beyond that is dropped.
TEST(ApresentacaoRelogio, UmPassoAtrasadoEncontraOsTiquesDevidos) {
    maraberto::Relogio relogio;
    EXPECT_EQ(relogio.Esperar(), 1) << "not started: no wait";
    relogio.Ativar();
    Cronometro::time_point t0 = Cronometro::now();
    EXPECT_EQ(relogio.Esperar(), 1);
    EXPECT_GE(MsDesde(t0), 7.0) << "a tick is 8.3 ms";

    std::this_thread::sleep_for(std::chrono::milliseconds(45));  // five ticks and more
    const int devidos = relogio.Esperar();
    EXPECT_GE(devidos, 5);
    EXPECT_LE(devidos, 1 + Ritmo::MAXIMO_RECUPERADO);

    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(relogio.Esperar(), 1 + Ritmo::MAXIMO_RECUPERADO) << "0.1 s made up at most";
    // The rest was dropped: the next tick is a period away again, not a burst.
    t0 = Cronometro::now();
    EXPECT_LE(relogio.Esperar(), 3);
}

// Play nobody sees: one wait covers a lote of ticks and says how many, then one tick again.
TEST(ApresentacaoRelogio, UmLoteEsperaSeusTiquesDeUmaVez) {
    maraberto::Relogio relogio;
    relogio.Ativar();
    relogio.setlote(Ritmo::LOTE_SEM_VER);
    const Cronometro::time_point t0 = Cronometro::now();
    EXPECT_EQ(relogio.Esperar(), Ritmo::LOTE_SEM_VER);
    EXPECT_GE(MsDesde(t0), (Ritmo::LOTE_SEM_VER - 1) * 8.3) << "one wake-up for the lote";
    relogio.setlote(1);
    EXPECT_LE(relogio.Esperar(), 3) << "back to a tick a wait";

    // Something to read on the descriptor it watches (the window shown again) ends the lote at
    // the next tick.
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    ASSERT_EQ(write(tubo[1], "x", 1), 1);
    constexpr int LONGO = 1 + Ritmo::MAXIMO_RECUPERADO;  // 0.1 s: far more than a late wake-up
    relogio.setlote(LONGO, tubo[0]);
    EXPECT_LT(relogio.Esperar(), LONGO);
    close(tubo[0]);
    close(tubo[1]);
}

// After a pause the grid starts again: the pause's time is not made up.
TEST(ApresentacaoRelogio, APausaNaoEFeitaDeNovo) {
    maraberto::Relogio relogio;
    relogio.Ativar();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    relogio.Pausar(0);  // under SYSTEM_NONE rest returns at once; the grid starts again
    EXPECT_LE(relogio.Esperar(), 3);
}

}  // namespace
