// Where the start-up's time goes, step by step, in the game's own order (under X):
// the library and window, the pictures checked and loaded, then the root menu's first pass.
// The root menu's 200 ms pause before that pass is left out here and named in the output.
//   etapas-inicio          (run from the folder that holds Arquivos/, with DISPLAY set)
#include <allegro.h>

#include <chrono>
#include <cstdio>

#include "Principal.h"

namespace {
using Relogio = std::chrono::steady_clock;
const Relogio::time_point inicio = Relogio::now();

double Agora() {
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}
}  // namespace

int main() {
    const double t0 = Agora();
    Principal principal{Principal::SemExecutar{}};
    principal.getgerenciador().init();
    const double t1 = Agora();
    principal.Montar();
    const double t2 = Agora();
    show_mouse(screen);
    int opcao = 1;
    principal.getmenu().PassaRaiz(opcao);
    const double t3 = Agora();
    std::printf("library, window, timer, keyboard, mouse: %6.1f ms\n", t1 - t0);
    std::printf("pictures checked and loaded (8 loads):   %6.1f ms\n", t2 - t1);
    std::printf("root menu's pause before its first pass: %6d ms (the game's own wait)\n",
                Pausa::INICIO_RAIZ_MS);
    std::printf("first pass, pushed to the window:        %6.1f ms (up to one tick's wait)\n",
                t3 - t2);
    return 0;
}
END_OF_MAIN()
