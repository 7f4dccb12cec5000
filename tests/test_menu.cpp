// The three menu screens, one pass at a time: the mouse zones' edges, the keys, the cursor picture,
// what each screen leaves in the back buffer, and the quit flag.
#include "apoio.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>
#include <vector>

#include "jogo/Menu.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

constexpr Cor COR_RAIZ{200, 40, 40};
constexpr Cor COR_CREDITOS{40, 200, 40};
constexpr Cor COR_SAIR{40, 40, 200};
constexpr Cor COR_CURSOR{250, 250, 0};

using Passo = Menu::Andamento;
using PassoS = ConfirmacaoSaida::Andamento;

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
        rectfill(cursor, 348, 154, 348 + 354 - 1, 154 + 130 - 1,
                 makecol(COR_CURSOR.r, COR_CURSOR.g, COR_CURSOR.b));
        menu.setbuffer(buffer);
        menu.setfundoraiz(raiz);
        menu.setfundocreditos(creditos);
        menu.setfundosair(sair);
        menu.setcursor(cursor);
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

    Menu menu;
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
            menu.Inicializar();
            if (z.tela == Tela::Raiz) {
                const int antes = z.valor % 3 + 1;
                int opcao = antes;
                Aponta(p.x, p.y, false);
                EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Continua);
                EXPECT_EQ(opcao, p.dentro ? z.valor : antes);
                if (z.valor == 2) continue;  // a click there opens the credits, which wait
                opcao = antes;
                Aponta(p.x, p.y, true);
                const Passo esperado =
                    !p.dentro ? Passo::Continua : (z.valor == 1 ? Passo::Jogar : Passo::Encerrar);
                EXPECT_EQ(menu.PassoRaiz(opcao), esperado);
                EXPECT_EQ(menu.getfim(), p.dentro && z.valor == 3);
            } else if (z.tela == Tela::Creditos) {
                Aponta(p.x, p.y, true);
                EXPECT_EQ(menu.PassoCreditos(), p.dentro);
            } else {
                const int antes = 3 - z.valor;
                int escolha = antes;
                Aponta(p.x, p.y, false);
                EXPECT_EQ(menu.getconfirmacao().Passo(escolha), PassoS::Continua);
                EXPECT_EQ(escolha, p.dentro ? z.valor : antes);
                escolha = antes;
                Aponta(p.x, p.y, true);
                const PassoS esperado =
                    !p.dentro ? PassoS::Continua : (z.valor == 1 ? PassoS::Sim : PassoS::Nao);
                EXPECT_EQ(menu.getconfirmacao().Passo(escolha), esperado);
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
        {"Up on play wraps to exit", 1, {KEY_UP}, NENHUMA, 0, 0, 3, Passo::Continua, false},
        {"Down on exit wraps to play", 3, {KEY_DOWN}, NENHUMA, 0, 0, 1, Passo::Continua, false},
        {"Up on credits", 2, {KEY_UP}, NENHUMA, 0, 0, 1, Passo::Continua, false},
        {"Down on play", 1, {KEY_DOWN}, NENHUMA, 0, 0, 2, Passo::Continua, false},
        {"Up over Down", 1, {KEY_UP, KEY_DOWN}, NENHUMA, 0, 0, 3, Passo::Continua, false},
        {"pointer on credits holds against Up",
         2,
         {KEY_UP},
         400,
         360,
         0,
         2,
         Passo::Continua,
         false},
        {"pointer on credits holds against Down",
         2,
         {KEY_DOWN},
         400,
         360,
         0,
         2,
         Passo::Continua,
         false},
        {"Enter and Esc on play", 1, {KEY_ENTER, KEY_ESC}, NENHUMA, 0, 0, 1, Passo::Jogar, false},
        {"Enter and Esc on exit", 3, {KEY_ENTER, KEY_ESC}, NENHUMA, 0, 0, 3, Passo::Encerrar, true},
        {"Enter and Esc on credits: the Esc that ended them does not quit",
         2,
         {KEY_ENTER, KEY_ESC},
         NENHUMA,
         0,
         0,
         2,
         Passo::Continua,
         false},
        {"Enter alone on exit", 3, {KEY_ENTER}, NENHUMA, 0, 0, 3, Passo::Encerrar, true},
        {"Esc alone", 1, {KEY_ESC}, NENHUMA, 0, 0, 1, Passo::Encerrar, true},
        {"click outside every zone", 2, {}, 700, 100, 1, 2, Passo::Continua, false},
        {"keypad Enter is not Enter", 1, {KEY_ENTER_PAD}, NENHUMA, 0, 0, 1, Passo::Continua, false},
    };
    for (const CasoRaiz& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        menu.Inicializar();
        for (int k : c.teclas) key[k] = -1;
        if (c.mx != NENHUMA) Aponta(c.mx, c.my, c.botao != 0);
        int opcao = c.opcao;
        EXPECT_EQ(menu.PassoRaiz(opcao), c.passo);
        EXPECT_EQ(opcao, c.opcaoDepois);
        EXPECT_EQ(menu.getfim(), c.fim);
    }
}

