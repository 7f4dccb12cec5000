#include "plataforma/Relogio.h"

#include <allegro.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "plataforma/Janela.h"

namespace maraberto {

namespace {
constexpr long long NS_POR_S = 1000000000LL;

timespec Agora() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

long long Ns(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * NS_POR_S + t.tv_nsec;
}
}  // namespace

void Relogio::Ativar() {
    ativo = true;
    Recomecar();
}

void Relogio::Recomecar() {
    inicio = Agora();
    tique = 0;
}

timespec Relogio::Prazo(const timespec& origem, long n) {
    // Whole nanoseconds from the origin, so the grid does not drift by the period's remainder.
    const long long ns = Ns(origem) + n * NS_POR_S / Ritmo::PASSOS_POR_SEGUNDO;
    return timespec{static_cast<time_t>(ns / NS_POR_S), static_cast<long>(ns % NS_POR_S)};
}

long Relogio::TiquesAte(const timespec& origem, const timespec& agora) {
    const long long decorrido = Ns(agora) - Ns(origem);
    if (decorrido < 0) return 0;
    // The last tick whose deadline, rounded down as Prazo rounds it, has passed.
    return static_cast<long>(((decorrido + 1) * Ritmo::PASSOS_POR_SEGUNDO - 1) / NS_POR_S);
}

int Relogio::Esperar() {
    if (!ativo) return 1;
    const long proximo = tique + lote;
    const long devidos = TiquesAte(inicio, Agora());
    if (devidos < proximo) {
        // One wake-up a lote: the thread sleeps to the deadline itself, no timer thread between.
        if (lote == 1 || acorda < 0) {
            DormeAte(Prazo(inicio, proximo));
        } else {
            DormeAte(Prazo(inicio, std::max(devidos, tique) + 1));
            VigiaAte(Prazo(inicio, proximo));
        }
        const long ate = std::min(std::max(TiquesAte(inicio, Agora()), tique + 1), proximo);
        const long passados = ate - tique;
        tique = ate;
        return static_cast<int>(passados);
    }
    const long atrasados = devidos - tique;
    if (atrasados > 1 + Ritmo::MAXIMO_RECUPERADO) {
        Recomecar();
        return 1 + Ritmo::MAXIMO_RECUPERADO;
    }
    tique = devidos;
    return static_cast<int>(atrasados);
}

void Relogio::DormeAte(const timespec& prazo) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &prazo, nullptr) == EINTR) {
    }
}

void Relogio::VigiaAte(const timespec& prazo) const {
    for (;;) {
        const long long faltam = Ns(prazo) - Ns(Agora());
        if (faltam <= 0) return;
        // Rounded up: a wake-up just before the deadline would only sleep again.
        const int ms = static_cast<int>((faltam + 999999) / 1000000);
        pollfd fonte{acorda, POLLIN, 0};
        // Something to read, the deadline, or a descriptor gone bad: the lote ends; a signal
        // only interrupts the wait.
        if (poll(&fonte, 1, ms) >= 0 || errno != EINTR) return;
    }
}

void Relogio::Pausar(int ms) {
    rest(ms);
    if (ativo) Recomecar();
}

}  // namespace maraberto
