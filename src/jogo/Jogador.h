#ifndef MAR_ABERTO_JOGADOR_H
#define MAR_ABERTO_JOGADOR_H

#include <climits>

#include "jogo/Constantes.h"
#include "jogo/Entrada.h"
#include "jogo/Personagem.h"

namespace maraberto {

// A player: number 1 steers with the arrows, number 2 with W, S, D, A; other numbers never move.
class Jogador : public Personagem {
public:
    Jogador() : num(1) {}
    explicit Jogador(short n) : num(n) {}

    short getnum() const { return num; }
    // What the player holds in this pass, read by the next Movimento.
    void setcomandos(const Comandos& c) { comandos = c; }
    const Comandos& getcomandos() const { return comandos; }

    void Movimento() override;
    // Sets the blocking flags from the other player's rectangle and the bounds of the screen,
    // and keeps the bounds for this pass's turn.
    void testecolisao(Jogador* outro, int esquerda, int direita, int cima, int baixo);

private:
    // Where the other's centre lies from this one's on each axis: -1 (left, above), 0 (level)
    // or 1 (right, below).
    struct Lados {
        int x = 0, y = 0;
    };
    void MantemNoCampo();
    void BloqueiaRumoAoOutro(const Lados& agora);

    short num;
    Comandos comandos;
    // The bounds of the screen in play, as the level's collision test of this pass gave them;
    // none before the first test.
    Campo campo{INT_MIN, INT_MAX, INT_MIN, INT_MAX};
    // Whether the two touched at the last test, and where the other lay as that contact began.
    bool emContato = false;
    Lados noInicioDoContato;
};

}  // namespace maraberto

#endif
