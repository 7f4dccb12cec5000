#include "jogo/Jogo.h"

#include <allegro.h>

#include "jogo/Constantes.h"

namespace maraberto {

void Jogo::Liberar() {
    buffer.reset();
    mapa.Liberar();
}

void Jogo::Inicializar() {
    buffer.reset(create_bitmap(Tela::LARGURA, Tela::ALTURA));
    // A new bitmap holds whatever memory it got; the pink of a first background must not show it.
    if (buffer) clear_bitmap(buffer.get());
    mapa.setbuffer(buffer.get());
    mapa.Inicializar();
}

}  // namespace maraberto
