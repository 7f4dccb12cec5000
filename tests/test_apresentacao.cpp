// The frame protocol every screen ends its pass with, and the clock that paces the passes.
#include "apoio.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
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

// Nanoseconds this thread has waited to run (the scheduler's statistics).
long long NaFila() {
    std::ifstream f("/proc/thread-self/schedstat");
    long long correndo = 0, esperando = 0;
    f >> correndo >> esperando;
    return esperando;
}

// Runs a sample of the real clock and then its checks, which count ticks: a sample in which the
// machine kept this thread from running for half a tick or more says nothing of the clock, and
// is taken again; the test is skipped when every sample was so (a busy machine).
void SemFome(const std::function<std::function<void()>()>& amostra) {
    constexpr long long MEIO_TIQUE_NS = 4'000'000;
    for (int vez = 0; vez < 20; ++vez) {
        const long long antes = NaFila();
        const std::function<void()> verificar = amostra();
        if (NaFila() - antes < MEIO_TIQUE_NS) return verificar();
    }
    GTEST_SKIP() << "the machine kept the thread from running in every sample";
}

using ApresentacaoQuadro = apoio::TelaDeMemoria;

// With no X display and no clock (SYSTEM_NONE) the pass copies and does not wait; the buffer keeps
// the picture (the runner clears it when the next picture needs it).
TEST_F(ApresentacaoQuadro, MostraOBufferEOGuarda) {
    BITMAP* buffer = create_bitmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) putpixel(buffer, x, y, apoio::Codigo({x % 256, y % 256, 7}));
    const Cronometro::time_point t0 = Cronometro::now();
    apoio::SemTela().getapresentacao().Apresentar(buffer, true);
    EXPECT_LT(MsDesde(t0), 100.0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(CorEm(screen, x, y), (Cor{x % 256, y % 256, 7})) << x << "," << y;
            ASSERT_EQ(CorEm(buffer, x, y), (Cor{x % 256, y % 256, 7})) << x << "," << y;
        }
    destroy_bitmap(buffer);
}

// The back buffer drawn in the window's picture: what it held goes there, what it draws is there
// at once, and given its own rows back it keeps the picture and draws no more there. A buffer of
// another depth or size keeps its own.
TEST_F(ApresentacaoQuadro, OBufferNaPinturaDaJanelaEDeVolta) {
    Apresentacao& a = apoio::SemTela().getapresentacao();
    BITMAP* buffer = create_bitmap(800, 600);
    clear_to_color(buffer, apoio::Codigo({10, 20, 30}));
    ASSERT_TRUE(a.Sobrepor(buffer));
    EXPECT_TRUE(a.SobreAJanela(buffer));
    EXPECT_EQ(CorEm(screen, 400, 300), (Cor{10, 20, 30})) << "what the buffer held";
    rectfill(buffer, 100, 100, 199, 199, apoio::Codigo({200, 0, 0}));
    EXPECT_EQ(CorEm(screen, 150, 150), (Cor{200, 0, 0})) << "drawn in the window's picture";
    a.Separar(buffer);
    EXPECT_FALSE(a.SobreAJanela(buffer));
    EXPECT_EQ(CorEm(buffer, 150, 150), (Cor{200, 0, 0})) << "the picture kept";
    EXPECT_EQ(CorEm(buffer, 400, 300), (Cor{10, 20, 30}));
    rectfill(buffer, 100, 100, 199, 199, apoio::Codigo({0, 200, 0}));
    EXPECT_EQ(CorEm(screen, 150, 150), (Cor{200, 0, 0})) << "no longer drawn there";
    destroy_bitmap(buffer);

    BITMAP* menor = create_bitmap(400, 300);
    BITMAP* outra = create_bitmap_ex(bitmap_color_depth(screen) == 16 ? 32 : 16, 800, 600);
    for (BITMAP* b : {menor, outra}) {
        EXPECT_FALSE(a.Sobrepor(b));
        EXPECT_FALSE(a.SobreAJanela(b));
        destroy_bitmap(b);
    }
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
    SemFome([] {
        maraberto::Relogio relogio;
        const int parado = relogio.Esperar();
        relogio.Ativar();
        const Cronometro::time_point t0 = Cronometro::now();
        const int primeiro = relogio.Esperar();
        const double ms = MsDesde(t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(45));  // five ticks and more
        const int devidos = relogio.Esperar();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const int recuperados = relogio.Esperar();
        const int depois = relogio.Esperar();
        return std::function<void()>([=] {
            EXPECT_EQ(parado, 1) << "not started: no wait";
            EXPECT_EQ(primeiro, 1);
            EXPECT_GE(ms, 7.0) << "a tick is 8.3 ms";
            EXPECT_GE(devidos, 5);
            EXPECT_LE(devidos, 1 + Ritmo::MAXIMO_RECUPERADO);
            EXPECT_EQ(recuperados, 1 + Ritmo::MAXIMO_RECUPERADO) << "0.1 s made up at most";
            // The rest was dropped: the next tick is a period away again, not a burst.
            EXPECT_LE(depois, 3);
        });
    });
}

