// Level one: loading its two layers, the order of a frame, the screen changes with their placement,
// Esc with yes and no, and many screen changes with nothing growing.
#include "apoio.h"
#include "fase.h"

#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "imagens/ArquivoImagem.h"
#include "jogo/Constantes.h"
#include "jogo/Jogador.h"
#include "jogo/Mapa1.h"
#include "jogo/Menu.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

constexpr Cor COR_J1{200, 0, 0};
constexpr Cor COR_J2{0, 0, 200};
constexpr Cor PAREDE{128, 128, 128};
constexpr Cor CONFIRMACAO{0, 160, 0};
constexpr Cor CURSOR{250, 250, 0};

// Each row of the sea has its own colour, so a pixel on the screen tells the sea's y.
Cor CorDaLinhaDoMar(int linha) {
    return {linha & 255, linha >> 8, 77};
}

BITMAP* MarListrado() {
    BITMAP* mar = create_bitmap(800, 1800);
    for (int linha = 0; linha < 1800; ++linha)
        hline(mar, 0, linha, 799, apoio::Codigo(CorDaLinhaDoMar(linha)));
    return mar;
}

// Pink where the sea shows, a grey wall down the left.
BITMAP* BarreiraComParede() {
    BITMAP* b = apoio::Solida(800, 600, apoio::ROSA);
    rectfill(b, 0, 0, 89, 599, apoio::Codigo(PAREDE));
    return b;
}

// A sheet with every frame of the player in one colour.
BITMAP* FolhaDe(Cor cor) {
    BITMAP* folha = apoio::Solida(703, 359, apoio::ROSA);
    for (const Quadro& q : {Quadros::BAIXO, Quadros::CIMA, Quadros::DIREITA, Quadros::ESQUERDA})
        rectfill(folha, q.sx, q.sy, q.sx + 2 * q.l - 1, q.sy + 2 * q.h - 1, apoio::Codigo(cor));
    return folha;
}

void Deita(Jogador& j, short x, short y) {
    j.setx(x);
    j.sety(y);
    j.setsx(Quadros::DIREITA.sx);
    j.setsy(Quadros::DIREITA.sy);
    j.setl(Quadros::DIREITA.l);
    j.seth(Quadros::DIREITA.h);
    j.setdirecao(Quadros::HORIZONTAL);
}

void EsperaPartida(const Jogador& j, const Partida& p) {
    EXPECT_EQ(j.geth(), p.h);
    EXPECT_EQ(j.getl(), p.l);
    EXPECT_EQ(j.getx(), p.x);
    EXPECT_EQ(j.gety(), p.y);
    EXPECT_EQ(j.getvx(), p.vx);
    EXPECT_EQ(j.getvy(), p.vy);
    EXPECT_EQ(j.getsx(), p.sx);
    EXPECT_EQ(j.getsy(), p.sy);
    EXPECT_EQ(j.getdirecao(), Quadros::VERTICAL);
}

// The level as the start-up wires it, with test pictures in place of the files.
class Mapa1Teste : public apoio::TelaDeMemoria {
protected:
    static apoio::Fase::Imagens Imagens() {
        apoio::Fase::Imagens im;
        im.mar = MarListrado();
        im.barreira = BarreiraComParede();
        im.folha1 = FolhaDe(COR_J1);
        im.folha2 = FolhaDe(COR_J2);
        im.fundosair = apoio::Solida(800, 600, CONFIRMACAO);
        rectfill(im.fundosair, 0, 250, 99, 349, makecol(255, 0, 255));  // the level shows here
        im.cursor = FolhaDe(CURSOR);
        return im;
    }
    void Prepara(Cenario& c, BITMAP* img, short y, short v) {
        c.setimg(img);
        c.setx(0);
        c.sety(y);
        c.setv(v);
        c.setRV(0);
    }
    // One pass of the given screen, put in play first with the players where the test put them.
    Desfecho Passo(int tela) {
        fase.PoeNaTela(tela);
        return fase.Passo();
    }

