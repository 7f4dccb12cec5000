#ifndef MAR_ABERTO_APRESENTACAO_H
#define MAR_ABERTO_APRESENTACAO_H

#include "plataforma/Mudancas.h"

struct BITMAP;

namespace maraberto {

// How every shown pass ends: what the back buffer changes of the window's picture goes to the
// window and on to the X server as a frame of its own (nothing when it changes nothing, or nobody
// can see the window). The buffer keeps the picture: the runner clears it when the next one needs
// it.
class Apresentacao {
public:
    // The end of every shown pass of every screen where only the game writes the window's
    // picture (Plataforma::Opcoes::exclusiva): sujas is where the buffer changed since the last
    // call that reached the window, and that is all that is copied; where sujas says only a
    // compare can tell, the buffer is compared with it. visivel: whether anybody can see the
    // window (Visibilidade). False when nobody could: nothing went, and the changes are still to
    // send.
    static bool Apresentar(BITMAP* buffer, const Mudancas& sujas, bool visivel);
    // The same with every part compared.
    static bool Apresentar(BITMAP* buffer, bool visivel);

private:
    // Copies the parts of the buffer that differ from the window's picture into it (those of
    // sujas, or those a compare finds); false when there were none.
    static bool Mostrar(BITMAP* buffer, const Mudancas* sujas);
    // Sends what was drawn on the window to the X server now; the library never flushes it
    // itself. Nothing to send with no X display (the unit tests).
    static void EnviarAoServidor();
};

}  // namespace maraberto

#endif
