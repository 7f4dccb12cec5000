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

void Relogio::setdespertadores(const int* fds, int quantos) {
    despertadores = 0;
    for (int i = 0; i < quantos && despertadores < MAXIMO_DESPERTADORES; ++i)
        if (fds[i] >= 0) acorda[despertadores++] = fds[i];
}

int Relogio::Esperar() {
    if (!ativo) return 1;
    if (lote == SEM_PRAZO) return EsperarNoticias();
    const long proximo = tique + lote;
    const long devidos = TiquesAte(inicio, Agora());
    if (devidos < proximo) {
        // One wake-up a lote: the thread sleeps to the deadline itself, no timer thread between.
        const timespec prazo = Prazo(inicio, proximo);
        if (lote == 1 || despertadores == 0 || !VigiaAte(&prazo)) {
            DormeAte(prazo);
        } else {
            // News: the pass at the grid's next tick, as any pass.
            DormeAte(Prazo(inicio, std::max(TiquesAte(inicio, Agora()), tique) + 1));
        }
        const long ate = std::min(std::max(TiquesAte(inicio, Agora()), tique + 1), proximo);
        const long passados = ate - tique;
        tique = ate;
        return static_cast<int>(passados);
    }
    const long atrasados = devidos - tique;
    if (atrasados > lote + Ritmo::MAXIMO_RECUPERADO) {
        Recomecar();
        return lote + Ritmo::MAXIMO_RECUPERADO;
    }
    tique = devidos;
    return static_cast<int>(atrasados);
}

int Relogio::EsperarNoticias() {
    if (despertadores > 0) VigiaAte(nullptr);
    // The grid goes on from where it stands now: the next tick after the news, its phase kept.
    const long agora = std::max(TiquesAte(inicio, Agora()), tique);
    DormeAte(Prazo(inicio, agora + 1));
    tique = agora + 1;
    return 1;
}

void Relogio::DormeAte(const timespec& prazo) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &prazo, nullptr) == EINTR) {
    }
}

bool Relogio::VigiaAte(const timespec* prazo) const {
    pollfd fontes[MAXIMO_DESPERTADORES];
    for (int i = 0; i < despertadores; ++i) fontes[i] = {acorda[i], POLLIN, 0};
    for (;;) {
        int ms = -1;
        if (prazo != nullptr) {
            const long long faltam = Ns(*prazo) - Ns(Agora());
            if (faltam <= 0) return false;
            // Rounded up: a wake-up just before the deadline would only sleep again.
            ms = static_cast<int>((faltam + 999999) / 1000000);
        }
        const int prontos = poll(fontes, static_cast<nfds_t>(despertadores), ms);
        // Something to read, or a descriptor gone bad: news. A signal only interrupts the wait.
        if (prontos > 0) return true;
        if (prontos == 0) return false;
        if (errno != EINTR) return true;
    }
}

void Relogio::Pausar(int ms) {
    if (!ativo) {
        rest(ms);  // under SYSTEM_NONE, with no timer, it returns at once
        return;
    }
    const long long fim = Ns(Agora()) + static_cast<long long>(ms) * 1000000LL;
    DormeAte(timespec{static_cast<time_t>(fim / NS_POR_S), static_cast<long>(fim % NS_POR_S)});
    Recomecar();
}

}  // namespace maraberto