TEST_F(MenuRaiz, UmaVisitaComecaNoJogarEOFimImpedeQualquerOutra) {
    Segura({KEY_ENTER});
    EXPECT_EQ(menu.Raiz(), Menu::Destino::Jogar);  // Enter on the first pass: play selected
    EXPECT_FALSE(menu.getfim());

    apoio::SoltaTudo();
    Segura({KEY_ESC});
    EXPECT_EQ(menu.Raiz(), Menu::Destino::Encerrar);
    ASSERT_TRUE(menu.getfim());

    // Nothing runs again: no picture, and Enter on play is not read.
    apoio::SoltaTudo();
    Segura({KEY_ENTER});
    clear_to_color(buffer, makecol(9, 9, 9));
    EXPECT_EQ(menu.Raiz(), Menu::Destino::Encerrar);
    int opcao = 1;
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Encerrar);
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
    menu.AguardaPonteiro();
    int opcao = 1;
    Segura({KEY_DOWN});
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Continua);
    EXPECT_EQ(opcao, 2) << "Down works while the pointer has not moved";

    // Once it moves it is the player's, and holds its zone as ever.
    apoio::SoltaTudo();
    Aponta(401, 300, false);
    Segura({KEY_DOWN});
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Continua);
    EXPECT_EQ(opcao, 1);

    // A click where it stands counts as using it too.
    Aponta(400, 300, false);
    menu.AguardaPonteiro();
    apoio::SoltaTudo();
    Aponta(400, 300, true);
    opcao = 3;
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Jogar);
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
            ASSERT_EQ(menu.PassoRaiz(valor), Passo::Continua);
        else
            ASSERT_EQ(menu.getconfirmacao().Passo(valor), PassoS::Continua);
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
    menu.AbreCreditos();
    EXPECT_FALSE(menu.PassoCreditos());
    EXPECT_FALSE(menu.PassoCreditos());
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
    apoio::SoltaTudo();
    Segura({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER_PAD});
    EXPECT_FALSE(menu.PassoCreditos());
    Segura({KEY_ENTER});
    EXPECT_TRUE(menu.PassoCreditos());
    // Ended by Enter: the credits picture stays in the back buffer for the root menu to show.
    EXPECT_EQ(CorEm(buffer, 400, 300), COR_CREDITOS);
}

TEST_F(MenuCreditos, EscFechaLogoEDeixaOBufferLimpoAposUmaPassada) {
    menu.AbreCreditos();
    EXPECT_FALSE(menu.PassoCreditos());
    Aponta(400, 550, false);  // in the back zone, no button
    Segura({KEY_ESC});
    EXPECT_TRUE(menu.PassoCreditos());
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) ASSERT_EQ(getpixel(buffer, x, y), 0) << x << "," << y;
}

TEST_F(MenuCreditos, AbertosPeloEnterEFechadosPeloBotaoAPassadaDaRaizMostraOsCreditos) {
    // Enter opens them and is ignored; the button in the back zone ends them on their first
    // pass; the rest of the root menu's pass shows what they left.
    Segura({KEY_ENTER});
    Aponta(400, 550, true);
    int opcao = 2;
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Continua);
    EXPECT_EQ(opcao, 2);
    EXPECT_EQ(CorEm(screen, 400, 300), COR_CREDITOS);
    EXPECT_EQ(CorEm(screen, 90, 340), COR_CREDITOS);  // no root cursor over it
}

