#include "jogo/Jogador.h"

namespace maraberto {

namespace {
// One row of the movement table, taken in the order up, down, right, left.
struct Rumo {
    Comando comando;
    short giraDe;          // the orientation from which this row turns the sprite
    Quadro quadro;         // the frame it puts in place
    short passoX, passoY;  // the sign of the step on each axis
    short direcao;         // the orientation it leaves
};

constexpr Rumo RUMOS[] = {
    {Comando::Cima, Quadros::HORIZONTAL, Quadros::CIMA, 0, -1, Quadros::VERTICAL},
    {Comando::Baixo, Quadros::HORIZONTAL, Quadros::BAIXO, 0, 1, Quadros::VERTICAL},
    {Comando::Direita, Quadros::VERTICAL, Quadros::DIREITA, 1, 0, Quadros::HORIZONTAL},
    {Comando::Esquerda, Quadros::VERTICAL, Quadros::ESQUERDA, -1, 0, Quadros::HORIZONTAL},
};

// The start of a span of the given size moved back, if need be, so that neither end lies further
// past its bound than a step can take it.
short DentroDe(short inicio, short tamanho, int menor, int maior) {
    const long long primeiro = static_cast<long long>(menor) - Fase::ALEM_DO_LIMITE;
    const long long ultimo = static_cast<long long>(maior) + Fase::ALEM_DO_LIMITE - tamanho;
    if (inicio > ultimo) return static_cast<short>(ultimo);
    if (inicio < primeiro) return static_cast<short>(primeiro);
    return inicio;
}

int Sinal(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

void Jogador::Movimento() {
    bool* const bloqueios[] = {&bloqcima, &bloqbaixo, &bloqdireita, &bloqesquerda};
    for (int i = 0; i < 4; ++i) {
        const Rumo& r = RUMOS[i];
        if (!comandos[r.comando] || *bloqueios[i]) continue;
        const bool gira = direcao == r.giraDe;
        if (gira) {
            // The turn keeps the sprite's centre across the turn, from the old frame's size.
            if (r.passoX == 0)
                x = static_cast<short>(x + (l / 2 - h / 2));
            else
                y = static_cast<short>(y + (h / 2 - l / 2));
        }
        TrocaQuadro(r.quadro);
        x = static_cast<short>(x + r.passoX * vx);
        y = static_cast<short>(y + r.passoY * vy);
        direcao = r.direcao;
        if (gira) MantemNoCampo();
        return;
    }
}

// A turn grows the sprite 112 px towards the right or the bottom and shifts it 56 px, whatever
// the flags: turns in a row at a wall would carry the boat through it and out of the window.
void Jogador::MantemNoCampo() {
    x = DentroDe(x, l, campo.esquerda, campo.direita);
    y = DentroDe(y, h, campo.cima, campo.baixo);
}

void Jogador::testecolisao(Jogador* outro, int esquerda, int direita, int cima, int baixo) {
    campo = {esquerda, direita, cima, baixo};
    const int sEsq = x, sDir = x + l, sCima = y, sBaixo = y + h;
    const int oEsq = outro->getx(), oDir = outro->getx() + outro->getl();
    const int oCima = outro->gety(), oBaixo = outro->gety() + outro->geth();

    // Rebuilt from this frame alone: flags kept from earlier frames, or the same flag for both
    // players at a tie, could leave both unable to move in any direction, for good.
    bloqcima = bloqbaixo = bloqdireita = bloqesquerda = false;

    const bool seTocam = oEsq <= sDir && sEsq <= oDir && oCima <= sBaixo && sCima <= oBaixo;
    if (seTocam) {
        // Doubled, the centres stay whole numbers.
        const Lados agora{Sinal(oEsq + oDir - sEsq - sDir), Sinal(oCima + oBaixo - sCima - sBaixo)};
        if (!emContato) noInicioDoContato = agora;
        BloqueiaRumoAoOutro(agora);
    }
    emContato = seTocam;

    if (sCima < cima) bloqcima = true;
    if (sBaixo > baixo) bloqbaixo = true;
    if (sDir > direita) bloqdireita = true;
    if (sEsq < esquerda) bloqesquerda = true;
}

// Towards the other only where its centre lies that way now and lay so as the contact began.
// By the centres, the side people see: by the edges, a boat whose span lies inside the other's
// would be blocked on the way out. As the contact began: a turn's 56 px shift can carry a centre
// past the other's, and blocked by the centres of the moment both could then be held in just
// the way each steers to part. Level centres block neither way: the other lies on neither side.
void Jogador::BloqueiaRumoAoOutro(const Lados& agora) {
    const Lados& antes = noInicioDoContato;
    if (agora.x == antes.x) {
        if (agora.x > 0) bloqdireita = true;
        if (agora.x < 0) bloqesquerda = true;
    }
    if (agora.y == antes.y) {
        if (agora.y > 0) bloqbaixo = true;
        if (agora.y < 0) bloqcima = true;
    }
}

}  // namespace maraberto
