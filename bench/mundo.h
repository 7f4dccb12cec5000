// The game built as it runs, on the real pictures, with the library's screen a memory bitmap:
// what the benchmarks and the profiling runs pass through, at one depth at a time.
#ifndef MAR_ABERTO_BENCH_MUNDO_H
#define MAR_ABERTO_BENCH_MUNDO_H

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Principal.h"
#include "../tests/fase.h"

using namespace maraberto;

namespace bancada {

// The library under SYSTEM_NONE, started once, from the build folder that holds Arquivos/.
inline void IniciarBiblioteca() {
    static bool iniciada = false;
    if (iniciada) return;
    const char* pasta = std::getenv("MAR_PASTA_JOGO");
    if (pasta == nullptr) pasta = MAR_PASTA_JOGO;
    if (chdir(pasta) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", pasta);
        std::exit(2);
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::exit(2);
    set_color_conversion(COLORCONV_TOTAL);
    for (int i = 0; i < KEY_MAX; ++i) key[i] = 0;
    mouse_x = -1000;  // outside every zone: no pointer selects anything
    mouse_y = -1000;
    mouse_b = 0;
    iniciada = true;
}

// The whole game at one depth: the pictures are converted to the depth in force when they load,
// so the depth is set first and everything is loaded after it.
class Mundo {
public:
    explicit Mundo(int bits) : profundidade(bits) {
        IniciarBiblioteca();
        set_color_depth(profundidade);
        tela = create_bitmap(Tela::LARGURA, Tela::ALTURA);
        Ativar();
        // As in the game: nothing but the passes writes the screen.
        Plataforma::Opcoes semJanela;
        semJanela.janela = false;
        semJanela.exclusiva = true;
        principal = std::make_unique<Principal>(Principal::Opcoes{semJanela, false});
        principal->Montar();
        fase = std::make_unique<apoio::Fase>(*principal);
    }
    ~Mundo() {
        fase.reset();
        principal.reset();
        if (screen == tela) screen = nullptr;
        destroy_bitmap(tela);
    }
    Mundo(const Mundo&) = delete;
    Mundo& operator=(const Mundo&) = delete;

    // Several worlds may live side by side: the pass of the active one shows on its screen.
    void Ativar() { screen = tela; }

    int getprofundidade() const { return profundidade; }
    Principal& getprincipal() { return *principal; }
    // The level as the start-up wired it, driven by its own step.
    apoio::Fase& getfase() { return *fase; }
    Mapa1& getmapa() { return principal->getjogo().getmapa(); }
    Menu& getmenu() { return principal->getmenu(); }
    BITMAP* gettela() const { return tela; }

private:
    int profundidade;
    BITMAP* tela = nullptr;
    std::unique_ptr<Principal> principal;
    std::unique_ptr<apoio::Fase> fase;
};

}  // namespace bancada

#endif
