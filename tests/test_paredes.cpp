// Boats stay inside the walls: a turn grows the sprite 112 px towards the right or the bottom and
// shifts it 56 px, so turns at a wall used to carry a boat through it and out of the window. Played
// through the level's own passes, on one-pixel pictures so that millions of passes take seconds.
#include "apoio.h"
#include "fase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <random>

#include "jogo/Constantes.h"
#include "jogo/Jogador.h"
#include "jogo/Mapa1.h"
#include "jogo/Menu.h"

using namespace maraberto;

namespace {

constexpr int TECLAS1[] = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT};
constexpr int TECLAS2[] = {KEY_W, KEY_S, KEY_D, KEY_A};  // the same directions for player two

// The strict bounds let a step end one pixel past a bound; nothing may go further.
constexpr int FOLGA = 1;
// Entering screen 1 from screen 2 puts a low boat's bottom at 505, three pixels below the bound.
constexpr int FOLGA_ENTRADA_TELA1 = Fase::LIMITE_BAIXO_ENTRADA - 1 - Fase::CAMPO_TELA1.baixo;

// How far each edge lies past its bound (negative: inside).
struct Excesso {
    int esquerda, direita, cima, baixo;
    int Maior() const { return std::max({esquerda, direita, cima, baixo}); }
};

Excesso ExcessoDe(const Jogador& j, const Campo& c) {
    return {c.esquerda - j.getx(), j.getx() + j.getl() - c.direita, c.cima - j.gety(),
            j.gety() + j.geth() - c.baixo};
}

std::string Descreve(const Jogador& j) {
    return "(" + std::to_string(j.getx()) + ", " + std::to_string(j.gety()) + ") " +
           std::to_string(j.getl()) + "x" + std::to_string(j.geth());
}

using apoio::SoltaTeclasDeJogo;
using apoio::Tocam;

// The level with both players, as the game wires it, over one-pixel pictures and screen.
class Paredes : public apoio::TelaDeMemoria {
protected:
    Paredes()
        : TelaDeMemoria(1, 1),
          fase(1, 1, apoio::Fase::DeUmPixel()),
          mapa(fase.getmapa()),
          j1(fase.getjogador1()),
          j2(fase.getjogador2()) {}

    void SetUp() override {
        TelaDeMemoria::SetUp();
        ComecaAPartida();
    }

    // Play as the first Play of a run starts it.
    void ComecaAPartida() {
        fase.Comeca();
        tela = mapa.gettela();
    }

    // One pass of the screen in play, with the change to the other screen as the level makes it;
    // true when the screen changed.
    // One pass of play: whether it changed the screen.
    bool Passo() {
        const int antes = mapa.gettela();
        EXPECT_EQ(fase.Passo(), Desfecho::Fica);
        tela = mapa.gettela();
        return tela != antes;
    }

    const Campo& CampoEmJogo() const { return tela == 1 ? Fase::CAMPO_TELA1 : Fase::CAMPO_TELA2; }

    // Holds the keys (0: none) for the passes, checking after each pass that no edge of either
    // boat is more than the strict bound's pixel past a bound; false at the first that is.
    bool Segura(int k1, int k2, int passes) {
        SoltaTeclasDeJogo();
        if (k1) key[k1] = -1;
        if (k2) key[k2] = -1;
        bool dentro = true;
        for (int i = 0; i < passes && dentro; ++i) {
            Passo();
            for (const Jogador* j : {&j1, &j2}) {
                if (ExcessoDe(*j, CampoEmJogo()).Maior() <= FOLGA) continue;
                ADD_FAILURE() << "player " << j->getnum() << " at " << Descreve(*j)
                              << " is past a bound of screen " << tela;
                dentro = false;
            }
        }
        SoltaTeclasDeJogo();
        return dentro;
    }

    // Until the screen changes, at most the given passes.
    void SeguraAteTrocar(int k1, int k2, int passes) {
        SoltaTeclasDeJogo();
        key[k1] = key[k2] = -1;
        for (int i = 0; i < passes && !Passo(); ++i) {
        }
        SoltaTeclasDeJogo();
    }

    apoio::Fase fase;
    Mapa1& mapa;
    Jogador& j1;
    Jogador& j2;
    int tela = 1;
};

// A person tapping two keys in turn, 80 to 100 ms each at 120 passes a second.
constexpr int TOQUES[] = {10, 12, 11};
constexpr int PARES = 12;  // the old drift took a boat out of the window in 4 to 6 pairs

