// Loaded into the game with LD_PRELOAD: set_gfx_mode fails as the library's does when no window
// can be opened, with its reason in allegro_error. The '%' shows the reason is not used as a
// format.
#include <allegro.h>

extern "C" int set_gfx_mode(int, int, int, int, int) {
    ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE,
             "Mar Aberto test: no 800x600 window (100%s refused)");
    return -1;
}
