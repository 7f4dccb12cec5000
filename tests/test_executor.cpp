// The runner and its clock: the steps play missed are made up with the pass's one reading of the
// input before its picture, at most 0.1 s of them, and never in the menus; a step that changes
// the screen or opens the exit question is the pass's last, and is drawn.
#include "apoio.h"
#include "fase.h"

#include <cstring>
#include <random>

#include "jogo/Executor.h"
#include "plataforma/Apresentacao.h"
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
                          apoio::SemTela().gettoques().Tecla(KEY_RIGHT);
                          apoio::SemTela().gettoques().Tecla(KEY_RIGHT | 0x80);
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

// A menu nothing changes but news waits without a deadline; a held arrow, whose step pauses and
// acts again, stays on the grid, and so does play.
TEST_F(ExecutorRelogio, UmMenuParadoEsperaANoticiaEUmaSetaSeguraNao) {
    Menu& menu = fase.getmenu();
    apoio::RelogioDeTeste& r = fase.getrelogio();
    Executor& e = fase.getexecutor();
    e.Comecar(menu);
    const struct {
        bool baixo;
        int lote;
        const char* porque;
    } passes[] = {
        {false, 1, "the first pass after the screen began"},
        {false, Relogio::SEM_PRAZO, "nothing held: until news"},
        {true, Relogio::SEM_PRAZO, "the news of Down is this pass's"},
        {true, 1, "Down held: its step paused and acts again"},
        {false, 1, "the last step paused"},
        {false, Relogio::SEM_PRAZO, "let go: until news again"},
    };
    for (const auto& p : passes) {
        SCOPED_TRACE(p.porque);
        key[KEY_DOWN] = p.baixo ? -1 : 0;
        EXPECT_EQ(apoio::Passa(e, menu), Desfecho::Fica);
        EXPECT_EQ(r.getlote(), p.lote);
    }
    key[KEY_DOWN] = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(apoio::Passa(e, fase.getmapa()), Desfecho::Fica);
    EXPECT_EQ(r.getlote(), 1) << "play keeps the grid";
}

}  // namespace

namespace {

// The window when only the runner's changes are sent to it, with no compare: after every shown
// pass of a whole route (the root menu, the credits, play steering at random across both screens
// with missed steps made up, the question answered no and yes, the exit) it is the back buffer,
// pixel for pixel, at 16 and 32 bits; with the changes copied into the library's picture, and
// with the buffer drawn in that picture and only the parts each present sends taken from it.
struct Caminho {
    int profundidade;
    bool naJanela;  // the buffer drawn in the window's picture
};

class ExecutorSoOQueMudou : public ::testing::TestWithParam<Caminho> {};

// A sea whose rows repeat in runs, each run changing only part of the row, as real art does: a
// scroll changes some columns of some rows, and any left out shows.
BITMAP* MarEmFaixas(int w, int h) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, makecol(10, 60, 120));
    for (int y = 0; y < h; ++y) {
        const int faixa = y / 7;
        const int x0 = (faixa * 37) % 500;
        hline(b, x0, y, x0 + 40 + faixa % 200, makecol(faixa & 255, 90, (faixa * 3) & 255));
        if (faixa % 5 == 0) putpixel(b, 799 - faixa % 700, y, makecol(250, 250, faixa & 255));
    }
    return b;
}

BITMAP* FolhaColorida(Cor cor) {
    BITMAP* folha =
        apoio::Solida(Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA, apoio::ROSA);
    for (const Quadro& q : Quadros::TODOS)
        rectfill(folha, q.sx + 4, q.sy + 4, q.sx + 2 * q.l - 5, q.sy + 2 * q.h - 5,
                 apoio::Codigo(cor));
    return folha;
}

