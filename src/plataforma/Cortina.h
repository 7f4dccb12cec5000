#ifndef MAR_ABERTO_CORTINA_H
#define MAR_ABERTO_CORTINA_H

namespace maraberto {

// A window over the whole screen that draws nothing of its own: while it is up the screen keeps
// what it showed, whatever the windows under it do. With no compositing manager the X server shows
// each request as it comes, and a window the window manager moves and resizes shows its old
// picture moved (the unscaled picture in a corner) or cut, until the game has laid it out again;
// under the curtain none of that is seen. Input goes through it to the windows under it.
class Cortina {
public:
    // Puts it up over everything; nothing changes on the screen. Nothing under a compositing
    // manager, which shows each window's finished picture itself and would
    // show this one's undefined pixels. Called with the library's lock held.
    void Fechar();
    // Takes it away: the windows under it show again, and what they draw on an exposure (the
    // game's own window draws nothing: it keeps the curtain's pixels until the game draws it) in
    // the same batch of requests. Called with the library's lock held.
    void Abrir();
    bool getfechada() const { return cortina != 0; }

private:
    unsigned long cortina = 0;  // the window, while it is up
};

}  // namespace maraberto

#endif
