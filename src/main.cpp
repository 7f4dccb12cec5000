// The program's entry. The command line is read here, before anything of the library starts, so
// --help and --version answer with no display and open no window.
#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "Principal.h"
#include "plataforma/CodigosSaida.h"

namespace {

constexpr const char* USO = "Usage: mar-aberto [--help | --version]\n";

constexpr const char* AJUDA =
    "\n"
    "Mar Aberto (\"open sea\") is a small arcade game for two people at one keyboard.\n"
    "Each steers a speedboat over a sea that drifts slowly down the window; the two boats\n"
    "block each other when they touch. Sail both off the right edge of the harbour to reach\n"
    "the open sea, and both back off its left edge to return.\n"
    "\n"
    "Options:\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Controls:\n"
    "  player one   arrow keys\n"
    "  player two   the W A S D keys of a US layout, by their place on any layout\n"
    "               (Z Q S D on AZERTY): up, left, down, right\n"
    "  during play  Esc asks \"leave the game?\"; Left or Right changes the answer,\n"
    "               Enter confirms\n"
    "  menus        Up and Down choose, Enter activates, Esc in the root menu quits;\n"
    "               or point and click\n"
    "  credits      Esc, Enter or a click on BACK returns to the root menu\n"
    "  pads         pad 1 steers player one, pad 2 player two (left stick or d-pad);\n"
    "               in the menus up and down choose, the first button is Enter,\n"
    "               left and right change the answer; in play Start (or the\n"
    "               second button) is Esc. A pad plugged in is found at the next\n"
    "               root menu; the keyboard works alongside\n"
    "The window's close button does nothing: leave through the root menu (EXIT or Esc).\n"
    "\n"
    "The game reads its seven pictures from Arquivos/Imagens below the folder it is\n"
    "started in; the installed mar-aberto starts it in the folder that holds them.\n"
    "\n"
    "Exit status:\n"
    "  0    left through the root menu, or --help or --version\n"
    "  2    a bad command-line argument\n"
    "  3    the connection to the display was lost\n"
    "  255  start-up failed: no display, no window, or a missing or bad picture\n"
    "Ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT, the game ends by that signal.\n";

bool E(const char* argumento, const char* opcao) {
    return std::strcmp(argumento, opcao) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && E(argv[1], "--help")) {
        std::printf("%s%s", USO, AJUDA);
        return maraberto::Saida::NORMAL;
    }
    if (argc == 2 && E(argv[1], "--version")) {
        std::printf("mar-aberto %s\n", MAR_ABERTO_VERSAO);
        return maraberto::Saida::NORMAL;
    }
    if (argc > 1) {
        // The first argument that cannot be there: an option is allowed only alone.
        const char* ruim = E(argv[1], "--help") || E(argv[1], "--version") ? argv[2] : argv[1];
        std::fprintf(stderr, "mar-aberto: unexpected argument \"%s\"\n%s%s", ruim, USO,
                     "Try \"mar-aberto --help\" for the controls.\n");
        return maraberto::Saida::ARGUMENTO_RUIM;
    }
    maraberto::Principal principal;
    return maraberto::Saida::NORMAL;
}
END_OF_MAIN()
