#include "jogo/Personagem.h"

#include <allegro.h>

#include "imagens/QuadroReduzido.h"

namespace maraberto {

Personagem::~Personagem() {
    buffer = nullptr;
}

namespace {
constexpr Quadro QUADROS[] = {Quadros::BAIXO, Quadros::CIMA, Quadros::DIREITA, Quadros::ESQUERDA};
constexpr int N_QUADROS = sizeof(QUADROS) / sizeof(QUADROS[0]);
}  // namespace

struct Personagem::Reduzidos {
    QuadroReduzido quadros[N_QUADROS];
};

void Personagem::setimg(BITMAP* i) {
    img = i;
    reduzidos.reset();
    if (img == nullptr) return;
    auto novos = std::make_shared<Reduzidos>();
    for (int n = 0; n < N_QUADROS; ++n) {
        const Quadro& q = QUADROS[n];
        novos->quadros[n].Preparar(img, q.sx, q.sy, q.l, q.h);
    }
    reduzidos = std::move(novos);
}

const QuadroReduzido* Personagem::QuadroAtual() const {
    if (!reduzidos) return nullptr;
    for (const QuadroReduzido& r : reduzidos->quadros)
        if (r.Serve(sx, sy, l, h)) return &r;
    return nullptr;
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
    if (const QuadroReduzido* q = QuadroAtual()) {
        q->Desenha(buffer, x, y);
        return;
    }
    // The sheet holds each frame at twice its drawn size; int keeps the doubling from wrapping.
    const int largura = l, altura = h;
    masked_stretch_blit(img, buffer, sx, sy, 2 * largura, 2 * altura, x, y, largura, altura);
}

}  // namespace maraberto
