// Two players can always part: from every place that play reaches, holding one key each ends
// their contact within a bounded number of passes. Played through the level's own passes, on
// one-pixel pictures so that millions of passes take a few seconds. And the keys people press to
// part, each away from the other's centre, always do it: played on the two players alone.
#include "apoio.h"
#include "fase.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>

#include "jogo/Constantes.h"
#include "jogo/Jogador.h"
#include "jogo/Mapa1.h"
#include "jogo/Menu.h"

using namespace maraberto;

namespace {

// Passes a key pair gets to part the two: the widest overlap (two lying players, 2 x 178 px)
// closed at one pixel a pass by one player alone, with room to spare.
constexpr int PASSES_PARA_SEPARAR = 400;

constexpr int TECLAS1[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};
constexpr int TECLAS2[] = {KEY_D, KEY_A, KEY_S, KEY_W};  // each the opposite of TECLAS1's

using apoio::SoltaTeclasDeJogo;
using apoio::Tocam;

// The level with both players, as the start-up wires it, over one-pixel pictures and a one-pixel
// screen.
class Separacao : public apoio::TelaDeMemoria {
protected:
    Separacao() : TelaDeMemoria(1, 1) {}
    void SetUp() override {
        TelaDeMemoria::SetUp();
        ComecaAPartida();
    }

    // Play as a first Play of the run starts it.
    void ComecaAPartida() { fase.Comeca(); }

    // One pass of play, with the change to the other screen the level makes itself.
    void Passo() { ASSERT_NE(fase.Passo(), Desfecho::Saiu); }
    int telaEmJogo() { return mapa.gettela(); }

    void Segura(int k1, int k2, int passes) {
        SoltaTeclasDeJogo();
        if (k1) key[k1] = -1;
        if (k2) key[k2] = -1;
        for (int i = 0; i < passes; ++i) Passo();
        SoltaTeclasDeJogo();
    }

    // What the level carries from pass to pass.
    struct Estado {
        Jogador a, b;
        int tela;
        short marY, marRV;
    };
    Estado Guarda() { return {j1, j2, telaEmJogo(), mapa.getmar().gety(), mapa.getmar().getRV()}; }
    void Restaura(const Estado& e) {
        fase.PoeNaTela(e.tela);
        j1 = e.a;
        j2 = e.b;
        mapa.getmar().sety(e.marY);
        mapa.getmar().setRV(e.marRV);
    }

    static bool Parados(const Estado& e, const Jogador& a, const Jogador& b, int tela) {
        auto Igual = [](const Jogador& p, const Jogador& q) {
            return p.getx() == q.getx() && p.gety() == q.gety() && p.getsx() == q.getsx() &&
                   p.getsy() == q.getsy() && p.getdirecao() == q.getdirecao();
        };
        return e.tela == tela && Igual(e.a, a) && Igual(e.b, b);
    }

    // The passes after which the first pair of keys that parts the two (one per player, held
    // together, tried in a fixed order) has done it; -1 when none does within the bound. Leaves
    // the level and the keys as they were.
    int PassesParaSeparar() {
        const Estado inicio = Guarda();
        int achado = -1;
        for (int par = 0; par < 16 && achado < 0; ++par) {
            // The four pairs that steer the two apart first, then every other pair.
            const int k1 = TECLAS1[par % 4], k2 = TECLAS2[(par % 4 + par / 4) % 4];
            Restaura(inicio);
            key[k1] = key[k2] = -1;
            for (int n = 1; n <= PASSES_PARA_SEPARAR; ++n) {
                const Estado antes = Guarda();
                Passo();
                ++passesDeProva;
                if (!Tocam(j1, j2)) {
                    achado = n;
                    break;
                }
                // Nothing moved: the same keys keep it so for good.
                if (Parados(antes, j1, j2, telaEmJogo())) break;
            }
            key[k1] = key[k2] = 0;
        }
        Restaura(inicio);
        return achado;
    }