TEST_P(ExecutorSoOQueMudou, AJanelaEOBufferDepoisDeCadaPasso) {
    const int profundidade = GetParam().profundidade;
    const int antes = get_color_depth();
    set_color_depth(profundidade);
    BITMAP* anterior = screen;
    screen = create_bitmap(800, 600);
    clear_to_color(screen, makecol(1, 2, 3));
    // What the X server got: the parts each present sent, taken from the window's picture.
    BITMAP* janela = create_bitmap(800, 600);
    apoio::SoltaTudo();
    {
        apoio::Fase::Imagens im;
        im.mar = MarEmFaixas(800, 1800);
        // Walls on the left and at the top, with a gap in the top one: the sea shows in parts of
        // some rows only.
        im.barreira = apoio::Solida(800, 600, apoio::ROSA);
        rectfill(im.barreira, 0, 0, 89, 599, makecol(128, 128, 128));
        rectfill(im.barreira, 0, 0, 799, 59, makecol(128, 128, 128));
        rectfill(im.barreira, 300, 20, 420, 59, makecol(255, 0, 255));
        im.folha1 = FolhaColorida({200, 0, 0});
        im.folha2 = FolhaColorida({0, 0, 200});
        im.fundoraiz = apoio::Solida(800, 600, {200, 40, 40});
        im.fundocreditos = apoio::Solida(800, 600, {40, 200, 40});
        rectfill(im.fundocreditos, 300, 200, 400, 260, makecol(255, 0, 255));
        im.fundosair = apoio::Solida(800, 600, {40, 40, 200});
        rectfill(im.fundosair, 0, 250, 99, 349, makecol(255, 0, 255));
        // Only the game writes the window's picture, as in the game: no compare after a pass.
        Plataforma soOJogo(apoio::SemJanela(true));
        apoio::Fase fase(800, 600, im, soOJogo);
        Executor& e = fase.getexecutor();
        apoio::RelogioDeTeste& r = fase.getrelogio();
        BITMAP* buffer = fase.getbuffer();
        const bool naJanela = GetParam().naJanela;
        if (naJanela) {
            ASSERT_TRUE(soOJogo.Sobrepor(buffer));
        }
        blit(screen, janela, 0, 0, 0, 0, 800, 600);
        long envios = soOJogo.getapresentacao().getenvios();
        // The window: the library's picture when the parts are copied into it; when the buffer is
        // drawn in that picture, what the presents put of it.
        auto Recebe = [&]() {
            const long agora = soOJogo.getapresentacao().getenvios();
            ASSERT_LE(agora - envios, 1) << "more than one frame in a pass";
            if (naJanela && agora > envios) {
                const Mudancas& m = soOJogo.getapresentacao().getenviadas();
                for (int i = 0; i < m.getquantos(); ++i) {
                    const Retangulo& p = m.get(i);
                    blit(screen, janela, p.x, p.y, p.x, p.y, p.largura, p.altura);
                }
            }
            envios = agora;
        };
        BITMAP* mostrada = naJanela ? janela : screen;
        long passes = 0;
        // Play draws only what changed over its last picture: the buffer is still the whole
        // picture of its state, drawn anew over another colour.
        BITMAP* inteiro = create_bitmap(800, 600);
        bool jogando = false;  // the buffer holds play's picture after each pass
        auto Confere = [&](const char* onde) {
            Recebe();
            ASSERT_EQ(apoio::LinhaDiferente(mostrada, buffer), -1)
                << onde << ", pass " << passes << ": the first row that differs";
            if (!jogando) return;
            blit(buffer, inteiro, 0, 0, 0, 0, 800, 600);
            clear_to_color(buffer, makecol(250, 5, 250));
            Mudancas nada;
            fase.getmapa().Desenha(TelaDoJogo::Quando::Agora, nada);
            ASSERT_EQ(apoio::LinhaDiferente(inteiro, buffer), -1)
                << onde << ", pass " << passes << ": the first row not drawn as a whole picture";
        };
        // Holds the keys for n passes (none held: n passes with nothing pressed).
        auto Segura = [&](std::initializer_list<int> teclas, int n, const char* onde) {
            for (int i = 0; i < n; ++i) {
                apoio::SoltaTudo();
                for (int k : teclas) key[k] = -1;
                ++passes;
                const Desfecho d = e.Passar();
                if (d != Desfecho::Fica) {
                    Recebe();
                    return d;
                }
                Confere(onde);
                if (::testing::Test::HasFatalFailure()) return d;
            }
            return Desfecho::Fica;
        };
        e.Comecar(fase.getmenu());
        Confere("the root menu's first picture");
        Segura({}, 3, "the root menu");
        Segura({KEY_DOWN}, 1, "an arrow");
        Segura({}, 2, "the root menu");
        Segura({KEY_ENTER}, 1, "the credits opened");
        Segura({}, 3, "the credits");
        Segura({KEY_ESC}, 1, "the credits closed by Esc");
        Segura({}, 2, "the root menu again");
        Segura({KEY_UP}, 1, "an arrow");
        Segura({}, 2, "the root menu");
        ASSERT_EQ(Segura({KEY_ENTER}, 1, "play chosen"), Desfecho::Jogar);
        e.Terminar();
        e.Comecar(fase.getmapa());
        Confere("play's first picture");
        std::mt19937 sorte(7);
        const int teclas[8] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_W, KEY_S, KEY_A, KEY_D};
        auto AoAcaso = [&](int n) {
            for (int i = 0; i < n && !::testing::Test::HasFatalFailure(); i += 20) {
                r.devidos = 1 + static_cast<int>(sorte() % 3);
                Segura({teclas[sorte() % 4], teclas[4 + sorte() % 4]}, 20, "play at random");
            }
            r.devidos = 1;
        };
        jogando = true;
        AoAcaso(400);
        // Apart in height first, as two players would, so that neither stops the other.
        if (fase.getjogador1().gety() <= fase.getjogador2().gety())
            Segura({KEY_UP, KEY_S}, 300, "apart");
        else
            Segura({KEY_DOWN, KEY_W}, 300, "apart");
        Segura({KEY_RIGHT, KEY_D}, 1100, "to screen 2");
        EXPECT_EQ(fase.getmapa().gettela(), 2);
        AoAcaso(400);
        Segura({KEY_LEFT, KEY_A}, 900, "back to screen 1");
        EXPECT_EQ(fase.getmapa().gettela(), 1);
        AoAcaso(400);
        jogando = false;
        Segura({KEY_ESC, KEY_ENTER}, 2, "the question, answered no");
        Segura({}, 3, "play again");
        Segura({KEY_ESC}, 1, "the question");
        Segura({}, 2, "the question");
        Segura({KEY_LEFT}, 1, "yes chosen");
        ASSERT_EQ(Segura({KEY_ENTER}, 2, "yes"), Desfecho::Saiu);
        e.Terminar();
        e.Comecar(fase.getmenu());
        Confere("the root menu after yes");
        Segura({}, 3, "the root menu");
        EXPECT_EQ(Segura({KEY_ESC}, 1, "the exit"), Desfecho::Encerrar);
        soOJogo.Separar(buffer);
        destroy_bitmap(inteiro);
    }
    destroy_bitmap(janela);
    destroy_bitmap(screen);
    screen = anterior;
    set_color_depth(antes);
    apoio::SoltaTudo();
}

INSTANTIATE_TEST_SUITE_P(Profundidades, ExecutorSoOQueMudou,
                         ::testing::Values(Caminho{16, false}, Caminho{32, false},
                                           Caminho{16, true}, Caminho{32, true}),
                         [](const ::testing::TestParamInfo<Caminho>& i) {
                             return std::to_string(i.param.profundidade) +
                                    (i.param.naJanela ? "bits_NaJanela" : "bits_Copiada");
                         });

}  // namespace
