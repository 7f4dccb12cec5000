// What the two watches cost a pass: the keyboard map's (a connection of the game's own, read when
// the server has news) and the pads' (a flag once started), with the library started as the game
// starts it, in a window on an X screen. Prints the median and the range of RODADAS runs of
// CHAMADAS calls each, in nanoseconds a call, beside a pass's 8.3 ms.
//   bench-vigias [RODADAS [CHAMADAS]]      (DISPLAY set)
#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plataforma/Manetes.h"
#include "plataforma/MapaTeclado.h"
#include "plataforma/Plataforma.h"

using namespace maraberto;

namespace {
template <typename F>
std::vector<double> Mede(int rodadas, int chamadas, F f) {
    std::vector<double> ns;
    for (int r = 0; r < rodadas; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < chamadas; ++i) f();
        const auto t1 = std::chrono::steady_clock::now();
        ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / chamadas);
    }
    std::sort(ns.begin(), ns.end());
    return ns;
}

void Mostra(const char* nome, const std::vector<double>& ns) {
    std::printf("%-28s median %8.1f ns  range %8.1f - %8.1f ns a call\n", nome, ns[ns.size() / 2],
                ns.front(), ns.back());
}
}  // namespace

int main(int argc, char** argv) {
    const int rodadas = argc > 1 ? std::atoi(argv[1]) : 9;
    const int chamadas = argc > 2 ? std::atoi(argv[2]) : 100000;
    Plataforma plataforma{Plataforma::Opcoes()};
    MapaTeclado& mapa = plataforma.getmapateclado();
    Manetes& manetes = plataforma.getmanetes();
    manetes.Vigiar();  // the first call starts the pads' watch
    Mostra("MapaTeclado::Vigiar", Mede(rodadas, chamadas, [&] { mapa.Vigiar(); }));
    Mostra("Manetes::Vigiar", Mede(rodadas, chamadas, [&] { manetes.Vigiar(); }));
    Mostra("Manetes::Segura (no pad)",
           Mede(rodadas, chamadas, [&] { manetes.Segura(0, Manetes::Controle::Cima); }));
    return 0;
}
END_OF_MAIN()
