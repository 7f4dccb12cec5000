// Paints the game's seven pictures into the folder given on the command line, or, with --icones,
// the desktop icon at each size given, or, with --xpm, the window's icon as a C++ source file. The
// same bytes come out on every run: every random choice is drawn from a fixed seed.
#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CatalogoImagens.h"
#include "Pinturas.h"

namespace {

constexpr const char* USO =
    "usage: pinta-imagens FOLDER\n"
    "       pinta-imagens --icones FOLDER SIZE...\n"
    "       pinta-imagens --xpm FILE.cpp SIZE [SIZE...]\n";
constexpr int MENOR_ICONE = 16, MAIOR_ICONE = 512;

// Into the file the game's catalogue names for that picture.
bool Salva(const std::string& pasta, Catalogo::Peca peca, BITMAP* b) {
    const std::string destino = pasta + "/" + Catalogo::FICHAS[peca].arquivo;
    const bool ok = save_bmp(destino.c_str(), b, nullptr) == 0;
    if (!ok) std::fprintf(stderr, "pinta-imagens: cannot write %s\n", destino.c_str());
    destroy_bitmap(b);
    return ok;
}

bool PintaImagens(const std::string& pasta) {
    using namespace pinturas;
    BITMAP* ladrilho = LadrilhoDoMar();
    BITMAP* folha1 = PintaFolha(1);
    BITMAP* folha2 = PintaFolha(2);
    bool ok = Salva(pasta, Catalogo::MAR, PintaMar(ladrilho));
    ok = Salva(pasta, Catalogo::BARREIRA, PintaBarreira()) && ok;
    ok = Salva(pasta, Catalogo::MENU_RAIZ, PintaMenuRaiz(ladrilho, folha1, folha2)) && ok;
    ok = Salva(pasta, Catalogo::MENU_CREDITOS, PintaMenuCreditos(ladrilho, folha1, folha2)) && ok;
    ok = Salva(pasta, Catalogo::MENU_SAIR, PintaMenuSair(ladrilho)) && ok;
    ok = Salva(pasta, Catalogo::JOGADOR1, folha1) && ok;
    ok = Salva(pasta, Catalogo::JOGADOR2, folha2) && ok;
    destroy_bitmap(ladrilho);
    return ok;
}

// Whether each of tamanhos is an icon size.
bool TamanhosValidos(int n, char** tamanhos) {
    for (int i = 0; i < n; ++i) {
        char* fim = nullptr;
        const long lado = std::strtol(tamanhos[i], &fim, 10);
        if (*tamanhos[i] == '\0' || *fim != '\0' || lado < MENOR_ICONE || lado > MAIOR_ICONE) {
            std::fprintf(stderr, "pinta-imagens: not an icon size: %s\n", tamanhos[i]);
            return false;
        }
    }
    return true;
}

// Each icon is FOLDER/mar-aberto-SIZE.png.
bool PintaIcones(const std::string& pasta, int n, char** tamanhos) {
    using namespace pinturas;
    if (!TamanhosValidos(n, tamanhos)) return false;
    BITMAP* ladrilho = LadrilhoDoMar();
    BITMAP* folha1 = PintaFolha(1);
    BITMAP* folha2 = PintaFolha(2);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const int lado = std::atoi(tamanhos[i]);
        const std::string destino = pasta + "/mar-aberto-" + std::to_string(lado) + ".png";
        BITMAP* icone = PintaIcone(ladrilho, folha1, folha2, lado);
        ok = save_png(destino.c_str(), icone, nullptr) == 0;
        if (!ok) std::fprintf(stderr, "pinta-imagens: cannot write %s\n", destino.c_str());
        destroy_bitmap(icone);
    }
    destroy_bitmap(folha2);
    destroy_bitmap(folha1);
    destroy_bitmap(ladrilho);
    return ok;
}

// The window's icon, compiled into the game: the first size as the library's XPM, every size
// after it for _NET_WM_ICON.
bool PintaIconeJanela(const char* caminho, int n, char** tamanhos) {
    using namespace pinturas;
    if (!TamanhosValidos(n, tamanhos)) return false;
    BITMAP* ladrilho = LadrilhoDoMar();
    BITMAP* folha1 = PintaFolha(1);
    BITMAP* folha2 = PintaFolha(2);
    std::vector<BITMAP*> icones;
    for (int i = 0; i < n; ++i)
        icones.push_back(PintaIcone(ladrilho, folha1, folha2, std::atoi(tamanhos[i])));
    const bool ok =
        EscreveIconeXpm(caminho, icones[0], std::vector<BITMAP*>(icones.begin() + 1, icones.end()));
    if (!ok) std::fprintf(stderr, "pinta-imagens: cannot write %s\n", caminho);
    for (BITMAP* b : icones) destroy_bitmap(b);
    destroy_bitmap(folha2);
    destroy_bitmap(folha1);
    destroy_bitmap(ladrilho);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icones = argc >= 4 && std::strcmp(argv[1], "--icones") == 0;
    const bool xpm = argc >= 4 && std::strcmp(argv[1], "--xpm") == 0;
    if (argc != 2 && !icones && !xpm) {
        std::fputs(USO, stderr);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // Painted at 32 bits in memory; save_bmp writes 24-bit files.
    set_color_depth(32);
    const bool ok = xpm      ? PintaIconeJanela(argv[2], argc - 3, argv + 3)
                    : icones ? PintaIcones(argv[2], argc - 3, argv + 3)
                             : PintaImagens(argv[1]);
    return ok ? 0 : 1;
}
END_OF_MAIN()
