// The frame protocol as it was before: the copy is left for the library's input thread to flush
// (about every 10 ms), and the wait for the next tick polls a counter with rest(1). Built only
// into bench/mar-aberto-antes, the game the figures compare with.
#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "plataforma/Relogio.h"
#include "plataforma/Janela.h"

using namespace maraberto;

namespace {
volatile unsigned tiques = 0;  // advanced by the library's timer
unsigned tiquesVistos = 0;
bool ritmoAtivo = false;

void AoTique() {
    tiques = tiques + 1;
}
END_OF_FUNCTION(AoTique)
}  // namespace

bool Relogio::Esperar(int) {
    return true;
}

void Apresentacao::Apresentar(BITMAP* buffer, bool) {
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    blit(buffer, screen, 0, 0, 0, 0, Tela::LARGURA, Tela::ALTURA);
    if (ponteiroDesenhado) unscare_mouse();
    clear_bitmap(buffer);
    Relogio::EsperarPasso();
}

void Apresentacao::EnviarAoServidor() {}

void Relogio::IniciarRitmo() {
    LOCK_VARIABLE(tiques);
    LOCK_FUNCTION(AoTique);
    tiques = 0;
    tiquesVistos = 0;
    ritmoAtivo = install_int_ex(AoTique, BPS_TO_TIMER(Ritmo::PASSOS_POR_SEGUNDO)) == 0;
}

void Relogio::EsperarPasso() {
    if (!ritmoAtivo) return;
    // A pass that ran late (a pause, a slow push) does not earn a burst of catch-up passes.
    while (tiques == tiquesVistos) rest(1);
    tiquesVistos = tiques;
}
