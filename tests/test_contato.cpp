// The contact rule of the two boats: from every contact of thousands of seeded random games, some
// held pair of opposite keys parts them, the pair that steers apart by the centres as the contact
// began parts them, and steering by the centres pass by pass parts them; where the centres are
// level on an axis, neither boat is blocked either way along it.
#include "apoio.h"
#include "contato.h"

#include <iostream>

#include "jogo/Constantes.h"
#include "jogo/Jogador.h"

using namespace maraberto;

namespace {

TEST(Contato, DeCadaContatoDeJogosAoAcasoOsDoisSeSeparam) {
    // Short games, many of them: the long run is bench/contato.cpp.
    constexpr int JOGOS = 5000;
    constexpr long PASSES_POR_JOGO = 1200;
    const contato::Figuras f = contato::Joga(1, JOGOS, PASSES_POR_JOGO);
    std::cout << "[ figures  ] " << f.jogos << " games, " << f.passes << " passes, " << f.contatos
              << " contacts, " << f.emContato << " passes in contact, " << f.provados
              << " of them tried; slowest partings: " << f.piorArmadilha << " (best pair), "
              << f.piorInicio << " (the first pass's pair), " << f.piorReajuste
              << " (re-steering) passes\n";
    EXPECT_EQ(f.armadilhas, 0) << f.primeiraFalha;
    EXPECT_EQ(f.falhasDoInicio, 0) << f.primeiraFalha;
    EXPECT_EQ(f.falhasDoReajuste, 0) << f.primeiraFalha;
    EXPECT_GT(f.contatos, JOGOS) << "too little contact to prove anything";
}

struct Caixa {
    short x, y;
    Quadro q;
};
constexpr Quadro EM_PE = Quadros::BAIXO, DEITADO = Quadros::DIREITA;

struct CasoNivelado {
    const char* nome;
    Caixa um, dois;
    bool horizontal;  // the level axis: across, or up and down
};

// Two boats in contact with level centres on one axis: each of them moves both ways along it.
TEST(Contato, NoEixoEmQueOsCentrosSeNivelamNenhumEBloqueado) {
    const CasoNivelado casos[] = {
        {"side by side, upright, at the same y", {250, 250, EM_PE}, {315, 250, EM_PE}, false},
        {"side by side, lying, at the same y", {200, 300, DEITADO}, {377, 300, DEITADO}, false},
        // The lying boat's centre 32 px below its top, the upright one's 88: 150 + 88 - 32.
        {"lying beside upright at its centre", {200, 206, DEITADO}, {377, 150, EM_PE}, false},
        {"upright beside lying at its centre", {312, 150, EM_PE}, {377, 206, DEITADO}, false},
        {"stacked, upright, at the same x", {300, 100, EM_PE}, {300, 277, EM_PE}, true},
        // Centres across: 300 + 88 and 356 + 32.
        {"upright across lying at its centre", {356, 100, EM_PE}, {300, 277, DEITADO}, true},
        {"one on the other, the same place", {300, 250, EM_PE}, {300, 250, EM_PE}, true},
        {"one on the other, the same place, up and down",
         {300, 250, EM_PE},
         {300, 250, EM_PE},
         false},
    };
    const Campo k = Fase::CAMPO_TELA1;
    for (const CasoNivelado& c : casos) {
        for (int quem = 1; quem <= 2; ++quem) {
            for (int sentido : {-1, 1}) {
                SCOPED_TRACE(::testing::Message()
                             << c.nome << ", player " << quem
                             << (c.horizontal ? (sentido < 0 ? " left" : " right")
                                              : (sentido < 0 ? " up" : " down")));
                Jogador a(1), b(2);
                for (auto [j, cx] : {std::pair<Jogador*, Caixa>{&a, c.um}, {&b, c.dois}}) {
                    j->Posicionar(Inicio::JOGADOR1);
                    j->setx(cx.x);
                    j->sety(cx.y);
                    j->setsx(cx.q.sx);
                    j->setsy(cx.q.sy);
                    j->setl(cx.q.l);
                    j->seth(cx.q.h);
                    j->setdirecao(cx.q.l > cx.q.h ? Quadros::HORIZONTAL : Quadros::VERTICAL);
                }
                ASSERT_TRUE(contato::Tocam(a, b));
                const int comando = c.horizontal
                                        ? (sentido < 0 ? contato::ESQUERDA : contato::DIREITA)
                                        : (sentido < 0 ? contato::CIMA : contato::BAIXO);
                Jogador& movido = quem == 1 ? a : b;
                const short antes = c.horizontal ? movido.getx() : movido.gety();
                contato::Passo(a, b, k,
                               quem == 1 ? contato::Par{comando, -1} : contato::Par{-1, comando});
                // A turn keeps the left edge or the top, so the step shows on it either way.
                const short depois = c.horizontal ? movido.getx() : movido.gety();
                EXPECT_EQ(depois - antes, sentido);
            }
        }
    }
}

}  // namespace
