// Runs passes of one screen back to back and nothing else, so that callgrind or perf can split
// their cost between the game's code and the library's:
//   perfil-passos tela1|tela2|raiz|sair 32|16 PASSES
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mundo.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s tela1|tela2|raiz|sair 32|16 PASSES\n", argv[0]);
        return 2;
    }
    const char* tela = argv[1];
    const int profundidade = std::atoi(argv[2]);
    const long passes = std::atol(argv[3]);
    bancada::Mundo m(profundidade);
    apoio::Fase& fase = m.getfase();
    Menu& menu = m.getmenu();
    fase.Comeca();
    if (std::strcmp(tela, "tela2") == 0) m.getmapa().Entra(2);
    for (long i = 0; i < passes; ++i) {
        bool seguiu = false;
        if (std::strcmp(tela, "tela1") == 0 || std::strcmp(tela, "tela2") == 0)
            seguiu = fase.Passo() == Desfecho::Fica;
        else if (std::strcmp(tela, "raiz") == 0)
            seguiu = apoio::Passa(m.getfase().getexecutor(), menu) == Desfecho::Fica;
        else if (std::strcmp(tela, "sair") == 0)
            seguiu =
                apoio::Passa(m.getfase().getexecutor(), menu.getconfirmacao()) == Desfecho::Fica;
        if (!seguiu) {
            std::fprintf(stderr, "the pass of %s left its screen (or no such screen)\n", tela);
            return 1;
        }
    }
    return 0;
}