    apoio::Fase fase{800, 600, Imagens()};
    BITMAP* buffer = fase.getbuffer();
    Jogador& j1 = fase.getjogador1();
    Jogador& j2 = fase.getjogador2();
    Menu& menu = fase.getmenu();
    Mapa1& mapa = fase.getmapa();
};

TEST(Mapa1Inicializar, CarregaAsDuasCamadasDosBytesLidos) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::temp_directory_path() / ("mapa1-" + std::to_string(getpid()));
    const std::string imagens = (pasta / "Arquivos" / "Imagens").string();
    fs::create_directories(imagens);
    BITMAP* mar = apoio::Solida(8, 30, {1, 100, 200});
    BITMAP* barreira = apoio::Solida(6, 4, {9, 9, 9});
    ASSERT_EQ(save_bmp((imagens + "/mar.bmp").c_str(), mar, nullptr), 0);
    ASSERT_EQ(save_bmp((imagens + "/Barreira1.bmp").c_str(), barreira, nullptr), 0);
    destroy_bitmap(mar);
    destroy_bitmap(barreira);

    const fs::path anterior = fs::current_path();
    BITMAP* buffer = apoio::Solida(800, 600, apoio::PRETO);
    {
        Mapa1 mapa;
        mapa.setbuffer(buffer);
        mapa.Entra(1);  // a first entry clears the fresh-start flag
        ASSERT_FALSE(mapa.getnovoinicio());
        fs::current_path(pasta);
        ArquivoImagem arquivoMar, arquivoBarreira;
        ASSERT_EQ(arquivoMar.Ler("Arquivos//Imagens//mar.bmp"), "");
        ASSERT_EQ(arquivoBarreira.Ler("Arquivos//Imagens//Barreira1.bmp"), "");
        fs::current_path(anterior);
        mapa.Inicializar();
        mapa.getmar().setimg(arquivoMar.Decodificar());
        mapa.getbarreira().setimg(arquivoBarreira.Decodificar());

        EXPECT_TRUE(mapa.getnovoinicio());
        EXPECT_EQ(mapa.getbuffer(), buffer);
        struct Esperado {
            Cenario& c;
            int w, h;
            short y, v;
            Cor cor;
        };
        const Esperado camadas[] = {{mapa.getmar(), 8, 30, -1200, 1, {1, 100, 200}},
                                    {mapa.getbarreira(), 6, 4, 0, 0, {9, 9, 9}}};
        for (const auto& e : camadas) {
            SCOPED_TRACE(e.w);
            ASSERT_NE(e.c.getimg(), nullptr);
            EXPECT_EQ(e.c.getimg()->w, e.w);
            EXPECT_EQ(e.c.getimg()->h, e.h);
            EXPECT_EQ(e.c.getx(), 0);
            EXPECT_EQ(e.c.gety(), e.y);
            EXPECT_EQ(e.c.getv(), e.v);
            EXPECT_EQ(e.c.getRV(), 0);
            // Drawn at (0, 0), the layer shows up in the level's buffer.
            clear_bitmap(buffer);
            e.c.sety(0);
            e.c.Desenha();
            EXPECT_EQ(CorEm(buffer, 0, 0), e.cor);
        }
    }
    destroy_bitmap(buffer);
    fs::remove_all(pasta);
}

