#include "jogo/Personagem.h"

#include <allegro.h>

namespace maraberto {

Personagem::~Personagem() {
    buffer = nullptr;
}

void Personagem::Posicionar(const Partida& p) {
    seth(p.h);
    setl(p.l);
    setx(p.x);
    sety(p.y);
    setvx(p.vx);
    setvy(p.vy);
    setsx(p.sx);
    setsy(p.sy);
}

void Personagem::TrocaQuadro(const Quadro& q) {
    sx = q.sx;
    sy = q.sy;
    l = q.l;
    h = q.h;
}

void Personagem::Desenha() {
    // The sheet holds each frame at twice its drawn size; int keeps the doubling from wrapping.
    const int largura = l, altura = h;
    masked_stretch_blit(img, buffer, sx, sy, 2 * largura, 2 * altura, x, y, largura, altura);
}

}  // namespace maraberto
