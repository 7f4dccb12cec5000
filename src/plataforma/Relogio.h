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

    // How many ticks each wait covers from now on: 1, or more for play nobody sees, which wakes
    // once for several ticks and makes their steps up together. A descriptor that becomes
    // readable (the X connection: the window shown again, a key) ends such a wait at the next
    // tick.
    void setlote(int tiques, int despertador = -1) {
        lote = tiques < 1 ? 1 : tiques;
        acorda = despertador;
    }

    // Waits for the next tick (the lote's last) and returns how many ticks are due: the lote on
    // time, more when the pass ran late, at most 1 + Ritmo::MAXIMO_RECUPERADO; time beyond that is
    // dropped, so a game that was stopped does not race when it wakes.
    virtual int Esperar();
    // The grid starts again from now: the time a pause took is not made up.
    virtual void Recomecar();
    // The game's one pause (the library's rest), after which the grid starts again.
    virtual void Pausar(int ms);

    // How many ticks of the grid starting at inicio are due at agora, and the deadline of the
    // one after them; the arithmetic of Esperar, apart from the waiting.
    static long TiquesAte(const timespec& inicio, const timespec& agora);
    static timespec Prazo(const timespec& inicio, long tique);

private:
    static void DormeAte(const timespec& prazo);
    // Until the deadline, or until acorda has something to read.
    void VigiaAte(const timespec& prazo) const;

    bool ativo = false;
    timespec inicio{0, 0};  // the grid's origin
    long tique = 0;         // the grid's tick last waited for
    int lote = 1;
    int acorda = -1;
};

}  // namespace maraberto

#endif
