#ifndef MAR_ABERTO_EVENTOSX_H
#define MAR_ABERTO_EVENTOSX_H

namespace maraberto {
class QuadroCompartilhado;

// The window's input, read on the game's own thread after every tick. The library reads it on an
// input thread of its own, on a 10 ms cycle kept by waking about a thousand times a second: most
// of what a game left in its menu costs, and a key pressed just after a tick waited most of that
// cycle before the next pass could see it.
class EventosX {
public:
    // From the end of the start-up the game alone reads the window's input: the library's input
    // thread is held still until the library shuts down, which waits for it, and it is let go
    // just before (Devolver).
    explicit EventosX(QuadroCompartilhado& q) : quadro(q) {}
    void Assumir();
    void Devolver();
    // Runs the library's input handler (keys, pointer) when the X connection holds events for
    // it: what has come is read with no round trip to the server, and the frames' completions,
    // which are not the library's, are taken out first.
    void LerPendentes();
    // Sends whatever the pass asked of the server (a resize, the fullscreen asked for): nothing
    // else flushes the connection when no frame follows.
    void Enviar();
    // The X connection's descriptor, readable when the server has sent something.
    int getdescritor() const;
    // Whether nothing has come on the library's connection that no pass has read (Xlib may hold
    // events read meanwhile, which the socket no longer shows).
    bool Sossegado();

private:
    bool HaPendentes();

    QuadroCompartilhado& quadro;
    bool assumido = false;  // the library's input thread is held still
};

}  // namespace maraberto

#endif
