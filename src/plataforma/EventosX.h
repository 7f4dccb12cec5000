#ifndef MAR_ABERTO_EVENTOSX_H
#define MAR_ABERTO_EVENTOSX_H

namespace maraberto {

// The window's input read on the game's own thread as soon as it arrives. The library's input
// thread reads it too, but only on its 10 ms cycle: a key pressed just after a tick would wait
// most of that cycle before the next pass could see it.
class EventosX {
public:
    // Runs the library's input handler (keys, pointer) when the X connection has something to
    // read: a poll of its socket and of what Xlib already holds, with no round trip to the
    // server. Nothing to read with no X display (the unit tests).
    static void LerPendentes();

private:
    static bool HaPendentes();
};

}  // namespace maraberto

#endif
