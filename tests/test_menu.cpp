// The three menu screens, one pass at a time: the mouse zones' edges, the keys, the cursor picture,
// what each screen leaves in the back buffer, and the quit flag.
#include "apoio.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>
#include <vector>

#include "jogo/Executor.h"
#include "jogo/Menu.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

constexpr Cor COR_RAIZ{200, 40, 40};
constexpr Cor COR_CREDITOS{40, 200, 40};
constexpr Cor COR_SAIR{40, 40, 200};
constexpr Cor COR_CURSOR{250, 250, 0};

using Passo = Desfecho;   // how a pass of the root menu or the credits ends
using PassoS = Desfecho;  // ... of the exit question

// Solid backgrounds and a cursor sheet whose cursor frame is one colour with pink around it.
class MenuTeste : public apoio::TelaDeMemoria {
protected:
    void SetUp() override {
        TelaDeMemoria::SetUp();
        buffer = create_bitmap(800, 600);
        clear_to_color(buffer, makecol(9, 9, 9));
        raiz = apoio::Solida(800, 600, COR_RAIZ);
        creditos = apoio::Solida(800, 600, COR_CREDITOS);
        sair = apoio::Solida(800, 600, COR_SAIR);
        cursor = apoio::Solida(703, 359, apoio::ROSA);
        rectfill(cursor, 348, 154, 348 + 354 - 1, 154 + 130 - 1, apoio::Codigo(COR_CURSOR));
        menu.setbuffer(buffer);
        menu.setfundoraiz(raiz);
        menu.setfundocreditos(creditos);
        menu.setfundosair(sair);
        menu.setcursor(cursor);
        menu.setexecutor(&executor);
        executor.setbuffer(buffer);
        executor.setrelogio(&relogio);
        relogio.limite = 1000;  // a screen that never ends fails its test, soon
    }
    void TearDown() override {
        for (BITMAP* b : {buffer, raiz, creditos, sair, cursor}) destroy_bitmap(b);
        TelaDeMemoria::TearDown();
    }
    static void Aponta(int x, int y, bool botao) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = botao ? 1 : 0;
    }
    static void Segura(std::initializer_list<int> teclas) {
        for (int k : teclas) key[k] = -1;  // a held key reads -1
    }
    // The pointer on the credits' BACK, clicked once the credits have shown their first pass: a
    // button held as they open waits to be let go, as a key does.
    void ClicaNoVoltarDepoisDeAbertos() {
        Aponta(400, 550, false);
        apoio::ClicaComNoTopo(relogio, executor, menu.getcreditos());
    }
    // A click at (x, y) once the screen has shown its first pass.
    void ClicaDepois(int x, int y) {
        Aponta(x, y, false);
        relogio.antesDoPasso = [](long) { mouse_b = 1; };
    }

    // Each screen driven through the runner: its start, and one pass with the option or the
    // choice it begins with.
    void Inicializa() {
        menu.Inicializar();
        executor.getentrada().SoltaTodas();
        relogio.antesDoPasso = nullptr;
    }
    int AbreRaiz() {
        executor.Comecar(menu);
        return menu.getopcao();
    }
    // A pass of the root menu, with the credits' passes until they hand back when it opens them.
    Desfecho PassoRaiz(int& opcao) {
        menu.setopcao(opcao);
        Desfecho d = apoio::Passa(executor, menu);
        while (d == Desfecho::Fica && executor.gettopo() != &menu) d = executor.Passar();
        opcao = menu.getopcao();
        relogio.antesDoPasso = nullptr;
        return d;
    }
    void AbreCreditos() { executor.Comecar(menu.getcreditos()); }
    bool PassoCreditos() { return apoio::Passa(executor, menu.getcreditos()) != Desfecho::Fica; }
    void FechaCreditos() { executor.Terminar(); }
    int AbreSair() {
        executor.Comecar(menu.getconfirmacao());
        return menu.getconfirmacao().getopcao();
    }
    // The exit question from its start to its answer: true for yes.
    bool Pergunta() { return executor.Executar(menu.getconfirmacao()) == Desfecho::Sim; }
    Desfecho PassoSair(int& escolha) {
        ConfirmacaoSaida& pergunta = menu.getconfirmacao();
        pergunta.setopcao(escolha);
        const Desfecho d = apoio::Passa(executor, pergunta);
        escolha = pergunta.getopcao();
        return d;
    }

    Menu menu;
    Executor executor{apoio::SemTela()};
    apoio::RelogioDeTeste relogio;
    BITMAP* buffer = nullptr;
    BITMAP* raiz = nullptr;
    BITMAP* creditos = nullptr;
    BITMAP* sair = nullptr;
    BITMAP* cursor = nullptr;
};

