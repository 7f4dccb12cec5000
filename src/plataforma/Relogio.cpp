#include "plataforma/Relogio.h"

#include <allegro.h>

#include <cerrno>
#include <ctime>

#include "plataforma/Janela.h"

namespace maraberto {

namespace {
Relogio relogio;
bool ritmoAtivo = false;

void AoTique() {
    relogio.Tique();
}
END_OF_FUNCTION(AoTique)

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

bool Relogio::Esperar(int limiteMs) {
    const timespec limite = Daqui(limiteMs);
    int r;
    while ((r = sem_clockwait(&sinal, CLOCK_MONOTONIC, &limite)) != 0 && errno == EINTR) {
    }
    while (sem_trywait(&sinal) == 0) {
    }
    return r == 0;
}

void Relogio::IniciarRitmo() {
    LOCK_FUNCTION(AoTique);
    ritmoAtivo = install_int_ex(AoTique, BPS_TO_TIMER(Ritmo::PASSOS_POR_SEGUNDO)) == 0;
}

void Relogio::EsperarPasso() {
    if (ritmoAtivo) relogio.Esperar(Ritmo::ESPERA_MAXIMA_MS);
}

}  // namespace maraberto