TEST_F(Mapa1Teste, OQuadroMostraAsPosicoesDepoisDosMovimentos) {
    for (int tela : {1, 2}) {
        SCOPED_TRACE(tela);
        j1.Posicionar(Inicio::JOGADOR1);
        j2.Posicionar(Inicio::JOGADOR2);
        j1.setdirecao(1);
        j2.setdirecao(1);
        mapa.getmar().sety(-1200);
        mapa.getmar().setRV(0);
        key[KEY_RIGHT] = -1;  // player one turns: (251, 306), lying
        key[KEY_W] = -1;      // player two steps up: (450, 249)
        ASSERT_EQ(Passo(tela), Desfecho::Fica);
        apoio::SoltaTudo();

        EXPECT_EQ(j1.getx(), 251);
        EXPECT_EQ(j1.gety(), 306);
        EXPECT_EQ(j2.gety(), 249);
        EXPECT_EQ(mapa.getmar().gety(), -1199);
        // The screen shows the places the step moved them to.
        EXPECT_EQ(CorEm(screen, 250, 260), CorDaLinhaDoMar(1199 + 260)) << "no longer upright";
        EXPECT_EQ(CorEm(screen, 400, 330), COR_J1) << "lying";
        EXPECT_EQ(CorEm(screen, 450, 426), CorDaLinhaDoMar(1199 + 426));
        EXPECT_EQ(CorEm(screen, 450, 249), COR_J2);
        EXPECT_EQ(CorEm(screen, 600, 0), CorDaLinhaDoMar(1199)) << "sea at its y after the step";
        EXPECT_EQ(CorEm(screen, 10, 300), tela == 1 ? PAREDE : CorDaLinhaDoMar(1499))
            << "the barrier is on screen 1 only";
        EXPECT_EQ(CorEm(buffer, 400, 330), COR_J1) << "left: the next pass's sea covers it";
    }
}

