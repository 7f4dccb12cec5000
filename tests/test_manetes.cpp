// The pads as the game reads them from the library's joy[]: which pad steers which player, the
// keys' priorities across keyboard and pads, the menus and the exit question, a pad that is not
// there.
#include "apoio.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "jogo/ConfirmacaoSaida.h"
#include "jogo/Constantes.h"
#include "jogo/Entrada.h"
#include "jogo/Jogador.h"
#include "jogo/Executor.h"
#include "jogo/Menu.h"
#include "plataforma/Manetes.h"

using namespace maraberto;

namespace {

// A pad's state as the library leaves it: the left stick as digital presses past its dead zone
// (-1, 0, 1 on each axis) and the buttons held; a pad with no Start reads its second button.
struct Estado {
    int x, y;
    std::initializer_list<int> botoes;
};
constexpr int PRIMEIRO = 0, SEGUNDO = 1, BOTOES = 11;

void SoltaManetes() {
    for (int i = 0; i < MAX_JOYSTICKS; ++i) std::memset(&joy[i], 0, sizeof(JOYSTICK_INFO));
    num_joysticks = 0;
}

void Manete(int n, const Estado& e) {
    num_joysticks = std::max(num_joysticks, n + 1);
    JOYSTICK_INFO& j = joy[n];
    std::memset(&j, 0, sizeof j);
    j.num_sticks = 1;
    j.stick[0].num_axis = 2;
    j.stick[0].axis[0].d1 = e.x < 0;
    j.stick[0].axis[0].d2 = e.x > 0;
    j.stick[0].axis[1].d1 = e.y < 0;
    j.stick[0].axis[1].d2 = e.y > 0;
    j.num_buttons = BOTOES;
    for (int b : e.botoes) j.button[b].b = 1;
}

class ManetesTeste : public apoio::TelaDeMemoria {
protected:
    void SetUp() override {
        TelaDeMemoria::SetUp();
        SoltaManetes();
    }
    void TearDown() override {
        SoltaManetes();
        TelaDeMemoria::TearDown();
    }
};

struct Caso {
    const char* nome;
    short jogador;
    Estado manete1, manete2;
    std::initializer_list<int> teclas;
    bool bloqDireita;
    Quadro quadro;  // the frame after one Movimento from the start, down, frame
};

using ManetesJogadores = ManetesTeste;

TEST_F(ManetesJogadores, CadaManeteGuiaOSeuJogadorComAsPrioridadesDasTeclas) {
    constexpr Estado PARADO{0, 0, {}};
    const Quadro INICIO = Quadros::BAIXO;
    const Caso casos[] = {
        {"pad 1 right turns player one", 1, {1, 0, {}}, PARADO, {}, false, Quadros::DIREITA},
        {"pad 2 up moves player two", 2, PARADO, {0, -1, {}}, {}, false, Quadros::CIMA},
        {"pad 2 does not steer player one", 1, PARADO, {1, 0, {}}, {}, false, INICIO},
        {"pad 1 does not steer player two", 2, {1, 0, {}}, PARADO, {}, false, INICIO},
        {"no pad steers a player number 3", 3, {1, 0, {}}, {1, 0, {}}, {}, false, INICIO},
        {"pad up over the key down", 1, {0, -1, {}}, PARADO, {KEY_DOWN}, false, Quadros::CIMA},
        {"the key up over pad right", 1, {1, 0, {}}, PARADO, {KEY_UP}, false, Quadros::CIMA},
        {"pad right blocked gives the key left",
         2,
         {0, 0, {}},
         {1, 0, {}},
         {KEY_A},
         true,
         Quadros::ESQUERDA},
        {"up and right on one pad: up", 2, PARADO, {1, -1, {}}, {}, false, Quadros::CIMA},
        {"buttons do not steer", 1, {0, 0, {PRIMEIRO, SEGUNDO}}, PARADO, {}, false, INICIO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::SoltaTudo();
        Manete(0, c.manete1);
        Manete(1, c.manete2);
        for (int k : c.teclas) key[k] = -1;
        Jogador j(c.jogador);
        j.Posicionar(Inicio::JOGADOR1);
        Jogador longe;  // far away: only the right bound can block
        longe.setx(-30000);
        j.testecolisao(&longe, INT_MIN, c.bloqDireita ? j.getx() : INT_MAX, INT_MIN, INT_MAX);
        apoio::Move(j);
        EXPECT_EQ(j.getsx(), c.quadro.sx);
        EXPECT_EQ(j.getsy(), c.quadro.sy);
    }
}

TEST_F(ManetesJogadores, UmManeteQueNaoEstaLigadoNaoGuiaNinguem) {
    Manete(1, {1, 0, {PRIMEIRO}});
    num_joysticks = 1;  // joy[1] holds what a pad left there, but the library found one pad
    Jogador j(2);
    j.Posicionar(Inicio::JOGADOR2);
    apoio::Move(j);
    EXPECT_EQ(j.getsx(), Quadros::BAIXO.sx);
    EXPECT_FALSE(apoio::SemTela().getmanetes().Ativa(1));
    EXPECT_FALSE(apoio::SeguraAgora(Acao::Confirmar));
}

// The menus, with solid pictures.
class ManetesMenus : public ManetesTeste {
protected:
    void SetUp() override {
        ManetesTeste::SetUp();
        buffer = create_bitmap(800, 600);
        fundo = apoio::Solida(800, 600, apoio::Cor{20, 40, 60});
        cursor = apoio::Solida(703, 359, apoio::ROSA);
        menu.setbuffer(buffer);
        menu.setfundoraiz(fundo);
        menu.setfundocreditos(fundo);
        menu.setfundosair(fundo);
        menu.setcursor(cursor);
        menu.setexecutor(&executor);
        executor.setbuffer(buffer);
    }
    void TearDown() override {
        for (BITMAP* b : {buffer, fundo, cursor}) destroy_bitmap(b);
        ManetesTeste::TearDown();
    }
    // Each screen driven through the runner, one pass with the option or choice it begins with.
    Desfecho PassoRaiz(int& opcao) {
        menu.setopcao(opcao);
        const Desfecho d = apoio::Passa(executor, menu);
        opcao = menu.getopcao();
        return d;
    }
    int AbreSair() {
        executor.Comecar(menu.getconfirmacao());
        return menu.getconfirmacao().getopcao();
    }
    Desfecho PassoSair(int& escolha) {
        menu.getconfirmacao().setopcao(escolha);
        const Desfecho d = apoio::Passa(executor, menu.getconfirmacao());
        escolha = menu.getconfirmacao().getopcao();
        return d;
    }

    Menu menu;
    Executor executor{apoio::SemTela()};
    BITMAP* buffer = nullptr;
    BITMAP* fundo = nullptr;
    BITMAP* cursor = nullptr;
};

TEST_F(ManetesMenus, NaRaizQualquerManeteMoveOCursorEOPrimeiroBotaoEEnter) {
    struct CasoRaiz {
        const char* nome;
        int manete;
        Estado estado;
        int opcao, opcaoDepois;
        Desfecho passo;
    };
    const CasoRaiz casos[] = {
        {"pad 1 down", 0, {0, 1, {}}, 1, 2, Desfecho::Fica},
        {"pad 2 up wraps to exit", 1, {0, -1, {}}, 1, 3, Desfecho::Fica},
        {"sideways does nothing", 1, {1, 0, {}}, 2, 2, Desfecho::Fica},
        {"pad 2's first button on play", 1, {0, 0, {PRIMEIRO}}, 1, 1, Desfecho::Jogar},
        {"pad 1's first button on exit", 0, {0, 0, {PRIMEIRO}}, 3, 3, Desfecho::Encerrar},
        {"Start (here the second button) does not quit",
         0,
         {0, 0, {SEGUNDO}},
         1,
         1,
         Desfecho::Fica},
    };
    for (const CasoRaiz& c : casos) {
        SCOPED_TRACE(c.nome);
        SoltaManetes();
        Manete(c.manete, c.estado);
        menu.Inicializar();
        executor.getentrada().SoltaTodas();
        int opcao = c.opcao;
        EXPECT_EQ(PassoRaiz(opcao), c.passo);
        EXPECT_EQ(opcao, c.opcaoDepois);
        EXPECT_EQ(menu.getfim(), c.passo == Desfecho::Encerrar);
    }
}

TEST_F(ManetesMenus, OBotaoQueAbriuOsCreditosSoOsFechaDepoisDeSolto) {
    Manete(1, {0, 0, {PRIMEIRO}});
    executor.Comecar(menu.getcreditos());
    EXPECT_FALSE(apoio::Passa(executor, menu.getcreditos()) != Desfecho::Fica);
    EXPECT_FALSE(apoio::Passa(executor, menu.getcreditos()) != Desfecho::Fica);
    Manete(1, {0, 0, {}});
    EXPECT_FALSE(apoio::Passa(executor, menu.getcreditos()) != Desfecho::Fica);
    Manete(0, {0, 0, {PRIMEIRO}});
    EXPECT_TRUE(apoio::Passa(executor, menu.getcreditos()) != Desfecho::Fica);
}

TEST_F(ManetesMenus, NaPerguntaOsLadosAlternamEOPrimeiroBotaoResponde) {
    int escolha = AbreSair();  // no
    Manete(0, {-1, 0, {}});
    EXPECT_EQ(PassoSair(escolha), Desfecho::Fica);
    EXPECT_EQ(escolha, 1) << "left toggles to yes";
    SoltaManetes();
    Manete(1, {1, 0, {}});
    PassoSair(escolha);
    EXPECT_EQ(escolha, 2) << "right toggles back to no";
    Manete(1, {0, 1, {SEGUNDO}});
    PassoSair(escolha);
    EXPECT_EQ(escolha, 2) << "down and Start are not read here";
    Manete(1, {1, 0, {}});
    PassoSair(escolha);
    Manete(1, {0, 0, {PRIMEIRO}});
    EXPECT_EQ(PassoSair(escolha), Desfecho::Sim);
}

TEST_F(ManetesMenus, UmManeteSeguradoParaDentroDaPerguntaSoAgeDepoisDeSolto) {
    // Pad 2 still steering left as Start opens the question, and its first button down.
    Manete(1, {-1, 0, {PRIMEIRO}});
    int escolha = AbreSair();
    EXPECT_EQ(PassoSair(escolha), Desfecho::Nao)
        << "as with Enter, a first button down as the question opens answers no";
    Manete(1, {-1, 0, {}});
    escolha = AbreSair();
    EXPECT_EQ(PassoSair(escolha), Desfecho::Fica);
    EXPECT_EQ(escolha, 2) << "the left held from play does not toggle";
    Manete(1, {0, 0, {}});
    PassoSair(escolha);
    Manete(1, {-1, 0, {}});
    PassoSair(escolha);
    EXPECT_EQ(escolha, 1) << "pressed again, it does";
}

TEST_F(ManetesTeste, StartEEscEmJogoSoNele) {
    Manete(1, {0, 0, {SEGUNDO}});
    EXPECT_TRUE(apoio::SeguraAgora(Acao::Interromper));
    EXPECT_FALSE(apoio::SeguraAgora(Acao::Voltar)) << "the menus' Esc is the key alone";
    SoltaManetes();
    EXPECT_FALSE(apoio::SeguraAgora(Acao::Interromper));
    key[KEY_ESC] = -1;
    EXPECT_TRUE(apoio::SeguraAgora(Acao::Interromper));
    EXPECT_TRUE(apoio::SeguraAgora(Acao::Voltar));
}

// The kernel's numbers of axes (linux/input-event-codes.h, whose KEY_ names would take the
// library's place here).
constexpr unsigned char ABS_X = 0x00, ABS_HAT0X = 0x10, ABS_HAT0Y = 0x11;
constexpr int ABS_CNT = 0x40;

// The kernel's axis map holds ABS_CNT entries whatever count a device reports; the library reads
// the count as a signed char and keeps at most the axes of its sticks.
TEST(ManetesMapas, ACruzSoDeEixosQueOMapaEABibliotecaTem) {
    struct CasoMapa {
        const char* nome;
        int relatados;
        int cruzX, cruzY;  // where the map puts the d-pad's axes
        Manetes::LugarDeEixo x, y;
    };
    const CasoMapa casos[] = {
        {"a common pad: 8 axes, the d-pad last", 8, 6, 7, {3, 0}, {3, 1}},
        {"100 axes: the library keeps 15", 100, 6, 7, {3, 0}, {3, 1}},
        {"the d-pad past the library's 15", 100, 20, 21, {}, {}},
        {"255 axes: the library reads -1 and makes no stick", 255, 6, 7, {}, {}},
        {"the d-pad at the map's end, 200 reported", 200, ABS_CNT - 2, ABS_CNT - 1, {}, {}},
        {"an odd last axis is a stick of one", 7, 5, 6, {2, 1}, {3, 0}},
    };
    for (const CasoMapa& c : casos) {
        SCOPED_TRACE(c.nome);
        // Exactly the kernel's size on the heap: a read past it is caught under the sanitizers.
        std::vector<unsigned char> mapa(ABS_CNT, ABS_X);
        mapa[c.cruzX] = ABS_HAT0X;
        mapa[c.cruzY] = ABS_HAT0Y;
        const Manetes::Cruz cruz = Manetes::CruzDoMapa(mapa.data(), ABS_CNT, c.relatados);
        EXPECT_EQ(cruz.x.stick, c.x.stick);
        EXPECT_EQ(cruz.x.eixo, c.x.eixo);
        EXPECT_EQ(cruz.y.stick, c.y.stick);
        EXPECT_EQ(cruz.y.eixo, c.y.eixo);
    }
}

}  // namespace
