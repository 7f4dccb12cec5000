// Where the start-up's time goes, step by step, in the game's own order (under X): the library
// and window, the pictures checked and loaded, then the root menu's first pass. The root menu's
// 200 ms pause before that pass is left out here and named in the output.
// The library's calls made by the game's classes are timed one by one (the linker's --wrap sends
// them through the functions below), so each step splits into the library's part and the rest,
// the game's own.
//   etapas-inicio          (run from the folder that holds Arquivos/, with DISPLAY set)
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "Principal.h"
#include "jogo/Constantes.h"

using namespace maraberto;

namespace {
using Relogio = std::chrono::steady_clock;
const Relogio::time_point inicio = Relogio::now();

double Agora() {
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

// The time spent in each wrapped call of the library.
enum Chamada {
    ALLEGRO_INIT,
    SET_GFX_MODE,
    INSTALL_TIMER,
    INSTALL_INT_EX,
    INSTALL_KEYBOARD,
    INSTALL_MOUSE,
    CARREGA,
    MAR,
    RLE,
    CHAMADAS
};
const char* const NOMES[CHAMADAS] = {
    "allegro_init (opens the X display)",
    "set_gfx_mode (the window)",
    "install_timer",
    "install_int_ex (the clock)",
    "install_keyboard (opens an X input method)",
    "install_mouse",
    "the BMP reader and colour conversion",
    "  of it the sea (mar.bmp)",
    "get_rle_sprite (the barrier, the frames)",
};
double gasto[CHAMADAS];

template <typename F>
auto Cronometra(Chamada c, F f) {
    const double t = Agora();
    auto r = f();
    gasto[c] += Agora() - t;
    return r;
}
}  // namespace

extern "C" {
int __real__install_allegro_version_check(int, int*, int (*)(void (*)(void)), int);
int __real_set_gfx_mode(int, int, int, int, int);
int __real_install_timer();
int __real_install_int_ex(void (*)(), int);
int __real_install_keyboard();
int __real_install_mouse();
BITMAP* __real_load_bitmap(const char*, RGB*);
BITMAP* __real_load_bmp_pf(PACKFILE*, RGB*);
RLE_SPRITE* __real_get_rle_sprite(BITMAP*);

int __wrap__install_allegro_version_check(int s, int* e, int (*a)(void (*)(void)), int v) {
    return Cronometra(ALLEGRO_INIT,
                      [&] { return __real__install_allegro_version_check(s, e, a, v); });
}
int __wrap_set_gfx_mode(int c, int w, int h, int vw, int vh) {
    return Cronometra(SET_GFX_MODE, [&] { return __real_set_gfx_mode(c, w, h, vw, vh); });
}
int __wrap_install_timer() {
    return Cronometra(INSTALL_TIMER, [] { return __real_install_timer(); });
}
int __wrap_install_int_ex(void (*f)(), int v) {
    return Cronometra(INSTALL_INT_EX, [&] { return __real_install_int_ex(f, v); });
}
int __wrap_install_keyboard() {
    return Cronometra(INSTALL_KEYBOARD, [] { return __real_install_keyboard(); });
}
int __wrap_install_mouse() {
    return Cronometra(INSTALL_MOUSE, [] { return __real_install_mouse(); });
}
BITMAP* __wrap_load_bitmap(const char* f, RGB* p) {
    const double antes = gasto[CARREGA];
    BITMAP* b = Cronometra(CARREGA, [&] { return __real_load_bitmap(f, p); });
    if (std::strstr(f, "mar.bmp")) gasto[MAR] += gasto[CARREGA] - antes;
    return b;
}
// The game decodes every picture from its checked bytes in memory, so no name reaches the
// reader: the sea is the one picture tall enough for its scroll.
BITMAP* __wrap_load_bmp_pf(PACKFILE* f, RGB* p) {
    const double antes = gasto[CARREGA];
    BITMAP* b = Cronometra(CARREGA, [&] { return __real_load_bmp_pf(f, p); });
    if (b && b->h >= Mar::ALTURA_MOSTRADA) gasto[MAR] += gasto[CARREGA] - antes;
    return b;
}
RLE_SPRITE* __wrap_get_rle_sprite(BITMAP* b) {
    return Cronometra(RLE, [&] { return __real_get_rle_sprite(b); });
}
}

namespace {
void Etapa(const char* nome, double total, int primeira, int ultima) {
    double daBiblioteca = 0;
    for (int c = primeira; c <= ultima; ++c)
        if (c != MAR) daBiblioteca += gasto[c];  // the sea is one of the loads
    std::printf("%-44s %6.1f ms: the library's calls %6.1f ms, the game's own %5.1f ms\n", nome,
                total, daBiblioteca, total - daBiblioteca);
    for (int c = primeira; c <= ultima; ++c)
        std::printf("    %-44s %6.1f ms\n", NOMES[c], gasto[c]);
}
}  // namespace

int main() {
    const double t0 = Agora();
    // The platform's start-up is the application's construction, here without the run.
    Principal::Opcoes comJanela;
    comJanela.jogar = false;
    Principal principal(comJanela);
    const double t1 = Agora();
    principal.Montar();
    const double t2 = Agora();
    show_mouse(screen);
    principal.getexecutor().Assumir(principal.getmenu());  // its pause is reported apart
    principal.getexecutor().Passar();
    const double t3 = Agora();
    Etapa("library, window, timer, keyboard, mouse:", t1 - t0, ALLEGRO_INIT, INSTALL_MOUSE);
    Etapa("pictures checked and loaded (8 loads):", t2 - t1, CARREGA, RLE);
    std::printf("root menu's pause before its first pass:     %6d ms (the game's own wait)\n",
                Pausa::INICIO_RAIZ_MS);
    std::printf("first pass, sent to the X server:            %6.1f ms (up to one tick's wait)\n",
                t3 - t2);
    // For scripts: every figure again on one line, in ms.
    std::printf("etapas iniciar=%.2f montar=%.2f primeiro_passo=%.2f", t1 - t0, t2 - t1, t3 - t2);
    for (int c = 0; c < CHAMADAS; ++c) std::printf(" c%d=%.2f", c, gasto[c]);
    std::printf("\n");
    return 0;
}
END_OF_MAIN()
