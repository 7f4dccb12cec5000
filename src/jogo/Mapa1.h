#ifndef MAR_ABERTO_MAPA1_H
#define MAR_ABERTO_MAPA1_H

#include "jogo/Cenario.h"
#include "jogo/Constantes.h"

struct BITMAP;

namespace maraberto {
class ArquivoImagem;
class Jogador;
class Menu;

// Level one: two screens of play over the scrolling sea, joined at their side edges.
class Mapa1 {
public:
    // What comes after a screen: the other screen, or play left through the exit confirmation.
    enum class Proxima { Tela1, Tela2, Fora };
    // The outcome of one pass of a screen.
    enum class Passo { Continua, TrocaTela, Saiu };

    struct Cena;

    Mapa1() {}
    ~Mapa1() { buffer = nullptr; }

    void setbuffer(BITMAP* b) { buffer = b; }
    void setjogadores(Jogador* j1, Jogador* j2) {
        jogador1 = j1;
        jogador2 = j2;
    }
    void setmenu(Menu* m) { menu = m; }
    BITMAP* getbuffer() const { return buffer; }
    Menu* getmenu() const { return menu; }
    Jogador* getjogador1() const { return jogador1; }
    Jogador* getjogador2() const { return jogador2; }
    bool getnovoinicio() const { return novoinicio; }
    Cenario& getmar() { return mar; }
    Cenario& getbarreira() { return barreira; }

    void Inicializar();
    // The sea's and the barrier's pictures, decoded from the files' checked bytes.
    void Carregar(ArquivoImagem& arquivoMar, ArquivoImagem& arquivoBarreira);
    // Each layer releases its picture ahead of time (a failed start-up).
    void Liberar();
    // Runs play from screen 1 until it is left with yes in the exit confirmation.
    void Entrar();
    Proxima Tela1();
    Proxima Tela2();
    bool Sair();

    // The entry placements and one pass of each screen, on their own for the screen loops.
    void EntraTela1();
    void EntraTela2();
    Passo PassoTela1();
    Passo PassoTela2();

private:
    Passo PassoDeTela(const Cena& cena);
    bool AmbosPassaram(short limite, bool paraDireita) const;
    static void AjustaAltura(Jogador* j);

    BITMAP* buffer = nullptr;
    Menu* menu = nullptr;
    Jogador* jogador1 = nullptr;
    Jogador* jogador2 = nullptr;
    Cenario mar;
    Cenario barreira;
    bool novoinicio = true;
};

}  // namespace maraberto

#endif
