#ifndef MAR_ABERTO_EVENTOSJANELA_H
#define MAR_ABERTO_EVENTOSJANELA_H

namespace maraberto {

// What the desktop does to the window: resized (by the game, or made fullscreen or maximized by
// the window manager), moved to another monitor, uncovered. The library reads none of it, so the
// game watches the window on a connection of its own, read once a pass on the game's thread.
class EventosJanela {
public:
    // Once the window is set up. Without a second connection nothing is watched.
    static void Abrir();
    // Acts on what came since the last pass.
    static void Atender();
};

}  // namespace maraberto

#endif
