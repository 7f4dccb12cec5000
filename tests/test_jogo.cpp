// The game object: what a screen leaves in the back buffer for the next one, and a long run
// through the real screen loops (root menu, both screens of play, the exit confirmation) at
// constant stack and memory.
#include "apoio.h"
#include "fase.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "jogo/Constantes.h"
#include "jogo/Jogador.h"
#include "jogo/Jogo.h"
#include "jogo/Menu.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

using JogoQuadro = apoio::TelaDeMemoria;

// After a "no" the level shows the confirmation's last picture for one more frame.
TEST_F(JogoQuadro, ONaoDaConfirmacaoApareceNoQuadroSeguinteDaFase) {
    const Cor sairCor{40, 40, 200}, cursorCor{250, 250, 0};
    apoio::Fase::Imagens im;
    im.mar = apoio::Solida(800, 1800, Cor{0, 90, 160});
    im.barreira = apoio::Solida(800, 600, apoio::ROSA);
    im.folha1 = apoio::Solida(703, 359, cursorCor);
    im.fundosair = apoio::Solida(800, 600, sairCor);
    apoio::Fase fase(800, 600, im);
    BITMAP* buffer = fase.getbuffer();

    key[KEY_ESC] = key[KEY_ENTER] = -1;
    fase.Comeca();
    EXPECT_EQ(fase.Passo(), Desfecho::Fica);
    EXPECT_EQ(CorEm(screen, 5, 5), sairCor);
    EXPECT_EQ(CorEm(screen, 550, 509), cursorCor);
    EXPECT_EQ(CorEm(buffer, 5, 5), sairCor) << "left: the next pass's sea covers it";
}

// ---- A long run ----
//
// Play is started and left a hundred times through Menu::Iniciar's own loop, with about a
// thousand moves inside each visit of play. Player one is a pilot that follows a script from its
// Movimento, which every pass of play calls: it crosses between the two screens, opens and
// refuses the exit confirmation, then holds Esc to open it once more. Between the "yes" and the
// root menu's next pass no code of the test runs, so answering that last confirmation and choosing
// play again is done by a second thread, a user who watches the screen as a person would.

constexpr Cor COR_RAIZ{200, 40, 40};
constexpr Cor COR_SAIR{40, 40, 200};
constexpr Cor COR_FASE{20, 120, 20};
constexpr int SIM_X = 150, SIM_Y = 480;   // inside the yes zone, outside every root zone
constexpr int FORA_X = 700, FORA_Y = 20;  // outside every zone

struct Roteiro {
    int visitas, voltas, recusas;
    // progress, kept by the pilot
    int visita = 0, trocas = 0, naos = 0, movimentos = 0;
    bool pediu = false, foiParaTela2 = false, voltouParaTela1 = false;
    // the moves seen to happen
    long idas = 0, voltasVistas = 0, recusasVistas = 0;
    // between the pilot and the user
    std::atomic<int> pedidos{0};
    std::atomic<bool> terminado{false}, abandonar{false}, menuAcabou{false};
    // what was measured
    std::uintptr_t pilhaMin = UINTPTR_MAX, pilhaMax = 0;
    bool pilhaCresceu = false;
    std::size_t heapInicio = 0, heapFim = 0;
};

class Piloto : public Jogador {
public:
    Piloto(Roteiro& roteiro, Jogador& par) : r(roteiro), outro(par) {}