// ---- Mouse zones: each bound is inside, one pixel past it is not ----

enum class Tela { Raiz, Creditos, Sair };
struct ZonaDoMouse {
    const char* nome;
    Tela tela;
    int valor;  // the option or the choice the zone selects
    int x1, y1, x2, y2;
};
const ZonaDoMouse ZONAS[] = {
    {"play", Tela::Raiz, 1, 260, 266, 534, 320}, {"credits", Tela::Raiz, 2, 200, 335, 603, 384},
    {"exit", Tela::Raiz, 3, 290, 402, 481, 448}, {"back", Tela::Creditos, 0, 260, 533, 524, 575},
    {"yes", Tela::Sair, 1, 91, 454, 249, 509},   {"no", Tela::Sair, 2, 510, 442, 688, 514},
};

struct Borda {
    int x, y;
    bool dentro;
};
std::vector<Borda> BordasDe(const ZonaDoMouse& z) {
    return {{z.x1, z.y1, true},      {z.x2, z.y2, true},      {z.x1 - 1, z.y1, false},
            {z.x2 + 1, z.y2, false}, {z.x1, z.y1 - 1, false}, {z.x2, z.y2 + 1, false}};
}

using MenuZonas = MenuTeste;

TEST_F(MenuZonas, CadaBordaEstaDentroEUmPixelAlemNao) {
    for (const ZonaDoMouse& z : ZONAS) {
        for (const Borda& p : BordasDe(z)) {
            SCOPED_TRACE(::testing::Message()
                         << z.nome << " zone, pointer at (" << p.x << ", " << p.y << ")");
            Inicializa();
            if (z.tela == Tela::Raiz) {
                const int antes = z.valor % 3 + 1;
                int opcao = antes;
                Aponta(p.x, p.y, false);
                EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
                EXPECT_EQ(opcao, p.dentro ? z.valor : antes);
                if (z.valor == 2) continue;  // a click there opens the credits, which wait
                opcao = antes;
                Aponta(p.x, p.y, true);
                const Passo esperado = !p.dentro
                                           ? Desfecho::Fica
                                           : (z.valor == 1 ? Desfecho::Jogar : Desfecho::Encerrar);
                EXPECT_EQ(PassoRaiz(opcao), esperado);
                EXPECT_EQ(menu.getfim(), p.dentro && z.valor == 3);
            } else if (z.tela == Tela::Creditos) {
                Aponta(p.x, p.y, true);
                EXPECT_EQ(PassoCreditos(), p.dentro);
            } else {
                const int antes = 3 - z.valor;
                int escolha = antes;
                Aponta(p.x, p.y, false);
                EXPECT_EQ(PassoSair(escolha), Desfecho::Fica);
                EXPECT_EQ(escolha, p.dentro ? z.valor : antes);
                escolha = antes;
                Aponta(p.x, p.y, true);
                const PassoS esperado =
                    !p.dentro ? Desfecho::Fica : (z.valor == 1 ? Desfecho::Sim : Desfecho::Nao);
                EXPECT_EQ(PassoSair(escolha), esperado);
            }
        }
    }
}

// ---- Keys to selection and outcome ----

constexpr int NENHUMA = -1;
struct CasoRaiz {
    const char* nome;
    int opcao;
    std::vector<int> teclas;
    int mx, my, botao;  // NENHUMA in mx: pointer outside every zone
    int opcaoDepois;
    Passo passo;
    bool fim;
};

using MenuRaiz = MenuTeste;