// Play draws over its last picture only what changed: with nothing moving the pass leaves the
// buffer as it is (a mark only the test makes there stays); the sea moved, it draws the rows
// where the sea changed; a player moved, the place it left, and nothing far from it.
TEST_F(Mapa1Teste, UmaPassagemSoRedesenhaOQueMudou) {
    const int MARCA = apoio::Codigo({7, 7, 7});
    const Ponto NO_MAR{600, 20};
    // Where each player stands at its start, on the side it leaves by the key of its case.
    const Ponto DEIXADO_J1{Inicio::JOGADOR1.x, Inicio::JOGADOR1.y + 80};
    const Ponto DEIXADO_J2{Inicio::JOGADOR2.x + 30, Inicio::JOGADOR2.y};
    struct Caso {
        const char* nome;
        short rv;  // the sea's count as the marked pass begins: 7 to 14 hold it still
        int tecla;
        Ponto marca;
        bool redesenha;
    };
    const Caso casos[] = {
        {"nothing moved", 8, 0, NO_MAR, false},
        {"the sea moved", 6, 0, NO_MAR, true},
        {"player one moved", 8, KEY_RIGHT, DEIXADO_J1, true},
        {"player two moved", 8, KEY_S, DEIXADO_J2, true},
        {"player one moved, far from it", 8, KEY_RIGHT, NO_MAR, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        j1.Posicionar(Inicio::JOGADOR1);
        j2.Posicionar(Inicio::JOGADOR2);
        mapa.getmar().sety(Mar::Y_INICIAL);
        mapa.getmar().setRV(static_cast<short>(c.rv - 1));
        ASSERT_EQ(Passo(1), Desfecho::Fica);
        putpixel(buffer, c.marca.x, c.marca.y, MARCA);
        if (c.tecla) key[c.tecla] = -1;  // read by the marked pass, which moves before drawing
        ASSERT_EQ(Passo(1), Desfecho::Fica);
        const short y = mapa.getmar().gety();
        if (c.redesenha)
            EXPECT_EQ(CorEm(screen, c.marca.x, c.marca.y), CorDaLinhaDoMar(c.marca.y - y));
        else
            EXPECT_EQ(getpixel(buffer, c.marca.x, c.marca.y), MARCA) << "nothing drawn";
    }
    // The exit question drew over the buffer and was answered no: the next pass draws its own
    // picture, though nothing of play moved.
    mapa.getmar().setRV(8);
    key[KEY_ESC] = -1;
    key[KEY_ENTER] = -1;  // the question opens on no: Enter answers no at once
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    apoio::SoltaTudo();
    ASSERT_EQ(CorEm(buffer, 400, 100), CONFIRMACAO);
    const short y = mapa.getmar().gety();
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    EXPECT_EQ(CorEm(screen, 400, 100), CorDaLinhaDoMar(100 - y));
}

TEST_F(Mapa1Teste, OsBloqueiosVemDasPosicoesDesenhadas) {
    // Touching, flags still clear, both pushing towards each other: the test before the moves
    // blocks both at once.
    Deita(j1, 250, 250);
    Deita(j2, 427, 250);
    key[KEY_RIGHT] = -1;
    key[KEY_A] = -1;
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    EXPECT_EQ(j1.getx(), 250);
    EXPECT_EQ(j2.getx(), 427);
    EXPECT_TRUE(j1.getbloqdireita());
    EXPECT_TRUE(j2.getbloqesquerda());
}

TEST_F(Mapa1Teste, UmPixelDeDistanciaOsDoisAvancamEDepoisParam) {
    // The tests run on the drawn places, both before either move: one pixel apart, both step in
    // and overlap by one pixel, and only the next frame blocks them. Tests after the moves would
    // block them in the first frame already; each player's test just before its own move would
    // let only player one step.
    Deita(j1, 200, 250);  // right edge at 377
    Deita(j2, 378, 250);  // left edge one pixel past it
    key[KEY_RIGHT] = -1;
    key[KEY_A] = -1;
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    EXPECT_EQ(j1.getx(), 201);
    EXPECT_EQ(j2.getx(), 377);
    EXPECT_FALSE(j1.getbloqdireita()) << "the flags of the places drawn, not of the moves";
    EXPECT_FALSE(j2.getbloqesquerda());
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    EXPECT_EQ(j1.getx(), 201);
    EXPECT_EQ(j2.getx(), 377);
    EXPECT_TRUE(j1.getbloqdireita());
    EXPECT_TRUE(j2.getbloqesquerda());
}

TEST_F(Mapa1Teste, JogadorDoisSobreOUmSobreABarreiraSobreOMar) {
    // Player one half over the wall, player two over part of player one.
    j1.setx(60);
    j1.sety(200);
    j2.setx(100);
    j2.sety(300);
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    struct Amostra {
        int x, y;
        Cor cor;
        const char* oque;
    };
    const Amostra pontos[] = {
        {70, 250, COR_J1, "player one over the wall"},
        {110, 350, COR_J2, "player two over player one"},
        {70, 450, PAREDE, "the wall below player one"},
        {110, 250, COR_J1, "player one over the sea"},
        {150, 420, COR_J2, "player two over the sea"},
        {40, 100, PAREDE, "the wall over the sea"},
        {600, 100, CorDaLinhaDoMar(1199 + 100), "the sea where nothing is over it"},
    };
    for (const Amostra& p : pontos) EXPECT_EQ(CorEm(screen, p.x, p.y), p.cor) << p.oque;
}

TEST_F(Mapa1Teste, LimitesDeCadaTela) {
    struct Caso {
        const char* nome;
        int tela;
        bool deitado;
        short x, y;
        int tecla;
        short xFinal, yFinal;
    };
    const Caso casos[] = {
        {"screen 1 left stops at 90", 1, true, 92, 300, KEY_LEFT, 90, 300},
        {"screen 1 top stops at 91", 1, false, 150, 93, KEY_UP, 150, 91},
        {"screen 1 bottom stops at y + h 503", 1, false, 150, 324, KEY_DOWN, 150, 326},
        {"screen 1 right stops at x + l 1001", 1, true, 822, 100, KEY_RIGHT, 824, 100},
        {"screen 2 left stops at -201", 2, true, -199, 300, KEY_LEFT, -201, 300},
        {"screen 2 top stops at -1", 2, false, 150, 1, KEY_UP, 150, -1},
        {"screen 2 bottom stops at y + h 601", 2, false, 150, 422, KEY_DOWN, 150, 424},
        {"screen 2 right stops at x + l 801", 2, true, 622, 100, KEY_RIGHT, 624, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        j2.setx(450);
        j2.sety(250);
        if (c.deitado) {
            Deita(j1, c.x, c.y);
        } else {
            j1.Posicionar(Inicio::JOGADOR1);
            j1.setdirecao(Quadros::VERTICAL);
            j1.setx(c.x);
            j1.sety(c.y);
        }
        apoio::SoltaTudo();
        key[c.tecla] = -1;
        for (int i = 0; i < 5; ++i) ASSERT_EQ(Passo(c.tela), Desfecho::Fica);
        EXPECT_EQ(j1.getx(), c.xFinal);
        EXPECT_EQ(j1.gety(), c.yFinal);
    }
}

TEST_F(Mapa1Teste, TrocaDeTelaComAsPosicoesDepoisDosMovimentos) {
    struct Caso {
        const char* nome;
        int tela;
        short x1, x2;
        int tecla;  // held by player one, lying; 0 for none
        bool esc;
        bool troca;
    };
    const Caso casos[] = {
        {"809 and 810 stay", 1, 809, 810, 0, false, false},
        {"810 and 809 stay", 1, 810, 809, 0, false, false},
        {"both 810 change", 1, 810, 810, 0, false, true},
        {"809 stepping right to 810 changes", 1, 809, 810, KEY_RIGHT, false, true},
        {"the change comes before Esc", 1, 900, 950, 0, true, true},
        {"-190 and -189 stay", 2, -190, -189, 0, false, false},
        {"-189 and -190 stay", 2, -189, -190, 0, false, false},
        {"both -190 change", 2, -190, -190, 0, false, true},
        {"-189 stepping left to -190 changes", 2, -189, -190, KEY_LEFT, false, true},
        {"screen 2 at 810 stays", 2, 810, 810, 0, false, false},
        {"screen 1 at -190 stays", 1, -190, -190, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        Deita(j1, c.x1, 100);  // apart in height, so neither blocks the other
        j2.setx(c.x2);
        j2.sety(300);
        if (c.tecla) key[c.tecla] = -1;
        if (c.esc) key[KEY_ESC] = key[KEY_ENTER] = -1;  // Esc would open the question: no answers
        clear_to_color(screen, makecol(1, 2, 3));
        EXPECT_EQ(Passo(c.tela), Desfecho::Fica);
        const int outra = 3 - c.tela;
        EXPECT_EQ(mapa.gettela(), c.troca ? outra : c.tela);
        EXPECT_EQ(fase.getexecutor().gettopo(), &mapa) << "Esc is left to the next step";
        // The pass shows the screen it ended on: its first picture after a change. Screen 1's
        // wall runs down the left, where neither player is.
        const Cor parede =
            mapa.gettela() == 1 ? PAREDE : CorDaLinhaDoMar(200 - mapa.getmar().gety());
        EXPECT_EQ(CorEm(screen, 40, 200), parede);
    }
}

TEST_F(Mapa1Teste, EntradaNasTelas) {
    struct Caso {
        const char* nome;
        short y, h, yEsperado;
    };
    const Caso casos[] = {
        {"y 0 goes to 96", 0, 177, 96},
        {"y 500 goes to 328", 500, 177, 328},
        {"y + h 505 stays", 328, 177, 328},
        {"y + h 506 goes to 505 - h", 329, 177, 328},
        {"y 96 stays", 96, 177, 96},
        {"y 95 goes to 96", 95, 177, 96},
        {"lying y + h 506 goes to 440", 441, 65, 440},
        {"lying y 440 stays", 440, 65, 440},
        {"negative y goes to 96", -30000, 177, 96},
        {"the bottom test comes first", 90, 450, 55},
    };
    mapa.Entra(1);  // the first entry, from the root menu, places nobody
    EXPECT_EQ(j1.getx(), 250);
    EXPECT_EQ(j2.getx(), 450);
    EXPECT_FALSE(mapa.getnovoinicio());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (Jogador* j : {&j1, &j2}) {
            j->setx(-190);
            j->sety(c.y);
            j->seth(c.h);
        }
        j2.sety(200);  // each player is clamped on its own
        j2.seth(177);
        mapa.Entra(1);
        EXPECT_EQ(j1.getx(), 750);
        EXPECT_EQ(j2.getx(), 750);
        EXPECT_EQ(j1.gety(), c.yEsperado);
        EXPECT_EQ(j2.gety(), 200);

        mapa.Entra(2);
        EXPECT_EQ(j1.getx(), 0);
        EXPECT_EQ(j2.getx(), 0);
        EXPECT_EQ(j1.gety(), c.yEsperado) << "screen 2 keeps y";
    }
}

TEST_F(Mapa1Teste, EscENaoContinuaDeOndeEstava) {
    mapa.Entra(1);
    Deita(j1, 300, 200);
    j2.setx(600);
    j2.sety(300);
    mapa.getmar().sety(-900);
    mapa.getmar().setRV(20);
    key[KEY_ESC] = -1;
    key[KEY_ENTER] = -1;  // the confirmation opens on no: Enter answers no at once
    ASSERT_EQ(Passo(1), Desfecho::Fica);

    // The confirmation's picture is shown once more, over the level's frame where it is pink.
    EXPECT_EQ(CorEm(screen, 400, 100), CONFIRMACAO);
    EXPECT_EQ(CorEm(screen, 560, 520), CURSOR) << "cursor on no";
    EXPECT_EQ(CorEm(screen, 10, 300), PAREDE);
    EXPECT_EQ(CorEm(buffer, 400, 100), CONFIRMACAO) << "left: the next pass's sea covers it";
    EXPECT_EQ(j1.getx(), 300);
    EXPECT_EQ(j1.gety(), 200);
    EXPECT_EQ(j1.getsx(), Quadros::DIREITA.sx);
    EXPECT_EQ(j1.getdirecao(), Quadros::HORIZONTAL);
    EXPECT_EQ(j2.getx(), 600);
    EXPECT_EQ(j2.gety(), 300);
    EXPECT_FALSE(mapa.getnovoinicio());
    EXPECT_EQ(mapa.getmar().gety(), -899) << "only the frame's own step";
    EXPECT_EQ(mapa.getmar().getRV(), 21);
}

TEST_F(Mapa1Teste, EscAindaSeguradoDepoisDoNaoPerguntaDeNovoSobreOJogo) {
    Executor& executor = fase.getexecutor();
    mapa.Entra(1);
    key[KEY_ESC] = -1;
    ASSERT_EQ(apoio::Passa(executor, mapa), Desfecho::Fica);  // the question opens
    ASSERT_EQ(executor.Passar(), Desfecho::Fica);             // and shows its picture over black
    key[KEY_ENTER] = -1;
    ASSERT_EQ(executor.Passar(), Desfecho::Fica);  // no, Esc still down
    ASSERT_EQ(executor.gettopo(), &mapa);
    key[KEY_ENTER] = 0;
    clear_to_color(screen, makecol(1, 2, 3));
    ASSERT_EQ(executor.Passar(), Desfecho::Fica);  // the next step asks again
    EXPECT_EQ(executor.gettopo(), &menu.getconfirmacao());
    EXPECT_EQ(CorEm(screen, 400, 100), CONFIRMACAO);
    EXPECT_EQ(CorEm(screen, 10, 300), PAREDE) << "play's frame under its pink, not the question's";
}

TEST_F(Mapa1Teste, EscESimVoltaAoInicio) {
    mapa.Entra(1);
    mapa.Entra(2);
    Deita(j1, -100, 40);
    j1.setvx(3);
    Deita(j2, -50, 420);  // both lying: the reset stands them up
    j2.setvy(4);
    mapa.getmar().sety(-900);
    mapa.getmar().setRV(20);
    key[KEY_ESC] = -1;
    mouse_x = 150;  // inside yes, clicked once the question shows (a button held into it waits)
    mouse_y = 480;
    apoio::ClicaComNoTopo(fase.getrelogio(), fase.getexecutor(), menu.getconfirmacao());
    ASSERT_EQ(Passo(2), Desfecho::Saiu);
    fase.getrelogio().antesDoPasso = nullptr;

    EsperaPartida(j1, Inicio::JOGADOR1);
    EsperaPartida(j2, Inicio::JOGADOR2);
    EXPECT_TRUE(mapa.getnovoinicio());
    EXPECT_EQ(mapa.getmar().gety(), -899) << "the sea goes on where it was";
    EXPECT_EQ(mapa.getmar().getRV(), 21);
    EXPECT_EQ(CorEm(screen, 400, 100), CONFIRMACAO) << "only the question was shown";
    EXPECT_EQ(CorEm(buffer, 400, 100), CONFIRMACAO) << "the confirmation's picture is left";

    // Play again starts on screen 1 at the start places.
    apoio::SoltaTudo();
    mapa.Entra(1);
    EXPECT_EQ(j1.getx(), 250);
    EXPECT_EQ(j2.getx(), 450);
    ASSERT_EQ(Passo(1), Desfecho::Fica);
    EXPECT_EQ(CorEm(screen, 250, 250), COR_J1);
    EXPECT_EQ(CorEm(screen, 450, 250), COR_J2);
}

TEST_F(Mapa1Teste, EntrarCorreAsTelasAteOSim) {
    // Both past 810 with Esc and a click on yes held: screen 1 changes first, then screen 2's
    // first frame opens the confirmation, and yes leaves play.
    j1.setx(810);
    j2.setx(810);
    j2.sety(450);
    key[KEY_ESC] = -1;
    mouse_x = 150;  // on yes, clicked once the question shows
    mouse_y = 480;
    Cor primeiraPergunta{0, 0, 0};
    const TelaDoJogo* pergunta = &fase.getmenu().getconfirmacao();
    fase.getrelogio().antesDoPasso = [&](long) {
        if (fase.getexecutor().gettopo() != pergunta || mouse_b) return;
        primeiraPergunta = CorEm(screen, 80, 300);
        mouse_b = 1;
    };
    mapa.Entrar();
    fase.getrelogio().antesDoPasso = nullptr;
    // Screen 2's frame drew the sea at -1199 (one step since -1200); through the confirmation's
    // pink it shows without the barrier.
    EXPECT_EQ(primeiraPergunta, CorDaLinhaDoMar(1199 + 300));
    EXPECT_EQ(mapa.getmar().gety(), -1198);
    EsperaPartida(j1, Inicio::JOGADOR1);
    EsperaPartida(j2, Inicio::JOGADOR2);
    EXPECT_TRUE(mapa.getnovoinicio());
}

// The clear before a pass's picture is left out exactly when its sea writes every pixel of the
// back buffer; each pass then shows what it shows with the clear.
TEST_F(Mapa1Teste, ALimpezaSoFaltaQuandoOMarCobreTudo) {
    struct Caso {
        const char* nome;
        int w, h;
        bool rosa;  // one pink pixel, on the window's row 101 at the first pass
        short y;
        bool limpa;
        Ponto olhado;  // a buffer pixel the sea does not write when it does not cover
    };
    const Caso casos[] = {
        {"a sea over the whole window", 800, 1800, false, -1200, false, {400, 100}},
        {"a sea with one pink pixel", 800, 1800, true, -1200, true, {400, 101}},
        // after its first step the short sea ends at row 551, and at row 600 from -1150 on
        {"a short sea above the bottom", 800, 1750, false, -1200, true, {400, 590}},
        {"the short sea down to the bottom", 800, 1750, false, -1151, false, {400, 590}},
        {"a narrow sea", 799, 1800, false, -1200, true, {799, 300}},
    };
    constexpr int PASSES = 12;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BITMAP* mar = create_bitmap(c.w, c.h);
        for (int linha = 0; linha < c.h; ++linha)
            hline(mar, 0, linha, c.w - 1, apoio::Codigo(CorDaLinhaDoMar(linha)));
        if (c.rosa) putpixel(mar, 400, 1300, makecol(255, 0, 255));
        Prepara(mapa.getmar(), mar, c.y, 1);
        fase.PoeNaTela(1);
        // The same passes, once as the game runs them and once cleared by hand after each.
        auto Telas = [&](bool limpaAMao) {
            std::vector<BITMAP*> telas;
            j1.Posicionar(Inicio::JOGADOR1);
            j2.Posicionar(Inicio::JOGADOR2);
            j1.setdirecao(Quadros::VERTICAL);
            j2.setdirecao(Quadros::VERTICAL);
            mapa.getmar().sety(c.y);
            mapa.getmar().setRV(0);
            clear_to_color(buffer, makecol(9, 9, 9));  // what a screen before left there
            fase.getexecutor().Assumir(mapa);          // which the runner is told of
            key[KEY_RIGHT] = key[KEY_S] = -1;
            for (int i = 0; i < PASSES; ++i) {
                EXPECT_EQ(Passo(1), Desfecho::Fica);
                if (i == 0 && !limpaAMao) {
                    const Cor olhada = CorEm(buffer, c.olhado.x, c.olhado.y);
                    if (c.limpa)
                        EXPECT_EQ(olhada, apoio::PRETO);
                    else
                        EXPECT_EQ(olhada, CorEm(screen, c.olhado.x, c.olhado.y));
                }
                telas.push_back(create_bitmap(800, 600));
                blit(screen, telas.back(), 0, 0, 0, 0, 800, 600);
                // Cleared and the whole picture drawn again: play draws only what changed
                // over it.
                if (limpaAMao) {
                    clear_bitmap(buffer);
                    Mudancas nada;
                    mapa.Desenha(TelaDoJogo::Quando::Agora, nada);
                }
            }
            apoio::SoltaTudo();
            return telas;
        };
        const std::vector<BITMAP*> doJogo = Telas(false), limpas = Telas(true);
        for (int i = 0; i < PASSES; ++i) {
            int diferentes = 0;
            for (int y = 0; y < 600; ++y)
                diferentes += std::memcmp(doJogo[i]->line[y], limpas[i]->line[y], 800 * 4) != 0;
            EXPECT_EQ(diferentes, 0) << "rows differ in pass " << i;
            destroy_bitmap(doJogo[i]);
            destroy_bitmap(limpas[i]);
        }
    }
}

TEST_F(Mapa1Teste, MuitasTrocasDeTelaSemCrescer) {
    // Tiny layers, players off the buffer: each pass is cheap and the test stays fast.
    Prepara(mapa.getmar(), create_bitmap(1, 1), Mar::Y_INICIAL, 1);
    Prepara(mapa.getbarreira(), create_bitmap(1, 1), 0, 0);
    mapa.Entra(1);
    auto UmaIdaEVolta = [&] {
        j1.setx(810);
        j2.setx(810);
        if (fase.Passo() != Desfecho::Fica) return false;
        if (mapa.gettela() != 2 || j1.getx() != 0) return false;
        j1.setx(-190);
        j2.setx(-190);
        if (fase.Passo() != Desfecho::Fica) return false;
        return mapa.gettela() == 1 && j1.getx() == 750;
    };
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(UmaIdaEVolta());
    const size_t antes = apoio::MemoriaEmUso();
    for (int i = 0; i < 50000; ++i) ASSERT_TRUE(UmaIdaEVolta()) << i;
    EXPECT_EQ(apoio::MemoriaEmUso(), antes);
    EXPECT_EQ(fase.getexecutor().getprofundidade(), 1) << "nothing stacked";
}

}  // namespace
