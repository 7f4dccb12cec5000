#ifndef MAR_ABERTO_RELOGIO_H
#define MAR_ABERTO_RELOGIO_H

#include <semaphore.h>

namespace maraberto {

// The clock's ticks, counted by a semaphore: the library's timer posts, a shown pass waits.
class Relogio {
public:
    Relogio() { sem_init(&sinal, 0, 0); }
    ~Relogio() { sem_destroy(&sinal); }
    Relogio(const Relogio&) = delete;
    Relogio& operator=(const Relogio&) = delete;

    // Runs on the library's timer thread; sem_post is safe there, even in a signal handler.
    void Tique() { sem_post(&sinal); }
    // Returns at the next tick, or at once if ticks came since the last wait. Those count as
    // one, so a pass that ran late gets no burst of catch-up passes. False when no tick came
    // within limiteMs: a lost tick costs a little time, never a hang.
    bool Esperar(int limiteMs);

    // Starts the game's clock at the steady pace; only possible once the library's timer is
    // installed. Until then (and under SYSTEM_NONE, in the unit tests) a pass does not wait.
    static void IniciarRitmo();
    static void EsperarPasso();

private:
    sem_t sinal;
};

}  // namespace maraberto

#endif
