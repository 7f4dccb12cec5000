#ifndef MAR_ABERTO_EXECUTOR_H
#define MAR_ABERTO_EXECUTOR_H

#include "jogo/Entrada.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {
class Relogio;

// Runs a screen from its start to its end: the one loop of the game. It alone reads the input
// for each pass, holds back what was held into a screen, shows each pass, waits for the clock,
// makes up the steps play missed, and pauses.
class Executor {
public:
    Executor() {}
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    void setbuffer(BITMAP* b) { buffer = b; }
    void setrelogio(Relogio* r) { relogio = r; }  // none: passes back to back, pauses skipped
    BITMAP* getbuffer() const { return buffer; }
    Entrada& getentrada() { return entrada; }

    // Begins t, runs its passes until one ends it, and hands back to whatever runs this.
    Desfecho Executar(TelaDoJogo& t);
    // The start of t: the pads looked for, what is down held back, the pause.
    void Comecar(TelaDoJogo& t);
    // One pass of t; a pass that ends it is not shown. A shown pass waits for the next tick, and
    // in play the steps of the ticks missed meanwhile are made up before the next pass draws.
    Desfecho Passar(TelaDoJogo& t);
    // The end of t: what it hands back to the pass that ran it.
    void Terminar(TelaDoJogo& t);
    // The game's one pause; the clock starts again after it, and the input is read again.
    void Pausar(int ms);
    // For a pass that ends its screen before drawing anything: the back buffer as the last
    // shown pass would have left it had it not left out the clear (black).
    void CompletaLimpeza();
    // For t's drawing in its pass: true, and nothing is to be drawn, when the back buffer still
    // holds t's last shown picture, untouched since, and what that picture was drawn from
    // (desenhado) is what this one would be drawn from (agora). Otherwise desenhado becomes
    // agora, and t draws.
    template <typename Retrato>
    bool JaMostra(const TelaDoJogo& t, Retrato& desenhado, const Retrato& agora) {
        if (limpezaPendente && ultimaMostrada == &t && desenhado == agora) {
            intacto = true;
            return true;
        }
        desenhado = agora;
        return false;
    }

private:
    void Aplicar(const Abertura& a);
    void Recuperar(TelaDoJogo& t, int passos);

    BITMAP* buffer = nullptr;
    Relogio* relogio = nullptr;
    Entrada entrada;
    // The last thing done was a pass shown with its clear left out: the buffer still holds its
    // picture. And the same, as the pass now running found it.
    bool semLimpeza = false;
    bool limpezaPendente = false;
    const TelaDoJogo* ultimaMostrada = nullptr;  // whose own drawing the buffer last showed
    long passadas = 0;
    bool intacto = false;  // the pass running drew nothing (a pass run inside it clears it)
};

}  // namespace maraberto

#endif