    void Movimento() override {
        Jogador::Movimento();
        volatile char marca = 0;
        Mede(reinterpret_cast<std::uintptr_t>(&marca));
        ++r.movimentos;
        if (!r.abandonar) Conduz();
    }

private:
    void Mede(std::uintptr_t pilha) {
        if (r.visita <= 1) {
            r.pilhaMin = std::min(r.pilhaMin, pilha);
            r.pilhaMax = std::max(r.pilhaMax, pilha);
        } else if (pilha < r.pilhaMin || pilha > r.pilhaMax) {
            r.pilhaCresceu = true;
        }
    }
    void PoeX(short novo) {
        setx(novo);
        outro.setx(novo);
    }
    // What the last pass did: each screen places the players as they enter it, and a refused
    // confirmation's picture is what the level showed last.
    void Observa() {
        if (r.foiParaTela2 && getx() == Fase::ENTRADA_TELA2_X) ++r.idas;
        if (r.voltouParaTela1 && getx() == Fase::ENTRADA_TELA1_X) ++r.voltasVistas;
        r.foiParaTela2 = r.voltouParaTela1 = false;
        if (CorEm(screen, 0, 0) == COR_SAIR) ++r.recusasVistas;
    }
    void Conduz() {
        if (r.terminado) return;  // Esc is held for the end; the user answers
        Observa();
        if (getx() == Inicio::JOGADOR1.x) {  // the first pass of a new visit of play
            ++r.visita;
            r.trocas = r.naos = 0;
            r.pediu = false;
            key[KEY_ENTER] = 0;  // the user lets go of the Enter that chose play
            if (r.visita == 2) r.heapInicio = apoio::MemoriaEmUso();
            if (r.visita == r.visitas) r.heapFim = apoio::MemoriaEmUso();
            if (r.visita > r.visitas) {  // the end: Esc, yes, then Esc pressed anew quits
                mouse_x = SIM_X;
                mouse_y = SIM_Y;
                mouse_b = 0;  // the user clicks yes once the question shows
                key[KEY_ESC] = -1;
                r.terminado = true;
                return;
            }
        }
        if (r.trocas % 2 == 1) {  // on screen 2
            PoeX(Fase::VOLTA_PARA_TELA1);
            r.voltouParaTela1 = true;
            ++r.trocas;
        } else if (r.trocas < 2 * r.voltas) {
            PoeX(Fase::PASSA_PARA_TELA2);
            r.foiParaTela2 = true;
            ++r.trocas;
        } else if (r.naos < r.recusas) {
            // Esc opens the confirmation and the Enter held into it answers no. Keys set here
            // are read from the next pass on, so Esc is let go on the pass that reads it.
            if (key[KEY_ESC]) {
                key[KEY_ESC] = 0;
                ++r.naos;
            } else {
                key[KEY_ESC] = key[KEY_ENTER] = -1;
            }
        } else if (r.naos == r.recusas) {  // one quiet frame of play
            key[KEY_ESC] = key[KEY_ENTER] = 0;
            ++r.naos;
        } else if (!r.pediu) {  // Esc once more; the user answers
            r.pediu = true;
            key[KEY_ESC] = -1;
            ++r.pedidos;
        }
    }

    Roteiro& r;
    Jogador& outro;
};