TEST_F(MenuRaiz, TeclasEPonteiroDecidemAOpcaoEOFim) {
    const CasoRaiz casos[] = {
        {"Up on play wraps to exit", 1, {KEY_UP}, NENHUMA, 0, 0, 3, Desfecho::Fica, false},
        {"Down on exit wraps to play", 3, {KEY_DOWN}, NENHUMA, 0, 0, 1, Desfecho::Fica, false},
        {"Up on credits", 2, {KEY_UP}, NENHUMA, 0, 0, 1, Desfecho::Fica, false},
        {"Down on play", 1, {KEY_DOWN}, NENHUMA, 0, 0, 2, Desfecho::Fica, false},
        {"Up over Down", 1, {KEY_UP, KEY_DOWN}, NENHUMA, 0, 0, 3, Desfecho::Fica, false},
        // The pointer came to rest on credits before the arrow: the arrow is the more recent.
        {"Up wins over a pointer resting on credits",
         2,
         {KEY_UP},
         400,
         360,
         0,
         1,
         Desfecho::Fica,
         false},
        {"Down wins over a pointer resting on credits",
         2,
         {KEY_DOWN},
         400,
         360,
         0,
         3,
         Desfecho::Fica,
         false},
        {"Enter and Esc on play",
         1,
         {KEY_ENTER, KEY_ESC},
         NENHUMA,
         0,
         0,
         1,
         Desfecho::Jogar,
         false},
        {"Enter and Esc on exit",
         3,
         {KEY_ENTER, KEY_ESC},
         NENHUMA,
         0,
         0,
         3,
         Desfecho::Encerrar,
         true},
        {"Enter and Esc on credits, closed by BACK: the Esc held through them does not quit",
         2,
         {KEY_ENTER, KEY_ESC},
         400,
         550,
         1,
         2,
         Desfecho::Fica,
         false},
        {"Enter alone on exit", 3, {KEY_ENTER}, NENHUMA, 0, 0, 3, Desfecho::Encerrar, true},
        {"Esc alone", 1, {KEY_ESC}, NENHUMA, 0, 0, 1, Desfecho::Encerrar, true},
        {"click outside every zone", 2, {}, 700, 100, 1, 2, Desfecho::Fica, false},
        {"keypad Enter is not Enter", 1, {KEY_ENTER_PAD}, NENHUMA, 0, 0, 1, Desfecho::Fica, false},
    };
    for (const CasoRaiz& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        Inicializa();
        for (int k : c.teclas) key[k] = -1;
        const bool noVoltar = c.botao != 0 && Creditos::ZONA_VOLTAR.Contem(c.mx, c.my);
        if (noVoltar)
            ClicaNoVoltarDepoisDeAbertos();
        else if (c.mx != NENHUMA)
            Aponta(c.mx, c.my, c.botao != 0);
        int opcao = c.opcao;
        EXPECT_EQ(PassoRaiz(opcao), c.passo);
        EXPECT_EQ(opcao, c.opcaoDepois);
        EXPECT_EQ(menu.getfim(), c.fim);
    }
}

TEST_F(MenuRaiz, UmaVisitaComecaNoJogarEOFimImpedeQualquerOutra) {
    int primeira = 3;
    primeira = AbreRaiz();
    Segura({KEY_ENTER});                              // pressed once the visit has begun
    EXPECT_EQ(PassoRaiz(primeira), Desfecho::Jogar);  // Enter on the first pass: play selected
    EXPECT_FALSE(menu.getfim());

    apoio::SoltaTudo();
    ClicaDepois(385,
                425);  // a click on exit: a key or a button held as the visit begins would wait
    EXPECT_EQ(menu.Raiz(), Menu::Destino::Encerrar);
    ASSERT_TRUE(menu.getfim());

    // Nothing runs again: no picture, and Enter on play is not read.
    apoio::SoltaTudo();
    clear_to_color(screen, apoio::Codigo(apoio::TELA_LIMPA));
    Segura({KEY_ENTER});
    clear_to_color(buffer, makecol(9, 9, 9));
    EXPECT_EQ(menu.Raiz(), Menu::Destino::Encerrar);
    EXPECT_EQ(CorEm(buffer, 400, 300), (Cor{9, 9, 9}));
    EXPECT_EQ(CorEm(screen, 400, 300), (Cor{1, 2, 3}));
    // Iniciar shows the pointer (no mouse here: nothing to show) and starts no play, which
    // without a game object would crash.
    menu.setjogo(nullptr);
    menu.Iniciar();
    EXPECT_TRUE(menu.getfim());
}

