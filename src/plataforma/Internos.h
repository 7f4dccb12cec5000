// The game library's insides that the platform layer uses: every internal symbol and hook, what
// for, and where. The library's public interface has no way to do these things; its insides are
// not promised to stay as they are, so the game is written against one version and the build
// checks it (CMakeLists.txt compiles and links cmake/VerificaInternos.cpp, which calls
// UsaInternos below, and stops with a message naming what is missing).
//
// Written against Allegro 4.4.3.1 (Debian's liballegro4-dev 2:4.4.3.1-3), whose headers and
// pkg-config module call themselves 4.4.3. Included by that check only: xalleg.h brings X11's
// names (Cursor, Window) into the namespace of whatever includes it.
//
// Internal symbols (declared in xalleg.h, allegro/platform/aintunix.h or
// allegro/internal/aintern.h, or, where marked, by the game itself):
// - _xwin.display, .screen, .visual, .window_depth: the library's X connection and screen, shared
//   by every platform file (Xlib calls on them under XLOCK/XUNLOCK, the library's own lock).
// - _xwin.window, .wm_window: the drawing window and its managed parent (events, properties,
//   scale, fullscreen, focus, the map wait, a destroyed window told from a refused request).
// - _xwin.ximage, .gc, .use_shm, .shminfo, .screen_width, .screen_height: the window's picture
//   and its shared memory (QuadroCompartilhado puts it, Desligamento marks the segment for
//   removal, a server's refusal to share turns use_shm off).
// - _xwin.matching_formats, .scroll_x, .scroll_y, .ximage->data: the library's screen rows are
//   the X image's own (its pixels laid out as the server's, no scrolled part), so that the back
//   buffer can be drawn in them (Apresentacao).
// - BITMAP::dat and ::line of a memory bitmap: its rows, one after another in dat; the back
//   buffer's rows pointed at the window's picture, and back (Apresentacao).
// - _xwin.keycode_to_scancode: the keys a layout switch changes, let go (MapaTeclado).
// - _xwin.mouse_warped: the pointer's warp mode, off once the window is scaled (JanelaAmpliada).
// - XLOCK(), XUNLOCK(): _xwin.mutex and _xwin.lock_count, the library's lock.
// - _xwin_handle_input(): the library's reading of the window's events, run on the game's own
//   thread after each tick (EventosX).
// - _xwin_get_keyboard_mapping() (declared by the game: no header has it): the library's keys
//   mapped again from the X server and its [xkeymap] override (MapaTeclado).
// - _unix_bg_man->disable_interrupts(), ->enable_interrupts(): the library's background thread
//   held still from the start-up's end and let go before its shut-down (EventosX). Every Unix
//   sound driver of the library (ALSA, OSS, ESD, aRts, sndio) mixes from that thread: held still,
//   it would silence them. The game has no sound; sound, if ever wanted, needs the thread back.
// - _mouse_screen: where the library draws its pointer, put away while nobody sees the window
//   (Apresentacao).
// - _mouse_x, _mouse_y: the library's pointer, turned from window pixels into picture pixels
//   (JanelaAmpliada).
// - _scratch_mem, _scratch_mem_size: the library's scratch memory, grown before get_rle_sprite,
//   which writes through it without a test (Figura).
// - READ3BYTES: a 24-bit pixel read as the library reads it (imagens/Pixel.h).
// - allegro_icon (declared by the game): the window's icon, set before allegro_init
//   (IdentidadeJanela).
//
// Hooks the game puts in the library's place:
// - _xwin_window_redrawer: the library's put of its picture into the window (called by
//   Apresentacao for the parts a pass composed in the picture itself), replaced by the
//   shared put with its completion asked (QuadroCompartilhado) and by the scaled composite
//   (JanelaAmpliada), each calling on to the one before where it needs to.
// - _xwin_mouse_interrupt: the library's pointer motion, through the scale (JanelaAmpliada).
// - The library's wait for its window's MapNotify in set_gfx_mode (_xwin_wait_mapped, which
//   looks only in Xlib's queue): ended by a MapNotify put back into that queue once the limit is
//   past (EsperaJanela).
//
// Hooks on the library's Xlib connection (Xlib's own, but under the library's handler):
// - XESetWireToEvent: ShmCompletion (QuadroCompartilhado); VisibilityNotify, MapNotify,
//   UnmapNotify, PropertyNotify, DestroyNotify (Visibilidade); ConfigureNotify, Expose and
//   RandR's screen and monitor events, the last kept from the library's queue (EventosJanela);
//   MapNotify and DestroyNotify during set_gfx_mode (EsperaJanela); the keyboard's MappingNotify
//   and XKB's new keyboard and map events (selected on that connection: a layout switch comes
//   only so), kept from the library's handler (MapaTeclado); ClientMessage, a window manager's
//   ping answered whichever call reads it (SinalDeVida). Each calls the converter it replaced
//   first. They reach the part they serve through Plataforma::Dona.
// - XSetErrorHandler, XSetIOErrorHandler: a lost display and a refused request (Desligamento),
//   a refused shared memory during set_gfx_mode (QuadroCompartilhado), XRender's refusals on the
//   scaled window (JanelaAmpliada).
#ifndef MAR_ABERTO_INTERNOS_H
#define MAR_ABERTO_INTERNOS_H

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>
#include <xalleg.h>

extern "C" void _xwin_get_keyboard_mapping(void);
extern "C" void* allegro_icon;

namespace maraberto {

namespace Internos {
// The version the insides above were read in.
constexpr int VERSAO = 4, SUBVERSAO = 4, REVISAO = 3;
static_assert(ALLEGRO_VERSION == VERSAO && ALLEGRO_SUB_VERSION == SUBVERSAO &&
                  ALLEGRO_WIP_VERSION == REVISAO,
              "the game is written against the game library 4.4.3 (Debian's 4.4.3.1): its "
              "insides, listed in src/plataforma/Internos.h, may differ in this one");

// Takes every symbol and member above, so that compiling and linking it shows them all there.
inline long UsaInternos() {
    long n = 0;
    n += _xwin.display != nullptr;
    n += _xwin.screen + _xwin.window_depth + _xwin.screen_width + _xwin.screen_height;
    n += _xwin.visual != nullptr;
    n += static_cast<long>(_xwin.window + _xwin.wm_window);
    n += _xwin.ximage != nullptr;
    n += _xwin.gc != nullptr;
    n += _xwin.use_shm + _xwin.shminfo.shmid;
    n += _xwin.matching_formats + _xwin.scroll_x + _xwin.scroll_y;
    n += _xwin.ximage != nullptr && _xwin.ximage->data != nullptr;
    n += _xwin.keycode_to_scancode[0] + _xwin.mouse_warped;
    XLOCK();
    XUNLOCK();
    void (*funcoes[])(void) = {_xwin_handle_input, _xwin_get_keyboard_mapping};
    n += funcoes[0] != funcoes[1];
    n += _unix_bg_man != nullptr && _unix_bg_man->disable_interrupts != nullptr &&
         _unix_bg_man->enable_interrupts != nullptr;
    n += _mouse_screen != nullptr;
    n += _mouse_x + _mouse_y;
    n += _scratch_mem_size + (_scratch_mem != nullptr);
    unsigned char tres[3] = {1, 2, 3};
    n += READ3BYTES(tres);
    n += allegro_icon != nullptr;
    n += _xwin_window_redrawer != nullptr;
    n += _xwin_mouse_interrupt != nullptr;
    return n;
}
}  // namespace Internos

}  // namespace maraberto

#endif
