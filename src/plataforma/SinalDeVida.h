#ifndef MAR_ABERTO_SINALDEVIDA_H
#define MAR_ABERTO_SINALDEVIDA_H

#include <X11/Xlib.h>

#include <mutex>
#include <vector>

struct _xEvent;

namespace maraberto {

// The window manager's pings (_NET_WM_PING), answered by the game's own thread after it reads
// the window's input: a game that stops passing stops answering, and the desktop can offer to
// end it; one that plays, or waits in a still menu, always answers.
class SinalDeVida {
public:
    // Once the window is shown (the library sets the window's protocols as it maps it): the
    // pings asked for beside the close button's message, and heard on the library's connection
    // whoever reads it.
    void Preparar();
    // After each reading of the window's input: the pings read since, answered.
    void Responder();
    // Xlib's hook on ClientMessage, which it calls with no pointer of the game's
    // (Plataforma::Dona), with its own lock held: a ping is only kept here.
    int Converteu(_XDisplay* d, _XEvent* evento, _xEvent* bruto);

private:
    unsigned long protocolos = 0, ping = 0;  // atoms
    int (*conversaoAnterior)(_XDisplay*, _XEvent*, _xEvent*) = nullptr;
    // The pings read, until answered.
    std::mutex guarda;
    std::vector<XClientMessageEvent> recebidos;
};

}  // namespace maraberto

#endif
