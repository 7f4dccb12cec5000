#ifndef MAR_ABERTO_VISIBILIDADE_H
#define MAR_ABERTO_VISIBILIDADE_H

#include <atomic>

struct _XDisplay;
union _XEvent;
struct _xEvent;

namespace maraberto {
class Cortina;

// Whether anybody can see the window: not while it is minimised (unmapped, or marked hidden by the
// window manager) or wholly covered by other windows. The game goes on meanwhile; only its frames
// stop, and the library's own redraw on exposure plus the next pass bring the picture back.
class Visibilidade {
public:
    // The game's own curtain (Cortina) covers the window for a moment only: not hidden then.
    explicit Visibilidade(const Cortina& c) : cortina(c) {}
    // Once the window is up: the window's map, cover and state changes are followed from then on.
    // Before (and on a platform with no window) the window counts as seen.
    void Preparar();
    // On the game's thread; asks the server only after the window manager changed the state.
    bool HaQuemVeja();
    // Xlib's hook on those events, which it calls with no pointer of the game's
    // (Plataforma::Dona), on whichever thread reads the connection: what the event tells.
    int Converteu(_XDisplay* d, _XEvent* e, _xEvent* fio);

    // What an event tells of the window (janela) or of the frame the window manager put round
    // it (moldura); estado is the atom of the window manager's state list.
    enum class Sinal { NADA, COBERTA, DESCOBERTA, MAPEADA, DESMAPEADA, DESTRUIDA, ESTADO };
    static Sinal Ler(const _XEvent& e, unsigned long janela, unsigned long moldura,
                     unsigned long estado);

private:
    const Cortina& cortina;
    static constexpr int TIPOS_X = 36;  // Xlib's LASTEvent: the event types a hook may replace
    std::atomic<bool> mapeada{true};
    std::atomic<bool> coberta{false};
    std::atomic<bool> escondida{false};
    std::atomic<bool> estadoMudou{false};
    unsigned long estadoDaJanela = 0, estadoEscondida = 0;  // atoms
    int (*conversores[TIPOS_X])(_XDisplay*, _XEvent*, _xEvent*) = {};
};

}  // namespace maraberto

#endif
