// The window and the pace every screen keeps.
#ifndef MAR_ABERTO_JANELA_H
#define MAR_ABERTO_JANELA_H

namespace maraberto {

namespace Tela {
constexpr int LARGURA = 800;
constexpr int ALTURA = 600;
constexpr int PROFUNDIDADE_PADRAO = 32;  // when the desktop reports no depth
}  // namespace Tela

namespace Arranque {
// A window the window manager has not shown by then ends the start-up, saying so.
constexpr int ESPERA_MAPA_S = 10;
}  // namespace Arranque

namespace Teclado {
// Keyboard maps changed in a burst (xmodmap, xdotool type) are followed at most this often: the
// keys are read on every pass meanwhile.
constexpr int INTERVALO_MAPA_MS = 50;
}  // namespace Teclado

// The window's class, which the desktop entry's StartupWMClass names, ties it to the menu entry.
namespace Identidade {
constexpr const char* NOME = "mar-aberto";
constexpr const char* CLASSE = "MarAberto";
}  // namespace Identidade

// The window shows the picture at a whole scale, each pixel an exact square.
namespace Ampliacao {
constexpr int AUTOMATICA = 0;  // the largest that fits the window's monitor
constexpr int MAXIMA = 8;      // what --scale takes: 6400 x 4800 is beyond any desktop yet
// The window's height may take this share of the monitor's, leaving room for panels: 1x up to
// 1080 lines, 2x at 1440, 3x at 2160.
constexpr int ALTURA_UTIL_PORCENTO = 90;
}  // namespace Ampliacao

namespace Ritmo {
constexpr int PASSOS_POR_SEGUNDO = 120;  // the steady pace of every screen
// Play makes up at most this many missed steps at once (0.1 s); a longer stall is dropped.
constexpr int MAXIMO_RECUPERADO = 12;
// Play nobody sees wakes once for this many ticks (5 times a second) and makes their steps up
// together: the same steps in the same order, at a twenty-fourth of the wake-ups. A late lote
// still makes up MAXIMO_RECUPERADO more.
constexpr int LOTE_SEM_VER = 24;
// The server's reading of the last frame is awaited half a tick at most: a starved server costs
// a frame drawn over the last one, never the game's pace.
constexpr int ESPERA_LEITURA_US = 1000000 / PASSOS_POR_SEGUNDO / 2;
}  // namespace Ritmo

namespace Alternancia {
// The curtain over a fullscreen toggle comes down at the first pass this long after the toggle
// was asked for, whether or not the window manager has answered. Time, not passes: a pass of
// play nobody sees spans LOTE_SEM_VER ticks, and the whole screen is held meanwhile.
constexpr int ESPERA_MAXIMA_MS = 500;
}  // namespace Alternancia

}  // namespace maraberto

#endif
