// The pauses, the main guard against a key acting twice within a screen: 200 ms at each root menu
// visit and each Up, Down, Left or Right step, 100 ms after the credits, and none anywhere else
// (before the credits, around the exit question, at play). The game pauses in one place, which
// counts what it paused; without the library's timer (as here) the pause itself returns at once.
#include "apoio.h"
#include "fase.h"

#include <functional>

#include "jogo/Executor.h"

using namespace maraberto;

namespace {

using Tempo = apoio::RelogioDeTeste::Pausas;

// The level is built in the member initialiser, after the base class's constructor has run, so
// every bitmap made in Imagens comes after the memory screen's constructor.
class Pausas : public apoio::TelaDeMemoria {
protected:
    static apoio::Fase::Imagens Imagens() {
        apoio::Fase::Imagens im;
        im.mar = create_bitmap(8, 8);
        im.barreira = create_bitmap(8, 8);
        // Only player one's sheet has full size, 703 by 359; the other five pictures set here are
        // 8 by 8.
        im.folha1 = apoio::Solida(703, 359, {250, 250, 0});
        im.fundoraiz = create_bitmap(8, 8);
        im.fundocreditos = create_bitmap(8, 8);
        im.fundosair = create_bitmap(8, 8);
        return im;
    }
    apoio::Fase fase{8, 8, Imagens()};
};

// Nothing here releases the keys: they stay down through every pass of a case, until the loop's
// reset before the next one.
void Segura(std::initializer_list<int> teclas) {
    for (int k : teclas) key[k] = -1;
}

TEST_F(Pausas, DuzentosEmCadaVisitaECadaSetaCemAposOsCreditosENenhumaMais) {
    Menu& menu = fase.getmenu();
    ConfirmacaoSaida& pergunta = menu.getconfirmacao();
    Mapa1& mapa = fase.getmapa();
    Executor& executor = fase.getexecutor();
    apoio::RelogioDeTeste& relogio = fase.getrelogio();
    int opcao = 1, escolha = 2;
    // A pass of the root menu, with the credits' passes until they hand back when it opens them.
    auto PassoRaiz = [&](int& o) {
        menu.setopcao(o);
        Desfecho d = apoio::Passa(executor, menu);
        while (d == Desfecho::Fica && executor.gettopo() != &menu) d = executor.Passar();
        o = menu.getopcao();
        return d;
    };
    auto PassoSair = [&](int& e) {
        pergunta.setopcao(e);
        apoio::Passa(executor, pergunta);
        e = pergunta.getopcao();
    };
    struct Caso {
        const char* nome;
        std::function<void()> faz;
        Tempo esperado;
    };
    const Caso casos[] = {
        {"a root menu visit begins", [&] { executor.Comecar(menu); }, {1, 200}},
        {"Up in the root menu",
         [&] {
             Segura({KEY_UP});
             PassoRaiz(opcao);
         },
         {1, 200}},
        {"Down in the root menu",
         [&] {
             Segura({KEY_DOWN});
             PassoRaiz(opcao);
         },
         {1, 200}},
        {"Down held for three passes: a pause before each step",
         [&] {
             Segura({KEY_DOWN});
             for (int i = 0; i < 3; ++i) PassoRaiz(opcao);
         },
         {3, 600}},
        {"Left in the exit question",
         [&] {
             Segura({KEY_LEFT});
             PassoSair(escolha);
         },
         {1, 200}},
        {"Right in the exit question",
         [&] {
             Segura({KEY_RIGHT});
             PassoSair(escolha);
         },
         {1, 200}},
        {"the credits opened by Enter and closed by BACK: none before, 100 ms after",
         [&] {
             Segura({KEY_ENTER});
             mouse_x = 400;  // on BACK, clicked once the credits show
             mouse_y = 550;
             apoio::ClicaComNoTopo(relogio, executor, menu.getcreditos());
             opcao = 2;
             PassoRaiz(opcao);
         },
         {1, 100}},
        {"a root menu pass with nothing pressed", [&] { PassoRaiz(opcao = 1); }, {0, 0}},
        {"play chosen in the root menu",
         [&] {
             Segura({KEY_ENTER});
             EXPECT_EQ(PassoRaiz(opcao = 1), Desfecho::Jogar);
         },
         {0, 0}},
        {"passes of play on both screens, and the crossing",
         [&] {
             fase.Comeca();
             for (int i = 0; i < 3; ++i) fase.Passo();
             fase.getjogador1().setx(Fase::PASSA_PARA_TELA2);
             fase.getjogador2().setx(Fase::PASSA_PARA_TELA2);
             EXPECT_EQ(fase.Passo(), Desfecho::Fica);
             EXPECT_EQ(mapa.gettela(), 2);
             fase.Passo();
         },
         {0, 0}},
        {"the exit question opened by Esc and answered no at once",
         [&] {
             fase.Comeca();
             Segura({KEY_ESC, KEY_ENTER});
             EXPECT_EQ(fase.Passo(), Desfecho::Fica);
         },
         {0, 0}},
        {"the exit question answered yes by a click",
         [&] {
             fase.Comeca();
             Segura({KEY_ESC});
             mouse_x = 150;  // on yes, clicked once the question shows
             mouse_y = 480;
             apoio::ClicaComNoTopo(relogio, executor, menu.getconfirmacao());
             EXPECT_EQ(fase.Passo(), Desfecho::Saiu);
         },
         {0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        menu.Inicializar();
        executor.getentrada().SoltaTodas();
        relogio.antesDoPasso = nullptr;
        const Tempo antes = relogio.pausas;
        c.faz();
        const Tempo depois = relogio.pausas;
        EXPECT_EQ(depois.vezes - antes.vezes, c.esperado.vezes);
        EXPECT_EQ(depois.ms - antes.ms, c.esperado.ms);
    }
}

}  // namespace
