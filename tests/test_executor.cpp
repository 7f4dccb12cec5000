// The runner and its clock: the steps play missed are made up with the pass's one reading of the
// input before its picture, at most 0.1 s of them, and never in the menus; a step that changes
// the screen or opens the exit question is the pass's last, and is drawn.
#include "apoio.h"
#include "fase.h"

#include "jogo/Executor.h"
#include "plataforma/Toques.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

class ExecutorRelogio : public apoio::TelaDeMemoria {
protected:
    ExecutorRelogio() : TelaDeMemoria(1, 1) {}
    void SetUp() override {
        TelaDeMemoria::SetUp();
        fase.Comeca();
    }
    // The steps taken: the sea counts one on each.
    int Passos() { return fase.getmapa().getmar().getRV(); }
    // One pass of play whose wait finds `devidos` ticks due, `antes` run as it waits (while the
    // last pass is shown); the steps it took.
    int UmPasso(int devidos, std::function<void()> antes = nullptr) {
        apoio::RelogioDeTeste& r = fase.getrelogio();
        r.devidos = devidos;
        r.antesDoPasso = [antes](long) {
            if (antes) antes();
        };
        const int inicio = Passos();
        const long esperas = r.esperas;
        EXPECT_EQ(apoio::Passa(fase.getexecutor(), fase.getmapa()), Desfecho::Fica);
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

TEST_F(ExecutorRelogio, UmToqueNumPassoAtrasadoAgeNumPassoSo) {
    // Right pressed and released as the pass waits: one step of the four (the turn and a pixel),
    // where a held key takes all four.
    const short x = fase.getjogador1().getx(), y = fase.getjogador1().gety();
    EXPECT_EQ(UmPasso(4,
                      [] {
                          Toques::Tecla(KEY_RIGHT);
                          Toques::Tecla(KEY_RIGHT | 0x80);
                      }),
              4);
    EXPECT_EQ(fase.getjogador1().getx(), x + 1);
    EXPECT_EQ(fase.getjogador1().gety(), y + 56);  // the turn keeps the centre
    key[KEY_RIGHT] = -1;
    EXPECT_EQ(UmPasso(4), 4);
    EXPECT_EQ(fase.getjogador1().getx(), x + 5);
    key[KEY_RIGHT] = 0;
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
    const TelaDoJogo* pergunta = &fase.getmenu().getconfirmacao();
    // Both past the crossing as the pass waits: its first step crosses, and the rest are not
    // made up on the other screen.
    EXPECT_EQ(UmPasso(6,
                      [&] {
                          j1.setx(Fase::PASSA_PARA_TELA2);
                          j2.setx(Fase::PASSA_PARA_TELA2);
                      }),
              1);
    EXPECT_EQ(fase.getmapa().gettela(), 2);
    // Esc pressed as the pass waits: the step that reads it opens the question, which the
    // Enter held with it answers no on its own first pass.
    EXPECT_EQ(UmPasso(6, [] { key[KEY_ESC] = key[KEY_ENTER] = -1; }), 1);
    EXPECT_EQ(fase.getexecutor().gettopo(), pergunta);
    EXPECT_EQ(UmPasso(6), 0) << "the question's pass: play stands still";
    EXPECT_EQ(fase.getexecutor().gettopo(), &fase.getmapa());
}

TEST_F(ExecutorRelogio, OEscAbreAPerguntaNoPassoQueOLeENaTelaOndeFoiLido) {
    Jogador& j1 = fase.getjogador1();
    Jogador& j2 = fase.getjogador2();
    const TelaDoJogo* pergunta = &fase.getmenu().getconfirmacao();
    struct Caso {
        const char* nome;
        short x;  // both players' x, apart in height, steering right
        short xNaPergunta;
    };
    const Caso casos[] = {
        {"3 ticks due, Esc down as the pass before is shown", 300, 302},
        {"both one step from the crossing as Esc is read", Fase::PASSA_PARA_TELA2 - 3,
         Fase::PASSA_PARA_TELA2 - 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        fase.Comeca();
        j1.setx(c.x);
        j2.setx(c.x);
        j2.sety(Inicio::JOGADOR1.y + 200);
        Cenario& mar = fase.getmapa().getmar();
        mar.sety(Mar::Y_INICIAL);
        mar.setRV(0);
        key[KEY_RIGHT] = key[KEY_D] = -1;
        EXPECT_EQ(UmPasso(1), 1);
        EXPECT_EQ(UmPasso(3, [] { key[KEY_ESC] = -1; }), 1) << "no step made up past it";
        EXPECT_EQ(fase.getexecutor().gettopo(), pergunta);
        EXPECT_EQ(fase.getmapa().gettela(), 1) << "over the screen where it was read";
        EXPECT_EQ(j1.getx(), c.xNaPergunta);
        EXPECT_EQ(mar.gety(), Mar::Y_INICIAL + 2);
        // No: play goes on from there, on that screen, and crosses on its next step.
        key[KEY_ESC] = 0;
        key[KEY_ENTER] = -1;
        EXPECT_EQ(UmPasso(1), 0);
        EXPECT_EQ(fase.getexecutor().gettopo(), &fase.getmapa());
        key[KEY_ENTER] = 0;
        EXPECT_EQ(UmPasso(1), 1);
        EXPECT_EQ(fase.getmapa().gettela(), c.x + 3 >= Fase::PASSA_PARA_TELA2 ? 2 : 1);
    }
}

// Each row of the sea its own colour, so that a pixel of a picture tells where the sea stood.
Cor CorDaLinha(int linha) {
    return {linha & 255, linha >> 8, 77};
}

using ExecutorTravessia = apoio::TelaDeMemoria;

TEST_F(ExecutorTravessia, NaRecuperacaoMostraOQuadroDaTravessiaSobOPrimeiroDaOutraTela) {
    apoio::Fase::Imagens im;
    im.mar = create_bitmap(800, 1800);
    for (int linha = 0; linha < 1800; ++linha)
        hline(im.mar, 0, linha, 799, apoio::Codigo(CorDaLinha(linha)));
    constexpr int LINHA_ROSA = 1300;
    putpixel(im.mar, 400, LINHA_ROSA, makecol(255, 0, 255));
    im.barreira = apoio::Solida(800, 600, apoio::ROSA);
    im.folha1 = apoio::Solida(703, 359, {200, 0, 0});
    {
        apoio::Fase fase(800, 600, im);
        fase.Comeca();
        Jogador& j1 = fase.getjogador1();
        Jogador& j2 = fase.getjogador2();
        j1.setx(Fase::PASSA_PARA_TELA2 - 3);
        j2.setx(Fase::PASSA_PARA_TELA2 - 3);
        j2.sety(Inicio::JOGADOR1.y + 200);
        Cenario& mar = fase.getmapa().getmar();
        mar.sety(Mar::Y_INICIAL);
        mar.setRV(0);  // the sea steps on each of the next seven steps
        key[KEY_RIGHT] = key[KEY_D] = -1;
        fase.getrelogio().devidos = 6;
        EXPECT_EQ(fase.Passo(), Desfecho::Fica);
        EXPECT_EQ(fase.getmapa().gettela(), 2);
        EXPECT_EQ(mar.getRV(), 3) << "three steps, the third crossing; no more made up";
        // Screen 2's first picture, its sea one row on from the crossing's frame: through the
        // sea's pink pixel shows the frame the crossing step began from, not an older one.
        const int linhaNaTela = LINHA_ROSA + mar.gety();
        EXPECT_EQ(CorEm(screen, 400, linhaNaTela), CorDaLinha(LINHA_ROSA + 1));
    }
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
