#include "plataforma/Apresentacao.h"

#include <allegro.h>
#include <xalleg.h>

#include "plataforma/EventosX.h"
#include "plataforma/Janela.h"
#include "plataforma/Manetes.h"
#include "plataforma/MapaTeclado.h"
#include "plataforma/Relogio.h"

namespace maraberto {

void Apresentacao::Apresentar(BITMAP* buffer, bool proximoCobreTudo) {
    // A pointer the library draws itself would be wiped by the copy: hide it around the copy.
    const bool ponteiroDesenhado = !(gfx_capabilities & GFX_HW_CURSOR);
    if (ponteiroDesenhado) scare_mouse();
    blit(buffer, screen, 0, 0, 0, 0, Tela::LARGURA, Tela::ALTURA);
    if (ponteiroDesenhado) unscare_mouse();
    // The library leaves the copy queued until its input thread flushes, every 10 ms or so: sent
    // now, each pass is a frame of its own on the window.
    EnviarAoServidor();
    if (!proximoCobreTudo) clear_bitmap(buffer);
    Relogio::EsperarPasso();
    // The keys pressed since the last pass reach the next one now, not on the library's cycle.
    EventosX::LerPendentes();
    MapaTeclado::Vigiar();
    Manetes::Vigiar();
}

void Apresentacao::EnviarAoServidor() {
    if (_xwin.display == nullptr) return;
    // A flush, not a sync: the frame only has to leave; waiting for the server's reply would add
    // a sleep and a wake-up to every pass.
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}

}  // namespace maraberto
