// The window and the pace every screen keeps.
#ifndef MAR_ABERTO_JANELA_H
#define MAR_ABERTO_JANELA_H

namespace maraberto {

namespace Tela {
constexpr int LARGURA = 800;
constexpr int ALTURA = 600;
constexpr int PROFUNDIDADE_PADRAO = 32;  // when the desktop reports no depth
}  // namespace Tela

namespace Ritmo {
constexpr int PASSOS_POR_SEGUNDO = 120;  // the steady pace of every screen
// A tick that never comes (a stalled timer) holds a pass back this long at most: three ticks.
constexpr int ESPERA_MAXIMA_MS = 25;
}  // namespace Ritmo

}  // namespace maraberto

#endif