    apoio::Fase fase{1, 1, apoio::Fase::DeUmPixel()};
    Jogador& j1 = fase.getjogador1();
    Jogador& j2 = fase.getjogador2();
    Mapa1& mapa = fase.getmapa();
    long passesDeProva = 0;  // passes played to find a parting pair
};

TEST_F(Separacao, ViraParaDentroDoOutro) {
    // Player two turns and lies at (345, 306); player one taps right, down, left, down, one pass
    // each, and its first turn carries it into player two's width. Kept flags once left both
    // blocked every way from here.
    Segura(0, KEY_A, 105);
    EXPECT_EQ(j2.getx(), 345);
    EXPECT_EQ(j2.gety(), 306);
    for (int k : {KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_DOWN}) Segura(k, 0, 1);
    ASSERT_TRUE(Tocam(j1, j2));
    EXPECT_GT(PassesParaSeparar(), 0);
    // Each steering away from the other, as a person would: they part, and both moved.
    const short x1 = j1.getx(), x2 = j2.getx();
    Segura(KEY_LEFT, KEY_D, 200);
    EXPECT_FALSE(Tocam(j1, j2));
    EXPECT_LT(j1.getx(), x1);
    EXPECT_GT(j2.getx(), x2);
}

TEST_F(Separacao, LadoALadoDaTela2ParaATela1) {
    // Both lying low on screen 2 at the same x cross to screen 1 together, which puts both at
    // (750, 440), past its bottom bound; then both hold Left.
    Segura(KEY_RIGHT, KEY_D, 1);  // both turn to lie
    mapa.Entra(2);
    j1.setx(Fase::VOLTA_PARA_TELA1);
    j1.sety(470);
    j2.setx(Fase::VOLTA_PARA_TELA1);
    j2.sety(450);
    Passo();
    ASSERT_EQ(telaEmJogo(), 1);
    for (Jogador* j : {&j1, &j2}) {
        EXPECT_EQ(j->getx(), Fase::ENTRADA_TELA1_X);
        EXPECT_EQ(j->gety(), 440);
    }
    key[KEY_LEFT] = key[KEY_A] = -1;
    // One upon the other, level both ways: neither blocks the other, and held on, both sail
    // left together to the left bound, where they used to freeze.
    for (int i = 0; i < 800; ++i) Passo();
    SoltaTeclasDeJogo();
    for (Jogador* j : {&j1, &j2}) {
        EXPECT_EQ(j->getx(), Fase::CAMPO_TELA1.esquerda - 1);
        EXPECT_EQ(j->gety(), 440);
    }
    ASSERT_TRUE(Tocam(j1, j2));
    // One key each still parts them.
    EXPECT_GT(PassesParaSeparar(), 0);
}

// Random play, as two people might play it: each holds a key, or none, for a while, now and then
// both sail the same way for long, across the screen changes.
TEST_F(Separacao, DeTodoLugarQueAPartidaAlcancaUmParDeTeclasSepara) {
    constexpr std::uint32_t SEMENTES[] = {1, 2, 3, 4, 5, 6, 7, 8};
    constexpr long PASSES_POR_SEMENTE = 250000;
    long passes = 0, emContato = 0, passesTela2 = 0, trocas = 0, piorCaso = 0;
    for (std::uint32_t semente : SEMENTES) {
        SCOPED_TRACE(::testing::Message() << "seed " << semente);
        std::mt19937 sorte(semente);
        ComecaAPartida();
        auto Sorteia = [&](int n) { return static_cast<int>(sorte() % n); };
        for (long feitos = 0; feitos < PASSES_POR_SEMENTE;) {
            int k1 = 0, k2 = 0, duracao;
            if (Sorteia(8) == 0) {  // a long crossing, both the same way
                const bool direita = Sorteia(2) == 0;
                k1 = direita ? KEY_RIGHT : KEY_LEFT;
                k2 = direita ? KEY_D : KEY_A;
                duracao = 200 + Sorteia(900);
            } else {
                const int i1 = Sorteia(5), i2 = Sorteia(5);
                k1 = i1 < 4 ? TECLAS1[i1] : 0;
                k2 = i2 < 4 ? TECLAS2[(i2 + 1) % 4] : 0;
                duracao = 1 + Sorteia(Sorteia(4) == 0 ? 300 : 40);
            }
            SoltaTeclasDeJogo();
            if (k1) key[k1] = -1;
            if (k2) key[k2] = -1;
            for (int i = 0; i < duracao && feitos < PASSES_POR_SEMENTE; ++i, ++feitos) {
                const int antes = telaEmJogo();
                Passo();
                ++passes;
                trocas += telaEmJogo() != antes;
                if (telaEmJogo() == 2) ++passesTela2;
                if (!Tocam(j1, j2)) continue;
                ++emContato;
                const int n = PassesParaSeparar();
                if (n < 0) {
                    FAIL() << "no pair of keys parts them: player one at (" << j1.getx() << ", "
                           << j1.gety() << ") " << j1.getl() << "x" << j1.geth()
                           << ", player two at (" << j2.getx() << ", " << j2.gety() << ") "
                           << j2.getl() << "x" << j2.geth() << ", screen " << telaEmJogo();
                }
                piorCaso = std::max<long>(piorCaso, n);
            }
        }
    }
    SoltaTeclasDeJogo();
    std::cout << "[ figures  ] " << passes << " passes of play (and " << passesDeProva
              << " more trying key pairs), " << passesTela2 << " on screen 2, " << trocas
              << " screen changes, " << emContato << " in contact; the slowest parting took "
              << piorCaso << " passes\n";
    EXPECT_GT(passesTela2, passes / 10) << "screen 2 played too little";
    EXPECT_GT(trocas, 50);
    EXPECT_GT(emContato, passes / 50) << "too little contact to prove anything";
}

}  // namespace

