#ifndef MAR_ABERTO_SINALDEVIDA_H
#define MAR_ABERTO_SINALDEVIDA_H

namespace maraberto {

// The window manager's pings (_NET_WM_PING), answered by the game's own thread after it reads
// the window's input: a game that stops passing stops answering, and the desktop can offer to
// end it; one that plays, or waits in a still menu, always answers.
class SinalDeVida {
public:
    // Once the window is shown (the library sets the window's protocols as it maps it): the
    // pings asked for beside the close button's message, and heard on the library's connection
    // whoever reads it.
    static void Preparar();
    // After each reading of the window's input: the pings read since, answered.
    static void Responder();
};

}  // namespace maraberto

#endif
