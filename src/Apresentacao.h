#ifndef MAR_ABERTO_APRESENTACAO_H
#define MAR_ABERTO_APRESENTACAO_H

#include <semaphore.h>

struct BITMAP;

// How every screen ends a shown pass, and the steady pace: the back buffer goes to the window and
// on to the X server as a frame of its own, is cleared, and the pass waits for the next tick.
class Apresentacao {
public:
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

    private:
        sem_t sinal;
    };

    // The end of every shown pass of every screen.
    static void Apresentar(BITMAP* buffer);

    // Starts the clock; only possible once the library's timer is installed. Until then (and
    // under SYSTEM_NONE, in the unit tests) a pass does not wait.
    static void IniciarRitmo();
    static void EsperarPasso();
};

#endif