TEST_F(MenuRaiz, OPonteiroOndeABibliotecaOPosNaoPrendeOCursor) {
    // The run starts with the pointer at the window's centre, inside the play zone.
    Aponta(400, 300, false);
    int opcao = AbreRaiz();
    Segura({KEY_DOWN});
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 2) << "Down works while the pointer has not moved";

    // Once it moves it is the player's, and selects its zone as ever.
    apoio::SoltaTudo();
    Aponta(401, 300, false);
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 1);

    // A click where it stands counts as using it too.
    Aponta(400, 300, false);
    AbreRaiz();
    Aponta(400, 300, true);
    opcao = 3;
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Jogar);
}

// ---- The cursor picture ----

using MenuCursor = MenuTeste;

TEST_F(MenuCursor, OQuadroDoCursorReduzidoEmCadaLugar) {
    struct Lugar {
        const char* nome;
        bool raiz;
        int valor, x, y;
    };
    const Lugar lugares[] = {
        {"play", true, 1, 153, 275}, {"credits", true, 2, 90, 340}, {"exit", true, 3, 176, 403},
        {"yes", false, 1, 114, 509}, {"no", false, 2, 550, 509},
    };
    for (const Lugar& l : lugares) {
        SCOPED_TRACE(l.nome);
        int valor = l.valor;
        if (l.raiz)
            ASSERT_EQ(PassoRaiz(valor), Desfecho::Fica);
        else
            ASSERT_EQ(PassoSair(valor), Desfecho::Fica);
        const Cor fundo = l.raiz ? COR_RAIZ : COR_SAIR;
        for (const Lugar& o : lugares) {
            if (o.raiz != l.raiz) continue;
            const Cor canto = (&o == &l) ? COR_CURSOR : fundo;
            SCOPED_TRACE(::testing::Message() << "corners of the " << o.nome << " place");
            EXPECT_EQ(CorEm(screen, o.x, o.y), canto);
            EXPECT_EQ(CorEm(screen, o.x + 110, o.y), canto);
            EXPECT_EQ(CorEm(screen, o.x, o.y + 39), canto);
            EXPECT_EQ(CorEm(screen, o.x + 110, o.y + 39), canto);
        }
        EXPECT_EQ(CorEm(screen, l.x - 1, l.y), fundo);
        EXPECT_EQ(CorEm(screen, l.x + 111, l.y + 39), fundo);
        EXPECT_EQ(CorEm(screen, l.x, l.y - 1), fundo);
        EXPECT_EQ(CorEm(screen, l.x + 110, l.y + 40), fundo);
    }
}

// ---- The credits screen ----

using MenuCreditos = MenuTeste;

TEST_F(MenuCreditos, OEnterQueAbriuNaoFechaSoOSeguinte) {
    Segura({KEY_ENTER});
    AbreCreditos();
    EXPECT_FALSE(PassoCreditos());
    EXPECT_FALSE(PassoCreditos());
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
    apoio::SoltaTudo();
    Segura({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER_PAD});
    EXPECT_FALSE(PassoCreditos());
    Segura({KEY_ENTER});
    EXPECT_TRUE(PassoCreditos());
    // Ended by Enter: the credits picture stays in the back buffer for the root menu to show.
    EXPECT_EQ(CorEm(buffer, 400, 300), COR_CREDITOS);
}

TEST_F(MenuCreditos, EscFechaLogoEDeixaOBufferLimpoAposUmaPassada) {
    AbreCreditos();
    EXPECT_FALSE(PassoCreditos());
    Aponta(400, 550, false);  // in the back zone, no button
    Segura({KEY_ESC});
    EXPECT_TRUE(PassoCreditos());
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) ASSERT_EQ(getpixel(buffer, x, y), 0) << x << "," << y;
}

