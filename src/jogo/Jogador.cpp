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
        // Blocked only towards the other as the centres show it, the side people see: by the
        // edges, a boat whose span lies inside the other's would be blocked on the way out. At
        // equal centres player one counts as the one on the left and above, so the two are
        // always blocked in opposite directions. Doubled, the centres stay whole numbers.
        const bool primeiro = num < outro->getnum();
        const int sMeioX = sEsq + sDir, oMeioX = oEsq + oDir;
        const int sMeioY = sCima + sBaixo, oMeioY = oCima + oBaixo;
        const bool outroADireita = sMeioX < oMeioX || (sMeioX == oMeioX && primeiro);
        const bool outroAbaixo = sMeioY < oMeioY || (sMeioY == oMeioY && primeiro);
        (outroADireita ? bloqdireita : bloqesquerda) = true;
        (outroAbaixo ? bloqbaixo : bloqcima) = true;
    }

    if (sCima < cima) bloqcima = true;
    if (sBaixo > baixo) bloqbaixo = true;
    if (sDir > direita) bloqdireita = true;
    if (sEsq < esquerda) bloqesquerda = true;
}

}  // namespace maraberto