struct CasoZigueZague {
    const char* nome;
    std::function<void()> chegaAParede;  // through the passes, to the wall
    int jogador;
    int tecla1, tecla2;   // tapped in turn
    bool baixo, direita;  // the walls the boat must end against
};

TEST_F(Paredes, ZigueZagueNaParedeNaoAtravessa) {
    const auto Tela2 = [this] {
        // Player two sails high, so that the two lying boats do not meet on the way; player one
        // crosses at 810 while player two waits at the bound 1000.
        Segura(0, KEY_W, 200);
        SeguraAteTrocar(KEY_RIGHT, KEY_D, 700);
        ASSERT_EQ(tela, 2);
    };
    // clang-format off
    const CasoZigueZague casos[] = {
        {"screen 1, bottom wall, Left/Up",
         [this] {
             Segura(0, KEY_W, 200);         // player two out of the way, at the top
             Segura(KEY_DOWN, 0, 300);      // player one down to the quay wall
         }, 1, KEY_LEFT, KEY_UP, true, false},
        {"screen 2, bottom edge, Left/Up",
         [&] {
             Tela2();
             Segura(KEY_DOWN, 0, 300);      // player one, below player two, down to the edge
         }, 1, KEY_LEFT, KEY_UP, true, false},
        {"screen 2, right edge, Right/Down",
         [&] {
             Tela2();
             Segura(0, KEY_D, 700);         // player two, above player one, to the right edge
         }, 2, KEY_D, KEY_S, true, true},
        {"screen 1, right bound 1000 outside the window, Right/Down",
         [this] {
             Segura(0, KEY_W, 200);
             Segura(KEY_RIGHT, 0, 700);     // player one alone past the crossing, to 1000
             ASSERT_EQ(tela, 1);
         }, 1, KEY_RIGHT, KEY_DOWN, true, true},
    };
    // clang-format on
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ComecaAPartida();
        c.chegaAParede();
        const int tela0 = tela;
        const Jogador& j = c.jogador == 1 ? j1 : j2;
        const Campo campo = CampoEmJogo();
        const auto Toca = [&](int tecla, int passes) {
            return c.jogador == 1 ? Segura(tecla, 0, passes) : Segura(0, tecla, passes);
        };
        bool dentro = true;
        for (int par = 0; par < PARES && dentro; ++par) {
            const int toque = TOQUES[par % std::size(TOQUES)];
            dentro = Toca(c.tecla1, toque) && Toca(c.tecla2, toque);
        }
        if (!dentro) continue;  // the pass that went past is reported
        EXPECT_EQ(tela, tela0);
        // Held at the walls it was driven into, not pushed back from them either.
        const Excesso e = ExcessoDe(j, campo);
        if (c.baixo) {
            EXPECT_GE(e.baixo, -2 * TOQUES[0]) << Descreve(j);
        }
        if (c.direita) {
            EXPECT_GE(e.direita, -2 * TOQUES[0] - 56) << Descreve(j);
        }
        EXPECT_FALSE(Tocam(j1, j2));
    }
}