TEST_F(MenuCreditos, AbertosPeloEnterEFechadosPeloBotaoAPassadaDaRaizMostraOsCreditos) {
    // Enter opens them and is ignored; the button in the back zone ends them on their first
    // pass; the rest of the root menu's pass shows what they left.
    Segura({KEY_ENTER});
    ClicaNoVoltarDepoisDeAbertos();
    int opcao = 2;
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 2);
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
    EXPECT_EQ(CorEm(screen, 90, 340), COR_CREDITOS);  // no root cursor over it
}

TEST_F(MenuCreditos, EnterEEscJuntosNaoFecham) {
    // Enter and Esc pressed together on credits: the credits open and both wait to be let go.
    Segura({KEY_ENTER, KEY_ESC});
    AbreCreditos();
    EXPECT_FALSE(PassoCreditos());
    EXPECT_FALSE(PassoCreditos());
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
}

// ---- A key already down when a screen begins acts there only once it has been let go ----

enum class Vez { Visita, Raiz, AbreCreditos, Creditos, FechaCreditos, AbreSair, Sair };
constexpr int SEGUE = -1;  // the option or the choice the step before left
constexpr int QUALQUER = -2;
struct PassoDeTecla {
    Vez tela;
    std::vector<int> teclas;
    bool botaoNoVoltar;  // the left button down, the pointer in the credits' back zone
    int antes;           // the option or the choice the pass begins with
    int resultado;       // Passo, PassoS, or the credits' end, as an int; QUALQUER for a start
    int depois;          // the option or the choice after the pass; QUALQUER: not looked at
    Cor mostrado;        // what the pass shows at (400, 300); black for a pass that shows nothing
                         // (a screen's start shows its first picture)
};
struct CasoDeTecla {
    const char* nome;
    std::vector<PassoDeTecla> passos;
};

using MenuTeclas = MenuTeste;

