#include "EnvioX.h"

#include <allegro.h>
#include <xalleg.h>

void EnviarQuadroAoServidor() {
    if (_xwin.display == nullptr) return;
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
}
