// The frame protocol every screen ends its pass with, and the clock that paces the passes.
#include "apoio.h"

#include <chrono>
#include <thread>

#include "plataforma/Apresentacao.h"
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

// With no X display and no clock (SYSTEM_NONE) the pass copies and clears, and does not wait.
TEST_F(ApresentacaoQuadro, MostraOBufferEDepoisOLimpa) {
    BITMAP* buffer = create_bitmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) putpixel(buffer, x, y, apoio::Codigo({x % 256, y % 256, 7}));
    const Cronometro::time_point t0 = Cronometro::now();
    Apresentacao::Apresentar(buffer);
    EXPECT_LT(MsDesde(t0), 100.0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(CorEm(screen, x, y), (Cor{x % 256, y % 256, 7})) << x << "," << y;
            ASSERT_EQ(getpixel(buffer, x, y), 0) << x << "," << y;
        }
    destroy_bitmap(buffer);
}

// Ticks that came while a pass ran late let the next pass go at once, all of them as one: the
// pass after that waits again, with no burst of catch-up passes.
TEST(ApresentacaoRelogio, TiquesAtrasadosValemUmSoPasso) {
    maraberto::Relogio relogio;
    for (int i = 0; i < 5; ++i) relogio.Tique();
    Cronometro::time_point t0 = Cronometro::now();
    EXPECT_TRUE(relogio.Esperar(1000));
    EXPECT_LT(MsDesde(t0), 100.0);
    t0 = Cronometro::now();
    EXPECT_FALSE(relogio.Esperar(40));
    EXPECT_GE(MsDesde(t0), 39.0);
}

// A tick from another thread (the library's timer thread in the game) wakes a waiting pass.
TEST(ApresentacaoRelogio, UmTiqueDeOutraLinhaAcordaAEspera) {
    maraberto::Relogio relogio;
    const Cronometro::time_point t0 = Cronometro::now();
    std::thread timer([&relogio] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        relogio.Tique();
    });
    EXPECT_TRUE(relogio.Esperar(5000));
    const double ms = MsDesde(t0);
    timer.join();
    EXPECT_GE(ms, 29.0);
    EXPECT_LT(ms, 2000.0);
}

}  // namespace
