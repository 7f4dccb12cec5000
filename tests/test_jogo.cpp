// The game object: what a screen leaves in the back buffer for the next one, and a long run
// through the real screen loops (root menu, both screens of play, the exit confirmation) at
// constant stack and memory.
#include "apoio.h"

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

// The level over solid pictures, both players on one sheet at their start places, and the menu
// holding the back buffer and the cursor; the rest of the wiring is the caller's.
void MontaFase(Jogo& jogo, Jogador& j1, Jogador& j2, Menu& menu, BITMAP* buffer, BITMAP* folha,
               BITMAP* mar, BITMAP* barreira) {
    Mapa1& mapa = jogo.getmapa();
    mapa.setbuffer(buffer);
    mapa.getmar().setbuffer(buffer);
    mapa.getmar().setimg(mar);
    mapa.getbarreira().setbuffer(buffer);
    mapa.getbarreira().setimg(barreira);
    for (Jogador* j : {&j1, &j2}) {
        j->setimg(folha);
        j->setbuffer(buffer);
    }
    j1.Posicionar(Inicio::JOGADOR1);
    j2.Posicionar(Inicio::JOGADOR2);
    menu.setbuffer(buffer);
    menu.setcursor(folha);
}

// After a "no" the level shows the confirmation's last picture for one more frame.
TEST_F(JogoQuadro, ONaoDaConfirmacaoApareceNoQuadroSeguinteDaFase) {
    const Cor sairCor{40, 40, 200}, cursorCor{250, 250, 0};
    BITMAP* buffer = create_bitmap(800, 600);
    BITMAP* sair = apoio::Solida(800, 600, sairCor);
    BITMAP* folha = apoio::Solida(703, 359, cursorCor);
    Jogo jogo;
    Jogador j1, j2(2);
    Menu menu;
    MontaFase(jogo, j1, j2, menu, buffer, folha, apoio::Solida(800, 1800, Cor{0, 90, 160}),
              apoio::Solida(800, 600, apoio::ROSA));
    menu.setfundosair(sair);
    Mapa1& mapa = jogo.getmapa();
    mapa.setjogadores(&j1, &j2);
    mapa.setmenu(&menu);

    key[KEY_ESC] = key[KEY_ENTER] = -1;
    EXPECT_EQ(mapa.PassoTela1(), Mapa1::Passo::Continua);
    EXPECT_EQ(CorEm(screen, 5, 5), sairCor);
    EXPECT_EQ(CorEm(screen, 550, 509), cursorCor);
    EXPECT_EQ(CorEm(buffer, 5, 5), sairCor) << "left: the next pass's sea covers it";

    for (BITMAP* b : {buffer, sair, folha}) destroy_bitmap(b);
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
    std::atomic<bool> terminado{false}, abandonar{false};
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
        Observa();
        if (getx() == Inicio::JOGADOR1.x) {  // the first pass of a new visit of play
            ++r.visita;
            r.trocas = r.naos = 0;
            r.pediu = false;
            key[KEY_ENTER] = 0;  // the user lets go of the Enter that chose play
            if (r.visita == 2) r.heapInicio = mallinfo2().uordblks;
            if (r.visita == r.visitas) r.heapFim = mallinfo2().uordblks;
            if (r.visita > r.visitas) {  // the end: yes, then Esc quits the root menu
                mouse_x = SIM_X;
                mouse_y = SIM_Y;
                mouse_b = 1;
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
        } else if (r.naos < r.recusas) {  // Esc opens the confirmation, Enter answers no
            key[KEY_ESC] = key[KEY_ENTER] = -1;
            ++r.naos;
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
        if (!espera(mostra(COR_RAIZ))) return;
        mouse_b = 0;
        mouse_x = FORA_X;
        mouse_y = FORA_Y;
        key[KEY_ENTER] = -1;  // play
        if (!espera([&] { return r.pedidos > atendidos; })) return;
        if (!espera(mostra(COR_SAIR))) return;
        key[KEY_ESC] = 0;
        mouse_x = SIM_X;
        mouse_y = SIM_Y;
        mouse_b = 1;  // yes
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
        buffer = create_bitmap(8, 8);
        raiz = apoio::Solida(8, 8, COR_RAIZ);
        sair = apoio::Solida(8, 8, COR_SAIR);
        folha = apoio::Solida(703, 359, Cor{250, 250, 0});
    }
    void TearDown() override {
        for (BITMAP* b : {screen, buffer, raiz, sair, folha}) destroy_bitmap(b);
        screen = telaGrande;
        TelaDeMemoria::TearDown();
    }
    BITMAP* telaGrande = nullptr;
    BITMAP* buffer = nullptr;
    BITMAP* raiz = nullptr;
    BITMAP* sair = nullptr;
    BITMAP* folha = nullptr;
};

TEST_F(JogoCorrida, CemMilTransicoesComPilhaEMemoriaConstantes) {
    Roteiro r{100, 250, 250};
    Jogador j2(2);
    Piloto j1(r, j2);
    Jogo jogo;
    Menu menu;
    MontaFase(jogo, j1, j2, menu, buffer, folha, apoio::Solida(8, 8, Cor{0, 90, 160}),
              apoio::Solida(8, 8, COR_FASE));
    menu.setfundoraiz(raiz);
    menu.setfundocreditos(raiz);
    menu.setfundosair(sair);
    menu.setjogo(&jogo);
    jogo.setjogadores(&j1, &j2);
    jogo.setmenu(&menu);

    const auto inicio = std::chrono::steady_clock::now();
    std::thread usuario(Usuario, std::ref(r));
    menu.Iniciar();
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
