#ifndef MAR_ABERTO_RELOGIO_H
#define MAR_ABERTO_RELOGIO_H

#include <ctime>

namespace maraberto {

// The game's clock: ticks at the steady pace on a grid of absolute deadlines, waited for on the
// game's own thread. A pass that ran late is told how many ticks have come due, so that play can
// make up the steps it missed and keep its speed on a busy machine.
class Relogio {
public:
    Relogio() {}
    virtual ~Relogio() {}
    Relogio(const Relogio&) = delete;
    Relogio& operator=(const Relogio&) = delete;

    // From now on a pass waits for its tick; until then (and under SYSTEM_NONE, in the unit
    // tests) every wait returns at once with one tick due.
    void Ativar();
    bool getativo() const { return ativo; }

    // A lote of SEM_PRAZO ticks: a still screen, whose wait has no deadline.
    static constexpr int SEM_PRAZO = 0;
    static constexpr int MAXIMO_DESPERTADORES = 4;

    // How many ticks each wait covers from now on: 1, or more for play nobody sees, which wakes
    // once for several ticks and makes their steps up together, or SEM_PRAZO for a screen that
    // nothing changes but news. News on a descriptor given here (the X connections: the window
    // shown again, a key; the pads') ends such a wait at the next tick of the grid.
    void setlote(int tiques) { lote = tiques < SEM_PRAZO ? 1 : tiques; }
    void setdespertadores(const int* fds, int quantos);
    int getlote() const { return lote; }

    // Waits for the next tick (the lote's last) and returns how many ticks are due: the lote on
    // time, more when the pass ran late, at most the lote + Ritmo::MAXIMO_RECUPERADO; time beyond
    // that is dropped, so a game that was stopped does not race when it wakes. A wait with no
    // deadline returns 1 at the first tick after news (with no descriptor, at the next tick): the
    // ticks it slept through are not due.
    virtual int Esperar();
    // The grid starts again from now: the time a pause took is not made up.
    virtual void Recomecar();
    // The game's one pause, after which the grid starts again. Slept on the game's thread, as the
    // library's rest would, but with no timer thread of the library's behind it.
    virtual void Pausar(int ms);

    // How many ticks of the grid starting at inicio are due at agora, and the deadline of the
    // one after them; the arithmetic of Esperar, apart from the waiting.
    static long TiquesAte(const timespec& inicio, const timespec& agora);
    static timespec Prazo(const timespec& inicio, long tique);

private:
    static void DormeAte(const timespec& prazo);
    // Until the deadline (none: for good), or until a despertador has something to read; true
    // when one has.
    bool VigiaAte(const timespec* prazo) const;
    int EsperarNoticias();

    bool ativo = false;
    timespec inicio{0, 0};  // the grid's origin
    long tique = 0;         // the grid's tick last waited for
    int lote = 1;
    int acorda[MAXIMO_DESPERTADORES] = {};
    int despertadores = 0;
};

}  // namespace maraberto

#endif