// Random play, as two people might play it: taps, holds, zig-zags along a wall, and now and then
// both sailing the same way for long, across the screen changes; after every pass no edge of
// either boat lies further past a bound of the screen in play than the strict bound's pixel (or
// than the entry to screen 1 put it, which only shrinks).
TEST_F(Paredes, NenhumaBordaPassaUmPixelDeUmLimite) {
    constexpr std::uint32_t SEMENTES = 400;
    constexpr long PASSES_POR_PARTIDA = 20000;  // about three minutes of play each
    long passes = 0, passesTela2 = 0, trocas = 0, emContato = 0, naParede = 0;
    int piorEntrada = 0;

    // What each player does now: a key (or none) for so many more passes, or a zig-zag.
    struct Vontade {
        int tecla = 0, outra = 0;  // outra: the second key of a zig-zag or of a crossing
        int resta = 0, toque = 0, noToque = 0;
        bool emSeguida = false;  // tecla for the first toque passes, then outra for good
    };
    for (std::uint32_t semente = 1; semente <= SEMENTES; ++semente) {
        SCOPED_TRACE(::testing::Message() << "seed " << semente);
        std::mt19937 sorte(semente);
        auto Sorteia = [&](int n) { return static_cast<int>(sorte() % n); };
        ComecaAPartida();
        Vontade v[2];
        const int* teclas[2] = {TECLAS1, TECLAS2};
        auto Escolhe = [&](Vontade& w, const int* t) {
            w = {};
            const int tipo = Sorteia(10);
            if (tipo < 2) {  // resting
                w.resta = 1 + Sorteia(60);
            } else if (tipo < 6) {  // a tap
                w.tecla = t[Sorteia(4)];
                w.resta = 8 + Sorteia(12);
            } else if (tipo < 8) {  // a hold
                w.tecla = t[Sorteia(4)];
                w.resta = 20 + Sorteia(400);
            } else {  // a zig-zag: one way, then across it, in turn
                const int a = Sorteia(4), b = (a < 2 ? 2 : 0) + Sorteia(2);
                w.tecla = t[a];
                w.outra = t[b];
                w.toque = 8 + Sorteia(12);
                w.resta = w.toque * 2 * (2 + Sorteia(10));
            }
        };
        for (long feitos = 0; feitos < PASSES_POR_PARTIDA; ++feitos) {
            if (Sorteia(2000) == 0) {
                // A crossing: the two draw apart up and down, then both sail long towards the
                // other screen.
                const bool umAcima = j1.gety() <= j2.gety();
                const int afasta = 30 + Sorteia(150), vela = 300 + Sorteia(900);
                v[0] = {umAcima ? KEY_UP : KEY_DOWN,
                        tela == 1 ? KEY_RIGHT : KEY_LEFT,
                        afasta + vela,
                        afasta,
                        0,
                        true};
                v[1] = {umAcima ? KEY_S : KEY_W,
                        tela == 1 ? KEY_D : KEY_A,
                        afasta + vela,
                        afasta,
                        0,
                        true};
            }
            SoltaTeclasDeJogo();
            for (int p = 0; p < 2; ++p) {
                if (v[p].resta <= 0) Escolhe(v[p], teclas[p]);
                --v[p].resta;
                int k = v[p].tecla;
                if (v[p].outra) {
                    const int etapa = v[p].noToque++ / v[p].toque;
                    if (v[p].emSeguida ? etapa > 0 : etapa % 2 == 1) k = v[p].outra;
                }
                if (k) key[k] = -1;
            }
            const Excesso antes[2] = {ExcessoDe(j1, CampoEmJogo()), ExcessoDe(j2, CampoEmJogo())};
            const bool trocou = Passo();
            ++passes;
            trocas += trocou;
            passesTela2 += tela == 2;
            emContato += Tocam(j1, j2);
            const Jogador* js[2] = {&j1, &j2};
            bool algumNaParede = false;
            for (int p = 0; p < 2; ++p) {
                const Excesso e = ExcessoDe(*js[p], CampoEmJogo());
                algumNaParede |= e.Maior() >= 0;
                // The entry may put a boat's bottom up to 505 on screen 1; after that, an edge
                // further out than the one pixel may only come back in.
                const Excesso lim =
                    trocou
                        ? Excesso{FOLGA, FOLGA, FOLGA, tela == 1 ? FOLGA_ENTRADA_TELA1 : FOLGA}
                        : Excesso{std::max(FOLGA, antes[p].esquerda),
                                  std::max(FOLGA, antes[p].direita), std::max(FOLGA, antes[p].cima),
                                  std::max(FOLGA, antes[p].baixo)};
                if (trocou) piorEntrada = std::max(piorEntrada, e.Maior());
                if (e.esquerda > lim.esquerda || e.direita > lim.direita || e.cima > lim.cima ||
                    e.baixo > lim.baixo) {
                    SoltaTeclasDeJogo();
                    FAIL() << "after pass " << feitos << ", player " << p + 1 << " at "
                           << Descreve(*js[p]) << " is past a bound of screen " << tela << " (left "
                           << e.esquerda << ", right " << e.direita << ", top " << e.cima
                           << ", bottom " << e.baixo << " px past)";
                }
            }
            naParede += algumNaParede;
        }
    }
    SoltaTeclasDeJogo();
    std::cout << "[ figures  ] " << passes << " passes of play in " << SEMENTES << " games, "
              << passesTela2 << " on screen 2, " << trocas << " screen changes, " << emContato
              << " in contact, " << naParede << " with a boat on or past a wall\n";
    EXPECT_GT(passesTela2, passes / 10) << "screen 2 played too little";
    EXPECT_GT(passes - passesTela2, passes / 10) << "screen 1 played too little";
    EXPECT_GT(trocas, 100);
    EXPECT_GT(emContato, passes / 50) << "too little contact to prove anything";
    EXPECT_GT(naParede, passes / 10) << "too little play at the walls to prove anything";
    EXPECT_LE(piorEntrada, FOLGA_ENTRADA_TELA1);
}

}  // namespace
