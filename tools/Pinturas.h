// The seven pictures of the game, each painted into a new memory bitmap the caller releases.
#ifndef MAR_ABERTO_PINTURAS_H
#define MAR_ABERTO_PINTURAS_H

#include <allegro.h>

#include <vector>

#include "jogo/Constantes.h"

using namespace maraberto;

namespace pinturas {

// The sea repeats itself every CICLO rows, the length of its scroll.
constexpr int CICLO = Mar::Y_SALTO - Mar::Y_INICIAL;
constexpr int MAR_LARGURA = Tela::LARGURA;
constexpr int MAR_ALTURA = Tela::ALTURA - Mar::Y_INICIAL;

BITMAP* LadrilhoDoMar();             // MAR_LARGURA x CICLO, seamless top to bottom
BITMAP* PintaMar(BITMAP* ladrilho);  // the whole sea, cut from the tile
BITMAP* PintaBarreira();             // the harbour of screen 1
BITMAP* PintaFolha(int jogador);     // 1 or 2: the four frames of that player's craft
BITMAP* PintaMenuRaiz(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2);
BITMAP* PintaMenuCreditos(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2);
BITMAP* PintaMenuSair(BITMAP* ladrilho);
// The desktop icon, lado x lado, 32 bits with its alpha channel: the two boats on the sea.
BITMAP* PintaIcone(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2, int lado);
// Writes an icon as the C++ source of the window's icon (plataforma/IconeJanela.h): the XPM the
// library takes, and the icons at the sizes of argb as _NET_WM_ICON holds them; false when it
// cannot.
bool EscreveIconeXpm(const char* caminho, BITMAP* icone, const std::vector<BITMAP*>& argb);

}  // namespace pinturas

#endif
