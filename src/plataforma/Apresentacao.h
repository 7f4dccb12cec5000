#ifndef MAR_ABERTO_APRESENTACAO_H
#define MAR_ABERTO_APRESENTACAO_H

struct BITMAP;

namespace maraberto {

// How every shown pass ends: the back buffer goes to the window and on to the X server as a frame
// of its own, and is cleared for the next pass.
class Apresentacao {
public:
    // The end of every shown pass of every screen. A screen whose next pass begins by drawing
    // over every pixel of the back buffer with no mask pixel says so: the clear would only be
    // overwritten, and is left out. Every other screen's picture is drawn over black.
    static void Apresentar(BITMAP* buffer, bool proximoCobreTudo = false);

private:
    // Sends what was drawn on the window to the X server now; the library would leave it queued
    // until its input thread flushes, about every 10 ms. Nothing to send with no X display (the
    // unit tests).
    static void EnviarAoServidor();
};

}  // namespace maraberto

#endif