TEST_F(MenuCreditos, FechadosPeloEscAntesDeDesenharDeixamAImagemDaRaiz) {
    Segura({KEY_ENTER, KEY_ESC});
    int opcao = 2;
    EXPECT_EQ(menu.PassoRaiz(opcao), Passo::Continua);
    EXPECT_FALSE(menu.getfim());
    // The root menu's pass goes on and shows the picture it drew before the credits.
    EXPECT_EQ(CorEm(screen, 400, 300), COR_RAIZ);
    EXPECT_EQ(CorEm(screen, 90, 340), COR_CURSOR);
}

// ---- A key that ends a screen does not act again on the next one ----

enum class Vez { Raiz, Creditos, Sair };
struct PassoDeTecla {
    Vez tela;
    std::vector<int> teclas;
    bool botaoNoVoltar;  // the left button down, the pointer in the credits' back zone
    int antes;           // the option or the choice the pass begins with
    int resultado;       // Passo, PassoS, or the credits' end, as an int
    Cor mostrado;        // what the pass shows at (400, 300); black for a pass that shows nothing
};
struct CasoDeTecla {
    const char* nome;
    std::vector<PassoDeTecla> passos;
};

using MenuTeclas = MenuTeste;

TEST_F(MenuTeclas, UmaTeclaQueTerminaUmaTelaSoAgeDepoisDeSolta) {
    const int CONTINUA = static_cast<int>(Passo::Continua);
    const int JOGAR = static_cast<int>(Passo::Jogar);
    const int ENCERRAR = static_cast<int>(Passo::Encerrar);
    const int SIM = static_cast<int>(PassoS::Sim), NAO = static_cast<int>(PassoS::Nao);
    const Cor NADA = apoio::PRETO;
    // clang-format off
    const CasoDeTecla casos[] = {
        {"the Esc that ended the credits, held on, does not quit; a new press does",
         {{Vez::Raiz, {KEY_ENTER, KEY_ESC}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {KEY_ESC}, false, 2, ENCERRAR, NADA}}},
        {"the Enter held as the credits ended does not open them again; a new press does",
         {{Vez::Raiz, {KEY_ENTER}, true, 2, CONTINUA, COR_CREDITOS},
          {Vez::Raiz, {KEY_ENTER}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {KEY_ENTER}, true, 2, CONTINUA, COR_CREDITOS}}},
        {"the Enter that answered yes does not start play; a new press does",
         {{Vez::Sair, {KEY_ENTER}, false, 1, SIM, NADA},
          {Vez::Raiz, {KEY_ENTER}, false, 1, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {}, false, 1, CONTINUA, COR_RAIZ},
          {Vez::Raiz, {KEY_ENTER}, false, 1, JOGAR, NADA}}},
        {"nor does it close credits opened again while it is held",
         {{Vez::Raiz, {KEY_ENTER, KEY_ESC}, false, 2, CONTINUA, COR_RAIZ},
          {Vez::Creditos, {KEY_ESC}, false, 0, 0, COR_CREDITOS},
          {Vez::Creditos, {}, false, 0, 0, COR_CREDITOS},
          {Vez::Creditos, {KEY_ESC}, false, 0, 1, NADA}}},
        {"Esc held on purpose in the root menu quits at once",
         {{Vez::Raiz, {KEY_ESC}, false, 1, ENCERRAR, NADA}}},
        {"the Enter that answered no is read by the next confirmation",
         {{Vez::Sair, {KEY_ENTER, KEY_ESC}, false, 2, NAO, NADA},
          {Vez::Sair, {KEY_ENTER, KEY_ESC}, false, 2, NAO, NADA}}},
    };
    // clang-format on
    for (const CasoDeTecla& c : casos) {
        SCOPED_TRACE(c.nome);
        menu.Inicializar();  // no key waited on
        int n = 0;
        for (const PassoDeTecla& p : c.passos) {
            SCOPED_TRACE(++n);
            apoio::SoltaTudo();
            Segura({});
            for (int k : p.teclas) key[k] = -1;
            if (p.botaoNoVoltar) Aponta(400, 550, true);
            clear_to_color(screen, 0);
            int valor = p.antes;
            const int r = p.tela == Vez::Raiz ? static_cast<int>(menu.PassoRaiz(valor))
                          : p.tela == Vez::Creditos
                              ? static_cast<int>(menu.PassoCreditos())
                              : static_cast<int>(menu.getconfirmacao().Passo(valor));
            EXPECT_EQ(r, p.resultado);
            EXPECT_EQ(CorEm(screen, 400, 300), p.mostrado);
        }
    }
}

