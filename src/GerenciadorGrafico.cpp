#include "GerenciadorGrafico.h"

#include <allegro.h>
#include <cstdlib>

#include "Apresentacao.h"
#include "Constantes.h"

namespace {
// allegro_init() fails only when no display can be opened; the library's own text is empty then.
constexpr const char* SEM_TELA =
    "Mar Aberto needs a graphical display, and none could be opened (is DISPLAY set?).\n";
}  // namespace

int GerenciadorGrafico::ProfundidadeDe(int desktop) {
    return desktop == 0 ? Tela::PROFUNDIDADE_PADRAO : desktop;
}

void GerenciadorGrafico::init() {
    if (allegro_init() != 0) {
        // Asking the desktop's depth now would crash the library.
        allegro_message("%s", SEM_TELA);
        exit(-1);
    }
    set_color_depth(ProfundidadeDe(desktop_color_depth()));
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, Tela::LARGURA, Tela::ALTURA, 0, 0) != 0) {
        allegro_message("%s", allegro_error);
        exit(-1);
    }
    install_timer();
    Apresentacao::IniciarRitmo();
    install_keyboard();
    install_mouse();
}

void GerenciadorGrafico::deinit() {
    clear_keybuf();
}