TEST_F(MenuTeclas, UmaTeclaJaBaixaQuandoATelaComecaSoAgeDepoisDeSolta) {
    const int CONTINUA = static_cast<int>(Desfecho::Fica);
    const int JOGAR = static_cast<int>(Desfecho::Jogar);
    const int ENCERRAR = static_cast<int>(Desfecho::Encerrar);
    const int SIM = static_cast<int>(Desfecho::Sim), NAO = static_cast<int>(Desfecho::Nao);
    const int X = QUALQUER;
    const Cor NADA = apoio::PRETO;
    // clang-format off
    const CasoDeTecla casos[] = {
        {"the Esc that ended the credits, held on, does not quit; a new press does",
         {{Vez::Raiz, {KEY_ENTER, KEY_ESC}, true, 2, CONTINUA, 2, COR_CREDITOS},
          {Vez::Raiz, {KEY_ESC}, false, 2, CONTINUA, 2, COR_RAIZ},
          {Vez::Raiz, {}, false, 2, CONTINUA, 2, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, 2, ENCERRAR, 2, NADA}}},
        {"the Enter held as the credits ended does not open them again; a new press does",
         {{Vez::Raiz, {KEY_ENTER}, true, 2, CONTINUA, 2, COR_CREDITOS},
          {Vez::Raiz, {KEY_ENTER}, false, 2, CONTINUA, 2, COR_RAIZ},
          {Vez::Raiz, {}, false, 2, CONTINUA, 2, COR_RAIZ},
          {Vez::Raiz, {KEY_ENTER}, true, 2, CONTINUA, 2, COR_CREDITOS}}},
        {"the Enter that answered yes does not start play; a new press does",
         {{Vez::Sair, {KEY_ENTER}, false, 1, SIM, 1, NADA},
          {Vez::Visita, {KEY_ENTER}, false, 0, X, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_ENTER}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_ENTER}, false, SEGUE, JOGAR, 1, NADA}}},
        {"an Esc held through yes does not quit; a new press does",
         {{Vez::AbreSair, {KEY_ESC}, false, 0, X, 2, COR_SAIR},
          {Vez::Sair, {KEY_ESC, KEY_LEFT}, false, SEGUE, CONTINUA, 1, COR_SAIR},
          {Vez::Sair, {KEY_ESC, KEY_ENTER}, false, SEGUE, SIM, 1, NADA},
          {Vez::Visita, {KEY_ESC}, false, 0, X, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, SEGUE, ENCERRAR, 1, NADA}}},
        {"an arrow held from play does not flip the question; the Enter meant as no is no",
         {{Vez::AbreSair, {KEY_ESC, KEY_RIGHT}, false, 0, X, 2, COR_SAIR},
          {Vez::Sair, {KEY_RIGHT}, false, SEGUE, CONTINUA, 2, COR_SAIR},
          {Vez::Sair, {KEY_RIGHT}, false, SEGUE, CONTINUA, 2, COR_SAIR},
          {Vez::Sair, {KEY_RIGHT, KEY_ENTER}, false, SEGUE, NAO, 2, NADA}}},
        {"an arrow held into the question acts once let go and pressed again",
         {{Vez::AbreSair, {KEY_LEFT}, false, 0, X, 2, COR_SAIR},
          {Vez::Sair, {KEY_LEFT}, false, SEGUE, CONTINUA, 2, COR_SAIR},
          {Vez::Sair, {}, false, SEGUE, CONTINUA, 2, COR_SAIR},
          {Vez::Sair, {KEY_LEFT}, false, SEGUE, CONTINUA, 1, COR_SAIR}}},
        {"an arrow held into a root menu visit acts once let go; then held, it repeats",
         {{Vez::Visita, {KEY_DOWN}, false, 0, X, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_DOWN}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {}, false, SEGUE, CONTINUA, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_DOWN}, false, SEGUE, CONTINUA, 2, COR_RAIZ},
          {Vez::Raiz, {KEY_DOWN}, false, SEGUE, CONTINUA, 3, COR_RAIZ}}},
        {"Enter and Esc down as the credits open keep them open; a new Esc closes them",
         {{Vez::AbreCreditos, {KEY_ENTER, KEY_ESC}, false, 0, X, X, COR_CREDITOS},
          {Vez::Creditos, {KEY_ENTER, KEY_ESC}, false, 0, 0, X, COR_CREDITOS},
          {Vez::Creditos, {KEY_ENTER}, false, 0, 0, X, COR_CREDITOS},
          {Vez::Creditos, {KEY_ENTER, KEY_ESC}, false, 0, 1, X, NADA}}},
        {"nor does the Esc that closed them close credits opened again while it is held",
         {{Vez::Raiz, {KEY_ENTER, KEY_ESC}, true, 2, CONTINUA, 2, COR_CREDITOS},
          {Vez::Creditos, {KEY_ESC}, false, 0, 0, X, COR_CREDITOS},
          {Vez::Creditos, {}, false, 0, 0, X, COR_CREDITOS},
          {Vez::Creditos, {KEY_ESC}, false, 0, 1, X, NADA}}},
        {"Esc held on purpose in the root menu quits at once",
         {{Vez::Visita, {}, false, 0, X, 1, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, SEGUE, ENCERRAR, 1, NADA}}},
        {"the Enter that answered no is read by the next question at once",
         {{Vez::AbreSair, {KEY_ENTER, KEY_ESC}, false, 0, X, 2, COR_SAIR},
          {Vez::Sair, {KEY_ENTER, KEY_ESC}, false, SEGUE, NAO, 2, NADA},
          {Vez::AbreSair, {KEY_ENTER, KEY_ESC}, false, 0, X, 2, COR_SAIR},
          {Vez::Sair, {KEY_ENTER, KEY_ESC}, false, SEGUE, NAO, 2, NADA}}},
    };
    // clang-format on
    for (const CasoDeTecla& c : casos) {
        SCOPED_TRACE(c.nome);
        Inicializa();  // no key waited on
        int n = 0, valor = 0;
        for (const PassoDeTecla& p : c.passos) {
            SCOPED_TRACE(++n);
            apoio::SoltaTudo();
            Segura({});
            for (int k : p.teclas) key[k] = -1;
            if (p.botaoNoVoltar) ClicaNoVoltarDepoisDeAbertos();
            clear_to_color(screen, 0);
            if (p.antes != SEGUE) valor = p.antes;
            int r = QUALQUER;
            switch (p.tela) {
                case Vez::Visita:
                    valor = AbreRaiz();
                    break;
                case Vez::Raiz:
                    r = static_cast<int>(PassoRaiz(valor));
                    break;
                case Vez::AbreCreditos:
                    AbreCreditos();
                    break;
                case Vez::Creditos:
                    r = PassoCreditos();
                    break;
                case Vez::FechaCreditos:
                    FechaCreditos();
                    break;
                case Vez::AbreSair:
                    valor = AbreSair();
                    break;
                case Vez::Sair:
                    r = static_cast<int>(PassoSair(valor));
                    break;
            }
            EXPECT_EQ(r, p.resultado);
            if (p.depois != QUALQUER) {
                EXPECT_EQ(valor, p.depois);
            }
            EXPECT_EQ(CorEm(screen, 400, 300), p.mostrado);
        }
    }
}

