#ifndef MAR_ABERTO_EVENTOSX_H
#define MAR_ABERTO_EVENTOSX_H

namespace maraberto {

// The window's input, read on the game's own thread after every tick. The library reads it on an
// input thread of its own, on a 10 ms cycle kept by waking about a thousand times a second: most
// of what a game left in its menu costs, and a key pressed just after a tick waited most of that
// cycle before the next pass could see it.
class EventosX {
public:
    // From the end of the start-up the game alone reads the window's input: the library's input
    // thread is held still until the library shuts down, which waits for it, and it is let go
    // just before (Devolver). Nothing with no X display (the unit tests).
    static void Assumir();
    static void Devolver();
    // Runs the library's input handler (keys, pointer) when the X connection holds events for
    // it: what has come is read with no round trip to the server, and the frames' completions,
    // which are not the library's, are taken out first; then sends whatever the pass asked of the
    // server. Nothing with no X display.
    static void LerPendentes();
    // The X connection's descriptor, readable when the server has sent something; -1 with no X
    // display.
    static int getdescritor();
    // Whether nothing has come that no pass has read: on the library's connection, the window's
    // and the layouts' (Xlib may hold events read meanwhile, which the sockets no longer show),
    // no layout switch waits to be followed, and the pads were read. Then a still screen may
    // sleep until news.
    static bool Sossegado();
    // The descriptors with news for a still screen: the three connections and the pads' watch;
    // how many were written into fds (at most MAXIMO_DESPERTADORES).
    static constexpr int MAXIMO_DESPERTADORES = 4;
    static int Despertadores(int (&fds)[MAXIMO_DESPERTADORES]);

private:
    static bool HaPendentes();
};

}  // namespace maraberto

#endif
