#ifndef MAR_ABERTO_JOGO_H
#define MAR_ABERTO_JOGO_H

#include "jogo/Mapa1.h"

struct BITMAP;

namespace maraberto {
class Jogador;
class Menu;

// The game: owns the back buffer and level one.
class Jogo {
public:
    Jogo() {}
    ~Jogo();

    void Inicializar();
    void Iniciar();
    // Releases the back buffer, and has the level release its pictures, ahead of time (a failed
    // start-up).
    void Liberar();

    void setjogadores(Jogador* j1, Jogador* j2) {
        jogador1 = j1;
        jogador2 = j2;
    }
    void setmenu(Menu* m) { menu = m; }
    BITMAP* getbuffer() const { return buffer; }
    Menu* getmenu() const { return menu; }
    Jogador* getjogador1() const { return jogador1; }
    Jogador* getjogador2() const { return jogador2; }
    Mapa1& getmapa() { return mapa; }

private:
    BITMAP* buffer = nullptr;
    Menu* menu = nullptr;
    Jogador* jogador1 = nullptr;
    Jogador* jogador2 = nullptr;
    Mapa1 mapa;
};

}  // namespace maraberto

#endif