// ---- The pointer selects only once moved or clicked since the screen began or the last arrow ----

TEST_F(MenuTeclas, OPonteiroSoEscolheSeMexeuDepoisDaUltimaSeta) {
    struct Caso {
        const char* nome;
        bool raiz;
        Ponto repouso;  // inside a zone, where the screen before left the pointer
        int tecla;
        int depoisDaTecla;  // the selection after one pass with the key held
        int daZona;         // the selection of the zone the pointer rests in
    };
    const Caso casos[] = {
        {"root menu, the pointer left in the play zone by a click",
         true,
         {397, 293},
         KEY_DOWN,
         2,
         1},
        {"exit question, the pointer in the no zone", false, {600, 480}, KEY_LEFT, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto UmPasso = [&](int& valor) {
            EXPECT_EQ(
                c.raiz ? static_cast<int>(PassoRaiz(valor)) : static_cast<int>(PassoSair(valor)),
                0);
        };
        apoio::SoltaTudo();
        Aponta(c.repouso.x, c.repouso.y, false);
        int valor = c.raiz ? AbreRaiz() : AbreSair();
        Segura({c.tecla});
        UmPasso(valor);
        EXPECT_EQ(valor, c.depoisDaTecla) << "the key works while the pointer rests";
        key[c.tecla] = 0;
        UmPasso(valor);
        EXPECT_EQ(valor, c.depoisDaTecla) << "the pointer at rest does not take it back";

        // One pixel of motion, even straight down, makes it the player's again.
        Aponta(c.repouso.x, c.repouso.y + 1, false);
        UmPasso(valor);
        EXPECT_EQ(valor, c.daZona) << "moved down one pixel, it selects its zone";

        // An arrow pressed after that is the more recent: it wins, and the pointer at rest
        // does not take the selection back until it moves again.
        Segura({c.tecla});
        UmPasso(valor);
        EXPECT_EQ(valor, c.depoisDaTecla) << "the arrow after the move wins";
        key[c.tecla] = 0;
        UmPasso(valor);
        EXPECT_EQ(valor, c.depoisDaTecla);
        Aponta(c.repouso.x + 1, c.repouso.y + 1, false);
        UmPasso(valor);
        EXPECT_EQ(valor, c.daZona) << "moved again, it wins again";
    }
}

TEST_F(MenuTeclas, OsCreditosAbertosPorCliqueNaoPrendemOCursorDepoisDoEsc) {
    // Opened by a click on CREDITS, closed with Esc: the pointer still rests on CREDITS, and
    // Up and Down work in the root menu at once.
    Aponta(400, 360, true);
    AbreCreditos();
    EXPECT_FALSE(PassoCreditos());
    Aponta(400, 360, false);
    Segura({KEY_ESC});
    EXPECT_TRUE(PassoCreditos());
    FechaCreditos();
    apoio::SoltaTudo();
    Aponta(400, 360, false);
    int opcao = 2;
    Segura({KEY_UP});
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 1);
    key[KEY_UP] = 0;
    Segura({KEY_DOWN});
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 2);
    EXPECT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(opcao, 3);
}

// ---- The exit confirmation ----

struct CasoSair {
    const char* nome;
    int escolha;
    std::vector<int> teclas;
    int mx, my, botao;
    std::vector<int> escolhas;  // after each pass
    PassoS ultimo;
};

using MenuSair = MenuTeste;

