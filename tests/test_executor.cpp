// The runner and its clock: the steps play missed are made up before the next drawn pass, at
// most 0.1 s of them, and never in the menus; a step that changes the screen or would open the
// exit question ends the catching up.
#include "apoio.h"
#include "fase.h"

#include "jogo/Executor.h"

using namespace maraberto;

namespace {

class ExecutorRelogio : public apoio::TelaDeMemoria {
protected:
    ExecutorRelogio() : TelaDeMemoria(1, 1) {}
    void SetUp() override {
        TelaDeMemoria::SetUp();
        fase.Comeca();
    }
    // The steps taken: the sea counts one on each.
    int Passos() { return fase.getmapa().getmar().getRV(); }
    // One pass of play after which the clock says `devidos` ticks are due, what `antes` does run
    // as the pass is shown; the steps it took, drawn and missed.
    int UmPasso(int devidos, std::function<void()> antes = nullptr) {
        apoio::RelogioDeTeste& r = fase.getrelogio();
        r.devidos = devidos;
        r.antesDoPasso = [antes](long) {
            if (antes) antes();
        };
        const int inicio = Passos();
        const long esperas = r.esperas;
        EXPECT_NE(fase.Passo(), Desfecho::Saiu);
        EXPECT_EQ(r.esperas - esperas, 1) << "one pass shown";
        r.antesDoPasso = nullptr;
        return Passos() - inicio;
    }

    apoio::Fase fase{1, 1, apoio::Fase::DeUmPixel()};
};

TEST_F(ExecutorRelogio, KTiquesDevidosFazemKPassosEUmSoMostrado) {
    const struct { int devidos, passos; } casos[] = {{1, 1}, {2, 2}, {5, 5}, {13, 13}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.devidos);
        EXPECT_EQ(UmPasso(c.devidos), c.passos);
    }
}

TEST_F(ExecutorRelogio, OsPassosPerdidosSaoOsMesmosDeUmPassoDesenhado) {
    // The same rules in the same order: a missed step moves the players as a drawn pass does.
    key[KEY_RIGHT] = key[KEY_S] = -1;
    const short x1 = fase.getjogador1().getx(), y2 = fase.getjogador2().gety();
    EXPECT_EQ(UmPasso(4), 4);
    EXPECT_GT(fase.getjogador1().getx(), x1);
    const short depoisDeQuatro = fase.getjogador2().gety();
    EXPECT_EQ(UmPasso(1), 1);
    EXPECT_EQ(fase.getjogador2().gety() - depoisDeQuatro, 1) << "one step, one pixel";
    EXPECT_EQ(depoisDeQuatro - y2, 4) << "four steps, four pixels";
}

TEST_F(ExecutorRelogio, UmaTravessiaOuUmEscTerminamARecuperacao) {
    Jogador& j1 = fase.getjogador1();
    Jogador& j2 = fase.getjogador2();
    // Both past the crossing as the pass is shown: the first missed step crosses, and the
    // rest wait for the next drawn pass on the other screen.
    EXPECT_EQ(UmPasso(6,
                      [&] {
                          j1.setx(Fase::PASSA_PARA_TELA2);
                          j2.setx(Fase::PASSA_PARA_TELA2);
                      }),
              2);
    EXPECT_EQ(fase.getmapa().gettela(), 2);
    // Esc pressed as the pass is shown: the missed step that reads it does not ask; the
    // question opens on the drawn pass that follows, answered no by the Enter held with it.
    EXPECT_EQ(UmPasso(6, [] { key[KEY_ESC] = key[KEY_ENTER] = -1; }), 2);
    apoio::RelogioDeTeste& r = fase.getrelogio();
    const long esperas = r.esperas;
    EXPECT_EQ(fase.Passo(), Desfecho::Fica);
    EXPECT_EQ(r.esperas - esperas, 1) << "the question answered at once, then play shown";
}

TEST_F(ExecutorRelogio, NosMenusNadaERecuperado) {
    Menu& menu = fase.getmenu();
    apoio::RelogioDeTeste& r = fase.getrelogio();
    const long pausas = r.pausas.vezes;
    fase.getexecutor().Comecar(menu);
    EXPECT_EQ(r.pausas.vezes - pausas, 1) << "the visit's pause";
    EXPECT_GE(r.recomecos, 1) << "after which the clock starts again";
    // Down held: a menu pass moves the choice once whatever the ticks due.
    key[KEY_DOWN] = -1;
    r.devidos = 8;
    menu.setopcao(1);
    EXPECT_EQ(apoio::Passa(fase.getexecutor(), menu), Desfecho::Fica);
    EXPECT_EQ(menu.getopcao(), 2);
    EXPECT_EQ(apoio::Passa(fase.getexecutor(), menu), Desfecho::Fica);
    EXPECT_EQ(menu.getopcao(), 3) << "one pass a tick: the late ticks were not made up";
}

}  // namespace