// Play nobody sees: one wait covers a lote of ticks and says how many, then one tick again.
TEST(ApresentacaoRelogio, UmLoteEsperaSeusTiquesDeUmaVez) {
    SemFome([] {
        maraberto::Relogio relogio;
        relogio.Ativar();
        relogio.setlote(Ritmo::LOTE_SEM_VER);
        const Cronometro::time_point t0 = Cronometro::now();
        const int lote = relogio.Esperar();
        const double ms = MsDesde(t0);
        relogio.setlote(1);
        const int depois = relogio.Esperar();
        return std::function<void()>([=] {
            EXPECT_EQ(lote, Ritmo::LOTE_SEM_VER);
            EXPECT_GE(ms, (Ritmo::LOTE_SEM_VER - 1) * 8.3) << "one wake-up for the lote";
            EXPECT_LE(depois, 3) << "back to a tick a wait";
        });
    });
    maraberto::Relogio relogio;
    relogio.Ativar();

    // Something to read on the descriptor it watches (the window shown again) ends the lote at
    // the next tick.
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    ASSERT_EQ(write(tubo[1], "x", 1), 1);
    constexpr int LONGO = 1 + Ritmo::MAXIMO_RECUPERADO;  // 0.1 s: far more than a late wake-up
    relogio.setdespertadores(tubo, 1);
    relogio.setlote(LONGO);
    EXPECT_LT(relogio.Esperar(), LONGO);
    close(tubo[0]);
    close(tubo[1]);
}

// A still screen: the wait has no deadline and ends at the grid's first tick after news, the
// ticks slept through not due; with nothing to watch it is one tick.
TEST(ApresentacaoRelogio, SemPrazoDormeAteANoticia) {
    SemFome([] {
        maraberto::Relogio relogio;
        relogio.Ativar();
        relogio.setlote(maraberto::Relogio::SEM_PRAZO);
        Cronometro::time_point t0 = Cronometro::now();
        const int sozinho = relogio.Esperar();
        const double semNada = MsDesde(t0);

        int tubo[2];
        if (pipe(tubo) != 0) return std::function<void()>([] { FAIL() << "no pipe"; });
        relogio.setdespertadores(tubo, 1);
        std::thread escritor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (write(tubo[1], "x", 1) != 1) ADD_FAILURE() << "no write";
        });
        t0 = Cronometro::now();
        const int acordado = relogio.Esperar();
        const double ate = MsDesde(t0);
        escritor.join();
        char c;
        const bool lido = read(tubo[0], &c, 1) == 1;
        relogio.setlote(1);
        const int depois = relogio.Esperar();
        close(tubo[0]);
        close(tubo[1]);
        return std::function<void()>([=] {
            EXPECT_EQ(sozinho, 1);
            EXPECT_LT(semNada, 100.0) << "nothing to watch: one tick";
            EXPECT_EQ(acordado, 1) << "the ticks slept through are not made up";
            EXPECT_GE(ate, 145.0) << "slept until the news";
            EXPECT_TRUE(lido);
            EXPECT_LE(depois, 3) << "back on the grid, a tick a wait";
        });
    });
}

// The pause lasts what it says, slept by the clock itself (no timer of the library's), and after
// it the grid starts again: the pause's time is not made up.
TEST(ApresentacaoRelogio, APausaNaoEFeitaDeNovo) {
    SemFome([] {
        maraberto::Relogio relogio;
        relogio.Ativar();
        const Cronometro::time_point t0 = Cronometro::now();
        relogio.Pausar(60);
        const double ms = MsDesde(t0);
        const int depois = relogio.Esperar();
        return std::function<void()>([=] {
            EXPECT_GE(ms, 60.0);
            EXPECT_LE(depois, 3);
        });
    });
}

}  // namespace
