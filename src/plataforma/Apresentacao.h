#ifndef MAR_ABERTO_APRESENTACAO_H
#define MAR_ABERTO_APRESENTACAO_H

struct BITMAP;

namespace maraberto {

// How every shown pass ends: what the back buffer changes of the window's picture goes to the
// window and on to the X server as a frame of its own (nothing when it changes nothing, or nobody
// can see the window). The buffer keeps the picture: the runner clears it when the next one needs
// it.
class Apresentacao {
public:
    // The end of every shown pass of every screen. A pass that drew nothing, its buffer the very
    // picture the last call had, says so: when that one reached the window there is nothing to
    // compare or send.
    static void Apresentar(BITMAP* buffer, bool igualAoUltimo = false);
    // Whether only the game writes the library's picture of the window (the game with its window,
    // and the benchmarks' worlds built like it): a pass that drew nothing over a picture that
    // reached it then needs no comparing. Not so by default: the unit tests mark that picture
    // between passes.
    static void setexclusiva(bool sim);
    // Whether anybody can see the window (not minimised, not wholly covered): a pass that nobody
    // will see need not draw. Always with no display (the unit tests).
    static bool HaQuemVeja();

private:
    // Copies the parts of the buffer that differ from the window's picture into it; false when
    // there were none.
    static bool Mostrar(BITMAP* buffer);
    // Sends what was drawn on the window to the X server now; the library never flushes it
    // itself. Nothing to send with no X display (the unit tests).
    static void EnviarAoServidor();
};

}  // namespace maraberto

#endif
