// How the game's process ends, as the shell sees it.
#ifndef MAR_ABERTO_CODIGOSSAIDA_H
#define MAR_ABERTO_CODIGOSSAIDA_H

namespace maraberto {

namespace Saida {
constexpr int NORMAL = 0;           // left through the menus, or --help / --version
constexpr int ESCRITA_FALHOU = 1;   // --help or --version could not be written out
constexpr int PEDIDO_RECUSADO = 1;  // the X server refused a request of the game's (Xlib's code)
constexpr int ARGUMENTO_RUIM = 2;   // a command-line argument the game does not know
constexpr int TELA_PERDIDA = 3;     // the X connection or the window was lost
constexpr int FALHA_INICIO = -1;    // start-up could not go on (255 to the shell)
}  // namespace Saida

}  // namespace maraberto

#endif
