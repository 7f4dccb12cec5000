#include "plataforma/EventosX.h"

#include <allegro.h>
#include <allegro/platform/aintunix.h>
#include <poll.h>
#include <xalleg.h>

#include "plataforma/QuadroCompartilhado.h"

namespace maraberto {

namespace {
// The library's handler takes at most 50 events a call: a burst (the pointer swept over the
// window during a pause) is read in a few calls at once, not one a pass.
constexpr int LEITURAS_POR_VEZ = 4;
}  // namespace

void EventosX::Assumir() {
    if (_unix_bg_man == nullptr || assumido) return;
    // The thread runs its callbacks only while they are enabled, and waits on a condition, not
    // on a timer, while they are not: it costs nothing.
    _unix_bg_man->disable_interrupts();
    assumido = true;
}

void EventosX::Devolver() {
    if (!assumido) return;
    assumido = false;
    _unix_bg_man->enable_interrupts();
}

int EventosX::getdescritor() const {
    return ConnectionNumber(_xwin.display);
}

bool EventosX::HaPendentes() {
    pollfd conexao{getdescritor(), POLLIN, 0};
    const bool chegou = poll(&conexao, 1, 0) > 0;
    XLOCK();
    // Read off the socket with no round trip; the library's handler syncs with the server at
    // every call, so it runs only for events of its own (a frame's completion never reaches
    // Xlib's queue: QuadroCompartilhado counts it as it is read).
    if (chegou) XEventsQueued(_xwin.display, QueuedAfterReading);
    // Events read into Xlib's queue by any call since (a sync, a reply) are no longer on the
    // socket.
    const int naFila = XEventsQueued(_xwin.display, QueuedAlready);
    XUNLOCK();
    return naFila > 0;
}

bool EventosX::Sossegado() {
    return !HaPendentes();
}

void EventosX::LerPendentes() {
    // A server still reading the last frame is given its time here, where the library's sync
    // used to give it, before the input is read: a frame written over it would never be seen.
    // Nothing to wait for, and no wake-up, when it has read it.
    quadro.EsperarLeitura();
    // The library's own handler, under the library's lock as on its input thread.
    for (int i = 0; i < LEITURAS_POR_VEZ && HaPendentes(); ++i) _xwin_handle_input();
}

void EventosX::Enviar() {
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}

}  // namespace maraberto
