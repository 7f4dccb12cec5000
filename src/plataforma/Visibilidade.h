#ifndef MAR_ABERTO_VISIBILIDADE_H
#define MAR_ABERTO_VISIBILIDADE_H

union _XEvent;

namespace maraberto {

// Whether anybody can see the window: not while it is minimised (unmapped, or marked hidden by the
// window manager) or wholly covered by other windows. The game goes on meanwhile; only its frames
// stop, and the library's own redraw on exposure plus the next pass bring the picture back.
class Visibilidade {
public:
    // Once the window is up: the window's map, cover and state changes are followed from then on.
    // With no X display (the unit tests) the window counts as seen.
    static void Preparar();
    // On the game's thread; asks the server only after the window manager changed the state.
    static bool HaQuemVeja();

    // What an event tells of the window (janela) or of the frame the window manager put round
    // it (moldura); estado is the atom of the window manager's state list.
    enum class Sinal { NADA, COBERTA, DESCOBERTA, MAPEADA, DESMAPEADA, DESTRUIDA, ESTADO };
    static Sinal Ler(const _XEvent& e, unsigned long janela, unsigned long moldura,
                     unsigned long estado);
};

}  // namespace maraberto

#endif