TEST_F(MenuSair, TeclasEPonteiroDecidemAEscolha) {
    const CasoSair casos[] = {
        {"Left, Left: no, yes, no", 2, {KEY_LEFT}, NENHUMA, 0, 0, {1, 2}, Desfecho::Fica},
        {"Right, Right: no, yes, no", 2, {KEY_RIGHT}, NENHUMA, 0, 0, {1, 2}, Desfecho::Fica},
        {"Enter on yes", 1, {KEY_ENTER}, NENHUMA, 0, 0, {1}, Desfecho::Sim},
        {"Enter on no", 2, {KEY_ENTER}, NENHUMA, 0, 0, {2}, Desfecho::Nao},
        // An arrow is more recent than a pointer at rest: each press toggles.
        {"Left wins over a pointer resting on no",
         2,
         {KEY_LEFT},
         600,
         480,
         0,
         {1, 2},
         Desfecho::Fica},
        {"Right wins over a pointer resting on yes",
         1,
         {KEY_RIGHT},
         150,
         480,
         0,
         {2, 1},
         Desfecho::Fica},
        {"Esc, Up and Down are not read",
         2,
         {KEY_ESC, KEY_UP, KEY_DOWN},
         NENHUMA,
         0,
         0,
         {2},
         Desfecho::Fica},
        {"click outside both zones", 2, {}, 400, 300, 1, {2}, Desfecho::Fica},
    };
    for (const CasoSair& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        for (int k : c.teclas) key[k] = -1;
        if (c.mx != NENHUMA) Aponta(c.mx, c.my, c.botao != 0);
        int escolha = c.escolha;
        PassoS p = Desfecho::Fica;
        for (size_t i = 0; i < c.escolhas.size(); ++i) {
            p = PassoSair(escolha);
            EXPECT_EQ(escolha, c.escolhas[i]) << "after pass " << i + 1;
        }
        EXPECT_EQ(p, c.ultimo);
    }
}

TEST_F(MenuSair, AbreNoNaoEDeixaSuaImagemNoBuffer) {
    Segura({KEY_ENTER, KEY_ESC});  // Enter and Esc held together during play
    EXPECT_FALSE(Pergunta());
    EXPECT_EQ(CorEm(buffer, 400, 300), COR_SAIR);
    EXPECT_EQ(CorEm(buffer, 550, 509), COR_CURSOR);
    EXPECT_EQ(CorEm(buffer, 114, 509), COR_SAIR);
    // Its first picture is shown as it opens; the step that answers shows nothing.
    EXPECT_EQ(CorEm(screen, 400, 300), COR_SAIR);

    apoio::SoltaTudo();
    ClicaDepois(150, 480);
    EXPECT_TRUE(Pergunta());
    EXPECT_FALSE(menu.getfim());  // the confirmation never touches the quit flag
}

}  // namespace

namespace {

// A root menu left alone shows the same picture pass after pass: the pass leaves the buffer as
// it is (a mark only the test makes there stays), until the cursor moves or another screen has
// drawn over it.
TEST_F(MenuTeste, UmMenuParadoNaoRedesenhaOQueOBufferJaTem) {
    const int MARCA = apoio::Codigo({7, 7, 7});
    int opcao = AbreRaiz();
    ASSERT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    putpixel(buffer, 700, 20, MARCA);
    ASSERT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(getpixel(screen, 700, 20), MARCA) << "left alone: nothing drawn";
    key[KEY_DOWN] = -1;
    putpixel(buffer, 700, 20, MARCA);
    ASSERT_EQ(PassoRaiz(opcao), Desfecho::Fica);  // drawn with the choice it moved to
    key[KEY_DOWN] = 0;
    EXPECT_EQ(CorEm(screen, 700, 20), COR_RAIZ) << "the cursor moved: drawn again";
    EXPECT_EQ(CorEm(screen, 90, 340), COR_CURSOR);
    // The credits drew over the buffer: the root menu's next pass draws its own picture.
    Segura({KEY_ENTER});
    ClicaNoVoltarDepoisDeAbertos();
    ASSERT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    apoio::SoltaTudo();
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
    ASSERT_EQ(PassoRaiz(opcao), Desfecho::Fica);
    EXPECT_EQ(CorEm(screen, 400, 300), COR_RAIZ);
}

}  // namespace
