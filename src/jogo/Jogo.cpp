#include "jogo/Jogo.h"

#include <allegro.h>

#include "jogo/Constantes.h"
#include "jogo/Menu.h"

namespace maraberto {

Jogo::~Jogo() {
    if (buffer) destroy_bitmap(buffer);
    buffer = nullptr;
}

void Jogo::Liberar() {
    if (buffer) destroy_bitmap(buffer);
    buffer = nullptr;
    mapa.Liberar();
}

void Jogo::Inicializar() {
    buffer = create_bitmap(Tela::LARGURA, Tela::ALTURA);
    // A new bitmap holds whatever memory it got; the pink of a first background must not show it.
    if (buffer) clear_bitmap(buffer);
    mapa.setbuffer(buffer);
    mapa.Inicializar();
}

void Jogo::setmenu(Menu* m) {
    mapa.setconfirmacao(&m->getconfirmacao());
}

}  // namespace maraberto