// ---- The pointer's zones wait for it on every visit ----

TEST_F(MenuTeclas, UmPonteiroParadoDesdeOComecoDaTelaNaoEscolhe) {
    struct Caso {
        const char* nome;
        bool raiz;
        Ponto repouso;  // inside a zone, where the screen before left the pointer
        int tecla;
        int depois;  // the selection after one pass with the key held
    };
    const Caso casos[] = {
        {"root menu, the pointer left in the play zone by a click", true, {397, 293}, KEY_DOWN, 2},
        {"exit confirmation, the pointer in the no zone", false, {600, 480}, KEY_LEFT, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        // The pointer was in use on the screen before.
        Aponta(10, 10, false);
        menu.AguardaPonteiro();
        Aponta(c.repouso.x, c.repouso.y, false);
        int antes = 0;
        if (c.raiz)
            menu.PassoRaiz(antes = 1);
        else
            menu.getconfirmacao().Passo(antes = 2);

        int valor = c.raiz ? menu.AbreRaiz() : menu.getconfirmacao().Abre();
        Segura({c.tecla});
        EXPECT_EQ(c.raiz ? static_cast<int>(menu.PassoRaiz(valor))
                         : static_cast<int>(menu.getconfirmacao().Passo(valor)),
                  0);
        EXPECT_EQ(valor, c.depois) << "the key works while the pointer rests";
        // One pixel of motion makes it the player's again, and it holds its zone.
        apoio::SoltaTudo();
        Aponta(c.repouso.x + 1, c.repouso.y, false);
        Segura({c.tecla});
        c.raiz ? (void)menu.PassoRaiz(valor) : (void)menu.getconfirmacao().Passo(valor);
        EXPECT_EQ(valor, c.raiz ? 1 : 2);
    }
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
        {"Left, Left: no, yes, no", 2, {KEY_LEFT}, NENHUMA, 0, 0, {1, 2}, PassoS::Continua},
        {"Right, Right: no, yes, no", 2, {KEY_RIGHT}, NENHUMA, 0, 0, {1, 2}, PassoS::Continua},
        {"Enter on yes", 1, {KEY_ENTER}, NENHUMA, 0, 0, {1}, PassoS::Sim},
        {"Enter on no", 2, {KEY_ENTER}, NENHUMA, 0, 0, {2}, PassoS::Nao},
        {"pointer on no holds against Left", 2, {KEY_LEFT}, 600, 480, 0, {2, 2}, PassoS::Continua},
        {"pointer on yes holds against Right",
         1,
         {KEY_RIGHT},
         150,
         480,
         0,
         {1, 1},
         PassoS::Continua},
        {"Esc, Up and Down are not read",
         2,
         {KEY_ESC, KEY_UP, KEY_DOWN},
         NENHUMA,
         0,
         0,
         {2},
         PassoS::Continua},
        {"click outside both zones", 2, {}, 400, 300, 1, {2}, PassoS::Continua},
    };
    for (const CasoSair& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        for (int k : c.teclas) key[k] = -1;
        if (c.mx != NENHUMA) Aponta(c.mx, c.my, c.botao != 0);
        int escolha = c.escolha;
        PassoS p = PassoS::Continua;
        for (size_t i = 0; i < c.escolhas.size(); ++i) {
            p = menu.getconfirmacao().Passo(escolha);
            EXPECT_EQ(escolha, c.escolhas[i]) << "after pass " << i + 1;
        }
        EXPECT_EQ(p, c.ultimo);
    }
}

TEST_F(MenuSair, AbreNoNaoEDeixaSuaImagemNoBuffer) {
    Segura({KEY_ENTER, KEY_ESC});  // Enter and Esc held together during play
    EXPECT_FALSE(menu.Sair());
    EXPECT_EQ(CorEm(buffer, 400, 300), COR_SAIR);
    EXPECT_EQ(CorEm(buffer, 550, 509), COR_CURSOR);
    EXPECT_EQ(CorEm(buffer, 114, 509), COR_SAIR);
    EXPECT_EQ(CorEm(screen, 400, 300), (Cor{1, 2, 3}));  // the last picture is not shown

    apoio::SoltaTudo();
    Aponta(150, 480, true);
    EXPECT_TRUE(menu.Sair());
    EXPECT_FALSE(menu.getfim());  // the confirmation never touches the quit flag
}

}  // namespace