namespace {

// One pass of play for the two players alone, in the level's order: both collision tests against
// the bounds of the screen in play, then both moves.
void PassoDosDois(Jogador& a, Jogador& b, const Campo& k) {
    a.testecolisao(&b, k.esquerda, k.direita, k.cima, k.baixo);
    b.testecolisao(&a, k.esquerda, k.direita, k.cima, k.baixo);
    apoio::Move(a);
    apoio::Move(b);
}

// The keys two people press to steer apart on one axis by what they see: each away from the
// other's centre (at equal centres player one takes the left or the top).
struct ParDeTeclas {
    int k1, k2;
};
ParDeTeclas SeparaPelosCentros(const Jogador& a, const Jogador& b, bool horizontal) {
    const int meioA = horizontal ? 2 * a.getx() + a.getl() : 2 * a.gety() + a.geth();
    const int meioB = horizontal ? 2 * b.getx() + b.getl() : 2 * b.gety() + b.geth();
    const bool aAntes = meioA <= meioB;
    if (horizontal) return aAntes ? ParDeTeclas{KEY_LEFT, KEY_D} : ParDeTeclas{KEY_RIGHT, KEY_A};
    return aAntes ? ParDeTeclas{KEY_UP, KEY_S} : ParDeTeclas{KEY_DOWN, KEY_W};
}

// Passes until the two no longer touch, from copies of the two, both steering apart by the
// centres on one axis as they see them in each pass: a boat that turns to go away shifts its
// centre 56 px, and may then be on the other side. -1 when they still touch after the limit.
int PassesPelosCentros(const Jogador& a0, const Jogador& b0, const Campo& k, bool horizontal,
                       int limite) {
    Jogador a = a0, b = b0;
    int n = 1;
    for (; n <= limite; ++n) {
        const ParDeTeclas par = SeparaPelosCentros(a, b, horizontal);
        SoltaTeclasDeJogo();
        key[par.k1] = key[par.k2] = -1;
        PassoDosDois(a, b, k);
        if (!Tocam(a, b)) break;
    }
    SoltaTeclasDeJogo();
    return n <= limite ? n : -1;
}

// Seeded random games on the players alone, each on one screen's bounds: at every pass the two
// touch (from its first pass of contact, then one pass in eight), both ways of steering apart by
// the centres (across, and up and down) part them.
TEST(SeparacaoPelosCentros, CadaContatoSeDesfazComAsTeclasQueAfastamOsCentros) {
    // Measured over these seeds: 179 passes at worst, the widest overlap (two lying boats) closed
    // by one boat alone while the other waits at a wall.
    constexpr int LIMITE = 400;
    constexpr int JOGOS = 400;
    constexpr long PASSES_POR_JOGO = 10000;
    long passes = 0, emContato = 0, contatos = 0, provados = 0;
    int piorCaso = 0, passesNoContato = 0;
    for (int jogo = 0; jogo < JOGOS; ++jogo) {
        std::mt19937 sorte(static_cast<std::uint32_t>(jogo + 1));
        auto Sorteia = [&](int n) { return static_cast<int>(sorte() % n); };
        const bool tela2 = jogo % 2 == 1;
        const Campo k = tela2 ? Fase::CAMPO_TELA2 : Fase::CAMPO_TELA1;
        Jogador a(1), b(2);
        passesNoContato = 0;
        a.Posicionar(Inicio::JOGADOR1);
        b.Posicionar(Inicio::JOGADOR2);
        for (long feitos = 0; feitos < PASSES_POR_JOGO;) {
            int k1 = 0, k2 = 0, duracao;
            if (Sorteia(8) == 0) {  // both the same way for long, into a wall
                const int i = Sorteia(4);
                k1 = TECLAS1[i];
                k2 = (k1 == KEY_LEFT)    ? KEY_A
                     : (k1 == KEY_RIGHT) ? KEY_D
                     : (k1 == KEY_UP)    ? KEY_W
                                         : KEY_S;
                duracao = 100 + Sorteia(600);
            } else {
                const int i1 = Sorteia(5), i2 = Sorteia(5);
                k1 = i1 < 4 ? TECLAS1[i1] : 0;
                k2 = i2 < 4 ? TECLAS2[i2] : 0;
                duracao = 1 + Sorteia(Sorteia(4) == 0 ? 200 : 30);
            }
            for (int i = 0; i < duracao && feitos < PASSES_POR_JOGO; ++i, ++feitos) {
                SoltaTeclasDeJogo();
                if (k1) key[k1] = -1;
                if (k2) key[k2] = -1;
                PassoDosDois(a, b, k);
                ++passes;
                if (!Tocam(a, b)) {
                    passesNoContato = 0;
                    continue;
                }
                ++emContato;
                // Every contact from its first pass, then a pass in eight while it lasts.
                if (passesNoContato++ % 8 != 0) continue;
                ++contatos;
                for (bool horizontal : {true, false}) {
                    const int n = PassesPelosCentros(a, b, k, horizontal, LIMITE);
                    ++provados;
                    if (n < 0) {
                        SoltaTeclasDeJogo();
                        FAIL() << "steering apart " << (horizontal ? "across" : "up and down")
                               << " by the centres does not part them: player one at (" << a.getx()
                               << ", " << a.gety() << ") " << a.getl() << "x" << a.geth()
                               << ", player two at (" << b.getx() << ", " << b.gety() << ") "
                               << b.getl() << "x" << b.geth() << ", screen " << (tela2 ? 2 : 1)
                               << ", game " << jogo;
                    }
                    piorCaso = std::max(piorCaso, n);
                }
            }
        }
    }
    SoltaTeclasDeJogo();
    std::cout << "[ figures  ] " << passes << " passes of play, " << emContato
              << " in contact, steered apart both ways from " << contatos << " of them ("
              << provados << " tries); the slowest parting took " << piorCaso << " passes\n";
    EXPECT_GT(emContato, passes / 20) << "too little contact to prove anything";
}

}  // namespace
