#include "Jogo.h"

#include <allegro.h>

#include "Constantes.h"

namespace {
volatile unsigned tiques = 0;  // advanced by the library's timer
unsigned tiquesVistos = 0;
bool ritmoAtivo = false;

void Tique() {
    tiques = tiques + 1;
}
END_OF_FUNCTION(Tique)
}  // namespace

Jogo::~Jogo() {
    if (buffer) destroy_bitmap(buffer);
    buffer = nullptr;
}

void Jogo::Liberar() {
    if (buffer) destroy_bitmap(buffer);
    buffer = nullptr;
    mapa.getbarreira().Liberar();
    mapa.getmar().Liberar();
}

void Jogo::Inicializar() {
    buffer = create_bitmap(Tela::LARGURA, Tela::ALTURA);
    // A new bitmap holds whatever memory it got; the pink of a first background must not show it.
    if (buffer) clear_bitmap(buffer);
    mapa.setbuffer(buffer);
    mapa.Inicializar();
}

void Jogo::Iniciar() {
    mapa.setjogadores(jogador1, jogador2);
    mapa.setmenu(menu);
    mapa.Entrar();
}

void Jogo::Apresentar(BITMAP* buffer) {
    // A pointer the library draws itself would be wiped by the copy: hide it around the copy.
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    blit(buffer, screen, 0, 0, 0, 0, Tela::LARGURA, Tela::ALTURA);
    if (ponteiroDesenhado) unscare_mouse();
    clear_bitmap(buffer);
    EsperarPasso();
}

void Jogo::IniciarRitmo() {
    LOCK_VARIABLE(tiques);
    LOCK_FUNCTION(Tique);
    tiques = 0;
    tiquesVistos = 0;
    ritmoAtivo = install_int_ex(Tique, BPS_TO_TIMER(Ritmo::PASSOS_POR_SEGUNDO)) == 0;
}

void Jogo::EsperarPasso() {
    if (!ritmoAtivo) return;
    // A pass that ran late (a pause, a slow push) does not earn a burst of catch-up passes.
    while (tiques == tiquesVistos) rest(1);
    tiquesVistos = tiques;
}
