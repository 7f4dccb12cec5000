#ifndef MAR_ABERTO_MAPA1_H
#define MAR_ABERTO_MAPA1_H

#include "jogo/Cenario.h"
#include "jogo/Constantes.h"

struct BITMAP;

namespace maraberto {
class ArquivoImagem;
class ConfirmacaoSaida;
class Jogador;

// Level one: two screens of play over the scrolling sea, joined at their side edges. The level
// knows which of them is in play and makes the crossing itself: one step, Passo, is one pass of
// play wherever it is.
class Mapa1 {
public:
    // What comes after a screen: the other screen, or play left through the exit question.
    enum class Proxima { Tela1, Tela2, Fora };
    // The outcome of one pass of play.
    enum class Andamento { Continua, TrocaTela, Saiu };

    struct Cena;

    Mapa1() {}
    ~Mapa1() { buffer = nullptr; }
    Mapa1(const Mapa1&) = delete;
    Mapa1& operator=(const Mapa1&) = delete;

    // Wired once, at start-up.
    void setbuffer(BITMAP* b) { buffer = b; }
    void setjogadores(Jogador* j1, Jogador* j2) {
        jogador1 = j1;
        jogador2 = j2;
    }
    void setconfirmacao(ConfirmacaoSaida* c) { confirmacao = c; }
    BITMAP* getbuffer() const { return buffer; }
    bool getnovoinicio() const { return novoinicio; }
    int gettela() const;  // the screen in play, 1 or 2
    Cenario& getmar() { return mar; }
    Cenario& getbarreira() { return barreira; }

    void Inicializar();
    // The sea's and the barrier's pictures, decoded from the files' checked bytes.
    void Carregar(ArquivoImagem& arquivoMar, ArquivoImagem& arquivoBarreira);
    // Each layer releases its picture ahead of time (a failed start-up).
    void Liberar();
    // Runs play from screen 1 until it is left with yes in the exit question.
    void Entrar();
    // The frame loop of each screen, until the screen changes or play is left.
    Proxima Tela1();
    Proxima Tela2();
    // What Esc does: the exit question, and on yes the players back at their start.
    bool Sair();

    // One pass of the screen in play; a pass that crosses enters the other screen.
    Andamento Passo();
    // Puts a screen in play with its entry placement.
    void EntraTela1();
    void EntraTela2();

private:
    Proxima Corre(const Cena& tela);
    Andamento PassoDe(const Cena& tela);
    bool AmbosPassaram(short limite, bool paraDireita) const;
    void Reinicia();
    static void AjustaAltura(Jogador* j);

    BITMAP* buffer = nullptr;
    Jogador* jogador1 = nullptr;
    Jogador* jogador2 = nullptr;
    ConfirmacaoSaida* confirmacao = nullptr;
    Cenario mar;
    Cenario barreira;
    bool novoinicio = true;
    const Cena* cena = nullptr;  // the screen in play
};

}  // namespace maraberto

#endif
