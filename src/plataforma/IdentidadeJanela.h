#ifndef MAR_ABERTO_IDENTIDADEJANELA_H
#define MAR_ABERTO_IDENTIDADEJANELA_H

namespace maraberto {

// The window is the game's own on the desktop: its class (tying it to the menu entry), its
// painted icon and its process, so that a dock or task bar shows Mar Aberto, not the library; and
// it answers the window manager's pings, so that a desktop can tell a game that has hung.
class IdentidadeJanela {
public:
    // Before allegro_init(): the library reads the class and the icon as it makes the window.
    static void Preparar();
    // Once allegro_init() has made the window, before it is shown: the process's id and host,
    // and the icon at every size.
    static void Marcar();
};

}  // namespace maraberto

#endif
