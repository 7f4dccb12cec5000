#include "jogo/Personagem.h"

#include <allegro.h>

#include <iterator>

#include "imagens/QuadroReduzido.h"

namespace maraberto {

Personagem::~Personagem() {
    buffer = nullptr;
}

struct Personagem::Reduzidos {
    QuadroReduzido quadros[std::size(Quadros::TODOS)];
};

void Personagem::setimg(BITMAP* i) {
    img = i;
    // Dropped before the null test, so that a null sheet leaves no frames of the old one to be
    // drawn; a copy of the character that shares them keeps its own hold.
    reduzidos.reset();
    if (img == nullptr) return;
    auto novos = std::make_shared<Reduzidos>();
    for (std::size_t n = 0; n < std::size(Quadros::TODOS); ++n) {
        const Quadro& q = Quadros::TODOS[n];
        novos->quadros[n].Preparar(img, q.sx, q.sy, q.l, q.h);
    }
    reduzidos = std::move(novos);
}

const QuadroReduzido* Personagem::QuadroDe(const Pose& p) const {
    if (!reduzidos) return nullptr;
    for (const QuadroReduzido& r : reduzidos->quadros)
        if (r.Serve(p.sx, p.sy, p.l, p.h)) return &r;
    return nullptr;
}

bool Personagem::Pose::operator==(const Pose& o) const {
    return img == o.img && x == o.x && y == o.y && sx == o.sx && sy == o.sy && l == o.l && h == o.h;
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

void Personagem::Desenha(const Pose& p) const {
    if (const QuadroReduzido* q = QuadroDe(p)) {
        q->Desenha(buffer, p.x, p.y);
        return;
    }
    // The sheet holds each frame at twice its drawn size; int keeps the doubling from wrapping.
    const int largura = p.l, altura = p.h;
    masked_stretch_blit(img, buffer, p.sx, p.sy, 2 * largura, 2 * altura, p.x, p.y, largura,
                        altura);
}

}  // namespace maraberto
