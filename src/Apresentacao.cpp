#include "Apresentacao.h"

#include <allegro.h>

#include <cerrno>
#include <ctime>

#include "Constantes.h"
#include "EnvioX.h"

namespace {
Apresentacao::Relogio relogio;
bool ritmoAtivo = false;

void Tique() {
    relogio.Tique();
}
END_OF_FUNCTION(Tique)

timespec Daqui(int ms) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += ms / 1000;
    t.tv_nsec += (ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}
}  // namespace

bool Apresentacao::Relogio::Esperar(int limiteMs) {
    const timespec limite = Daqui(limiteMs);
    int r;
    while ((r = sem_clockwait(&sinal, CLOCK_MONOTONIC, &limite)) != 0 && errno == EINTR) {
    }
    while (sem_trywait(&sinal) == 0) {
    }
    return r == 0;
}

void Apresentacao::Apresentar(BITMAP* buffer) {
    // A pointer the library draws itself would be wiped by the copy: hide it around the copy.
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    blit(buffer, screen, 0, 0, 0, 0, Tela::LARGURA, Tela::ALTURA);
    if (ponteiroDesenhado) unscare_mouse();
    // The library leaves the copy queued until its input thread flushes, every 10 ms or so: sent
    // now, each pass is a frame of its own on the window.
    EnviarQuadroAoServidor();
    clear_bitmap(buffer);
    EsperarPasso();
}

void Apresentacao::IniciarRitmo() {
    LOCK_FUNCTION(Tique);
    ritmoAtivo = install_int_ex(Tique, BPS_TO_TIMER(Ritmo::PASSOS_POR_SEGUNDO)) == 0;
}

void Apresentacao::EsperarPasso() {
    if (ritmoAtivo) relogio.Esperar(Ritmo::ESPERA_MAXIMA_MS);
}
