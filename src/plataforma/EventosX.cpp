#include "plataforma/EventosX.h"

#include <allegro.h>
#include <poll.h>
#include <xalleg.h>

#include "plataforma/EventosJanela.h"
#include "plataforma/TelaCheia.h"

namespace maraberto {

bool EventosX::HaPendentes() {
    pollfd conexao{ConnectionNumber(_xwin.display), POLLIN, 0};
    if (poll(&conexao, 1, 0) > 0) return true;
    // Events the library's last sync already read into Xlib's queue are not on the socket.
    XLOCK();
    const int naFila = XEventsQueued(_xwin.display, QueuedAlready);
    XUNLOCK();
    return naFila > 0;
}

void EventosX::LerPendentes() {
    if (_xwin.display == nullptr) return;
    // The library's own handler takes the library's lock, as its input thread does, so the two
    // never read the connection at the same time.
    if (HaPendentes()) _xwin_handle_input();
    // What the desktop did to the window, and the fullscreen its keys asked for.
    EventosJanela::Atender();
    TelaCheia::Atender();
}

}  // namespace maraberto
