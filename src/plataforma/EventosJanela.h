#ifndef MAR_ABERTO_EVENTOSJANELA_H
#define MAR_ABERTO_EVENTOSJANELA_H

union _XEvent;

namespace maraberto {

// What the desktop does to the window: resized (by the game, or made fullscreen or maximized by
// the window manager), moved to another monitor, uncovered, its monitor changed (RandR). The
// library reads none of it, so the game watches the window on a connection of its own, read once
// a pass on the game's thread.
class EventosJanela {
public:
    // Once the window is shown, before it is laid out. Without a second connection nothing is
    // watched.
    static void Abrir();
    // Acts on what came since the last pass.
    static void Atender();
    // The connection's descriptor (-1 with none), and whether it holds no event unread.
    static int getdescritor();
    static bool Sossegado();

    // What a pass's events ask of the window: its last size, if it changed, whether a part of
    // it was uncovered, and whether the monitors changed.
    struct Resumo {
        bool mudou = false, exposta = false, monitores = false;
        int largura = 0, altura = 0;
    };
    // Adds one event to it; janela is the frame the window manager sizes, eventoRandr the first
    // of RandR's events (-1 without RandR). True for RandR's own.
    static bool Somar(Resumo& r, const _XEvent& e, unsigned long janela, int eventoRandr);
};

}  // namespace maraberto

#endif
