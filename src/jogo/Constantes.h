// The fixed numbers of the game, named once: pauses, frames, playfields, menu zones.
#ifndef MAR_ABERTO_CONSTANTES_H
#define MAR_ABERTO_CONSTANTES_H

#include "plataforma/Janela.h"

namespace maraberto {

namespace Pausa {
constexpr int INICIO_RAIZ_MS = 200;
constexpr int SELECAO_MS = 200;  // Up, Down, Left, Right
constexpr int APOS_CREDITOS_MS = 100;
}  // namespace Pausa

// One frame of a sprite sheet: origin in the sheet and drawn size (the sheet holds it doubled).
struct Quadro {
    short sx, sy, l, h;
};

namespace Quadros {
constexpr Quadro BAIXO{11, 5, 65, 177};  // also the start frame
constexpr Quadro CIMA{173, 5, 65, 177};
constexpr Quadro DIREITA{348, 154, 177, 65};
constexpr Quadro ESQUERDA{349, 3, 177, 65};
constexpr Quadro TODOS[] = {BAIXO, CIMA, DIREITA, ESQUERDA};  // every frame a move shows
constexpr short VERTICAL = 1;                                 // direcao of the 65 x 177 frames
constexpr short HORIZONTAL = 2;
// A sheet must hold every frame: the left frame reaches x 702, the vertical ones y 358.
constexpr int FOLHA_LARGURA_MINIMA = 703;
constexpr int FOLHA_ALTURA_MINIMA = 359;
}  // namespace Quadros

namespace Cursor {
constexpr int SX = 348, SY = 154, SL = 354, SH = 130;  // the right frame of player one's sheet
constexpr int LARGURA = 111, ALTURA = 40;
}  // namespace Cursor

struct Ponto {
    int x, y;
};

// A mouse zone, inclusive at both ends.
struct Zona {
    int x1, y1, x2, y2;
    bool Contem(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

namespace Raiz {
constexpr Ponto CURSOR_JOGAR{153, 275};
constexpr Ponto CURSOR_CREDITOS{90, 340};
constexpr Ponto CURSOR_ENCERRAR{176, 403};
constexpr Zona ZONA_JOGAR{260, 266, 534, 320};
constexpr Zona ZONA_CREDITOS{200, 335, 603, 384};
constexpr Zona ZONA_ENCERRAR{290, 402, 481, 448};
}  // namespace Raiz

namespace Creditos {
constexpr Zona ZONA_VOLTAR{260, 533, 524, 575};
}

namespace Confirmacao {
constexpr Ponto CURSOR_SIM{114, 509};
constexpr Ponto CURSOR_NAO{550, 509};
constexpr Zona ZONA_SIM{91, 454, 249, 509};
constexpr Zona ZONA_NAO{510, 442, 688, 514};
}  // namespace Confirmacao

// The bounds a screen hands to the collision test, and where a player crosses to the other screen.
struct Campo {
    int esquerda, direita, cima, baixo;
};

namespace Fase {
constexpr int TELAS = 2;
constexpr int SAIDAS_POR_TELA = 2;  // room for an exit on each side
constexpr Campo CAMPO_TELA1{91, 1000, 92, 502};
constexpr Campo CAMPO_TELA2{-200, 800, 0, 600};
// The bounds are strict, so a step ends at most this far past one; a turn may go no further.
constexpr int ALEM_DO_LIMITE = 1;
constexpr short PASSA_PARA_TELA2 = 810;   // both x at or past it
constexpr short VOLTA_PARA_TELA1 = -190;  // both x at or before it
constexpr short ENTRADA_TELA1_X = 750;
constexpr short ENTRADA_TELA2_X = 0;
constexpr int LIMITE_BAIXO_ENTRADA = 506;  // y + h at or past it: y = 505 - h
constexpr int LIMITE_CIMA_ENTRADA = 95;    // y at or above it: y = 96
}  // namespace Fase

namespace Mar {
constexpr short Y_INICIAL = -1200;
constexpr short Y_SALTO = -615;  // reaching it jumps back to Y_INICIAL
constexpr short CICLO_RV = 15;
constexpr short AVANCOS_POR_CICLO = 7;  // RV mod 15 at most 6 advances
constexpr short RV_MAXIMO = 999;
constexpr int ALTURA_MOSTRADA = Tela::ALTURA - Y_INICIAL;  // rows 0 to 1799 reach the window
}  // namespace Mar

struct Partida {
    short h, l, x, y, vx, vy, sx, sy;
};

namespace Inicio {
constexpr Partida JOGADOR1{177, 65, 250, 250, 1, 1, 11, 5};
constexpr Partida JOGADOR2{177, 65, 450, 250, 1, 1, 11, 5};
}  // namespace Inicio

}  // namespace maraberto

#endif
