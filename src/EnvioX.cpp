#include "EnvioX.h"

#include <allegro.h>
#include <xalleg.h>

void EnviarQuadroAoServidor() {
    if (_xwin.display == nullptr) return;
    // A flush, not a sync: the frame only has to leave; waiting for the server's reply would add
    // a sleep and a wake-up to every pass.
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}
