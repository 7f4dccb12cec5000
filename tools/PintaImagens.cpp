// Paints the game's seven pictures into the folder given on the command line. The same bytes
// come out on every run: every random choice is drawn from a fixed seed.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pinturas.h"

namespace {

// The file's own name, as the game's path to it ends.
std::string Nome(const char* caminho) {
    const std::string c(caminho);
    return c.substr(c.find_last_of('/') + 1);
}

bool Salva(const std::string& pasta, const char* caminho, BITMAP* b) {
    const std::string destino = pasta + "/" + Nome(caminho);
    const bool ok = save_bmp(destino.c_str(), b, nullptr) == 0;
    if (!ok) std::fprintf(stderr, "pinta-imagens: cannot write %s\n", destino.c_str());
    destroy_bitmap(b);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pinta-imagens FOLDER\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // Painted at 32 bits in memory; save_bmp writes 24-bit files.
    set_color_depth(32);
    const std::string pasta = argv[1];
    using namespace pinturas;
    BITMAP* ladrilho = LadrilhoDoMar();
    BITMAP* folha1 = PintaFolha(1);
    BITMAP* folha2 = PintaFolha(2);
    bool ok = Salva(pasta, Arquivo::MAR, PintaMar(ladrilho));
    ok = Salva(pasta, Arquivo::BARREIRA, PintaBarreira()) && ok;
    ok = Salva(pasta, Arquivo::MENU_RAIZ, PintaMenuRaiz(ladrilho, folha1, folha2)) && ok;
    ok = Salva(pasta, Arquivo::MENU_CREDITOS, PintaMenuCreditos(ladrilho, folha1, folha2)) && ok;
    ok = Salva(pasta, Arquivo::MENU_SAIR, PintaMenuSair(ladrilho)) && ok;
    ok = Salva(pasta, Arquivo::JOGADOR1, folha1) && ok;
    ok = Salva(pasta, Arquivo::JOGADOR2, folha2) && ok;
    destroy_bitmap(ladrilho);
    return ok ? 0 : 1;
}
END_OF_MAIN()