// The user: looks at the screen's first pixel and acts on what it shows.
void Usuario(Roteiro& r) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto espera = [&](auto pronto) {
        while (!pronto()) {
            std::this_thread::yield();  // the game's thread may share this core
            if (r.terminado) return false;
            if (std::chrono::steady_clock::now() > limite) {
                // Every screen ends from here: play opens the confirmation, which says yes,
                // and the root menu quits.
                r.abandonar = true;
                key[KEY_ENTER] = 0;
                mouse_x = SIM_X;
                mouse_y = SIM_Y;
                mouse_b = 1;
                key[KEY_ESC] = -1;
                return false;
            }
        }
        return true;
    };
    auto mostra = [](const Cor& c) { return [c] { return CorEm(screen, 0, 0) == c; }; };
    for (int atendidos = 0;; ++atendidos) {
        if (!espera(mostra(COR_RAIZ))) break;
        mouse_b = 0;
        mouse_x = FORA_X;
        mouse_y = FORA_Y;
        key[KEY_ENTER] = -1;  // play
        if (!espera([&] { return r.pedidos > atendidos; })) break;
        if (!espera(mostra(COR_SAIR))) break;
        key[KEY_ESC] = 0;
        mouse_x = SIM_X;
        mouse_y = SIM_Y;
        mouse_b = 1;  // yes
    }
    // The end: the pilot held Esc with the pointer on yes; once the question shows, click.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!mostra(COR_SAIR)() && std::chrono::steady_clock::now() < fim) std::this_thread::yield();
    putpixel(screen, 0, 0, 0);
    mouse_b = 1;
    // The yes leads to a root menu visit that began with Esc down, which waits for it to be let
    // go. The next picture shown is that visit's (the pass of play that asked shows none): once
    // it shows, let go of Esc and press it again, which quits.
    while (!mostra(COR_RAIZ)() && std::chrono::steady_clock::now() < fim) std::this_thread::yield();
    // Let go and press again until the game has seen both: on a busy machine its thread may not
    // run at all within one short release.
    while (!r.menuAcabou && std::chrono::steady_clock::now() < fim + std::chrono::seconds(30)) {
        key[KEY_ESC] = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        key[KEY_ESC] = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class JogoCorrida : public apoio::TelaDeMemoria {
protected:
    // A small buffer and screen: every draw is clipped to them, so a pass costs microseconds.
    void SetUp() override {
        TelaDeMemoria::SetUp();
        telaGrande = screen;
        screen = create_bitmap(8, 8);
        clear_to_color(screen, makecol(1, 2, 3));
    }
    void TearDown() override {
        destroy_bitmap(screen);
        screen = telaGrande;
        TelaDeMemoria::TearDown();
    }
    static apoio::Fase::Imagens Imagens() {
        apoio::Fase::Imagens im;
        im.mar = apoio::Solida(8, 8, Cor{0, 90, 160});
        im.barreira = apoio::Solida(8, 8, COR_FASE);
        im.folha1 = apoio::Solida(703, 359, Cor{250, 250, 0});
        im.fundoraiz = apoio::Solida(8, 8, COR_RAIZ);
        im.fundocreditos = apoio::Solida(8, 8, COR_RAIZ);
        im.fundosair = apoio::Solida(8, 8, COR_SAIR);
        return im;
    }
    BITMAP* telaGrande = nullptr;
    apoio::Fase fase{8, 8, Imagens()};
};

TEST_F(JogoCorrida, CemMilTransicoesComPilhaEMemoriaConstantes) {
    Roteiro r{100, 250, 250};
    Piloto j1(r, fase.getjogador2());
    fase.setjogador1(j1);
    Menu& menu = fase.getmenu();

    const auto inicio = std::chrono::steady_clock::now();
    std::thread usuario(Usuario, std::ref(r));
    menu.Iniciar();
    r.menuAcabou = true;
    usuario.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - inicio)
                        .count();

    ASSERT_FALSE(r.abandonar) << "the run stuck in visit " << r.visita;
    EXPECT_TRUE(menu.getfim());
    EXPECT_EQ(r.visita, r.visitas + 1);
    EXPECT_EQ(r.pedidos, r.visitas);
    const long porVisita = r.visitas;
    EXPECT_EQ(r.idas, porVisita * r.voltas);
    EXPECT_EQ(r.voltasVistas, porVisita * r.voltas);
    EXPECT_EQ(r.recusasVistas, porVisita * r.recusas);
    // root -> play; the screen changes; each refused confirmation opened and left; Esc ->
    // confirmation and yes -> a new root menu visit.
    const long transicoes =
        r.visitas + r.idas + r.voltasVistas + 2 * r.recusasVistas + 2L * r.pedidos.load();
    EXPECT_GE(transicoes, 100000);
    EXPECT_FALSE(r.pilhaCresceu) << "first visit's Movimento frames " << std::hex << r.pilhaMin
                                 << ".." << r.pilhaMax;
    EXPECT_LT(r.pilhaMax - r.pilhaMin, 256u);
    EXPECT_EQ(r.heapFim, r.heapInicio);
    RecordProperty("milissegundos", static_cast<int>(ms));
    RecordProperty("passadasDeFase", r.movimentos);
}

}  // namespace
