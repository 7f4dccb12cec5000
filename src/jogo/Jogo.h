#ifndef MAR_ABERTO_JOGO_H
#define MAR_ABERTO_JOGO_H

#include "imagens/Imagem.h"
#include "jogo/Mapa1.h"

struct BITMAP;

namespace maraberto {
class ConfirmacaoSaida;
class Executor;
class Jogador;

// The game: owns the back buffer and level one, and wires the level once at start-up.
class Jogo {
public:
    Jogo() {}
    Jogo(const Jogo&) = delete;
    Jogo& operator=(const Jogo&) = delete;

    void Inicializar();
    // Play, from screen 1 until it is left.
    void Iniciar() { mapa.Entrar(); }
    // Releases the back buffer, and has the level release its pictures, ahead of time (a failed
    // start-up).
    void Liberar();

    // The level's players.
    void setjogadores(Jogador* j1, Jogador* j2) { mapa.setjogadores(j1, j2); }
    // The exit question the level shows over play; it holds no other link to the menus.
    void setconfirmacao(ConfirmacaoSaida* c) { mapa.setconfirmacao(c); }
    void setexecutor(Executor* e) { mapa.setexecutor(e); }
    BITMAP* getbuffer() const { return buffer.get(); }
    Mapa1& getmapa() { return mapa; }

private:
    Mapa1 mapa;
    Imagem buffer;  // after the level: freed before its layers, at the end
};

}  // namespace maraberto

#endif
