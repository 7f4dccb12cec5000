#ifndef MAR_ABERTO_MAPA1_H
#define MAR_ABERTO_MAPA1_H

#include "jogo/Cenario.h"
#include "jogo/Constantes.h"
#include "jogo/Personagem.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {
class ConfirmacaoSaida;
class Executor;
class Jogador;

// Level one: its screens of play over the scrolling sea, joined at their side edges, as rows of
// data (Mapa1.cpp): each screen's bounds, its layer over the sea, and its exits. The level knows
// which screen is in play and makes the crossing itself: one step of its rules, Regras, is one
// step of play wherever it is.
class Mapa1 : public TelaDoJogo {
public:
    // Where the players stand on entering a screen by an exit.
    struct Colocacao {
        short x;            // both players' x
        bool ajustaAltura;  // and each one's y moved inside the entry's rows
    };
    // An exit: both players' x at or past limite, to the right or to the left, lead to destino.
    struct Saida {
        short limite;
        bool paraDireita;
        int destino;
        Colocacao colocacao;
    };
    struct Cena;

    Mapa1();
    Mapa1(const Mapa1&) = delete;
    Mapa1& operator=(const Mapa1&) = delete;

    // Wired once, at start-up.
    void setbuffer(BITMAP* b) { buffer = b; }
    void setjogadores(Jogador* j1, Jogador* j2) {
        jogador1 = j1;
        jogador2 = j2;
    }
    void setconfirmacao(ConfirmacaoSaida* c) { confirmacao = c; }
    void setexecutor(Executor* e) { executor = e; }
    BITMAP* getbuffer() const { return buffer; }
    bool getnovoinicio() const { return novoinicio; }
    int gettela() const;  // the screen in play, from 1; 0 before play has begun
    Cenario& getmar() { return mar; }
    // The layer drawn over the sea on each screen (screen 1's harbour barrier); none on the rest.
    Cenario& getcamada(int tela) { return camadas[tela - 1]; }
    Cenario& getbarreira() { return getcamada(1); }

    void Inicializar();
    // Each layer releases its picture ahead of time (a failed start-up).
    void Liberar();
    // Runs play from screen 1 until it is left with yes in the exit question.
    void Entrar();
    // What the exit question's answer does: on yes the players back at their start, and true.
    bool Sair(Desfecho resposta);

    // Puts a screen in play, the players placed as its exits place them (none at a fresh start).
    void Entra(int tela, const Colocacao* colocacao = nullptr);

    void Abre() override { Entra(1); }
    // The collision tests, the sea's step, the players' moves, then the crossing, then Esc.
    Resultado Regras(Executor& e) override;
    // The screen's layer over the sea, then the two players.
    void Desenha(Quando q, Mudancas& mudou) override;
    // Only in the parts that changed: the same pixels, a boat's few where only the boats moved.
    void Redesenha(Mudancas& mudou) override;
    Resultado Retoma(Executor& e, Desfecho resposta) override;

private:
    // All a picture of play shows: the screen (its layer), the sea's place, the two players.
    struct Retrato {
        const Cena* cena;
        short marX, marY;
        Personagem::Pose j1, j2;
        bool operator==(const Retrato& o) const;
    };

    Retrato RetratoAtual() const;
    void Pinta(const Retrato& r);
    // The picture to draw is now the state's: what it changes of the last one drawn, said.
    void Atualiza(Mudancas& mudou);
    void Compara(const Retrato& antigo, const Retrato& novo, Mudancas& mudou);
    bool Passaram(const Saida& s) const;
    void Coloca(const Colocacao& c);
    void Reinicia();
    static void AjustaAltura(Jogador* j);

    BITMAP* buffer = nullptr;
    Jogador* jogador1 = nullptr;
    Jogador* jogador2 = nullptr;
    ConfirmacaoSaida* confirmacao = nullptr;
    Executor* executor = nullptr;
    Cenario mar;
    Cenario camadas[Fase::TELAS];
    bool novoinicio = true;
    const Cena* cena = nullptr;  // the screen in play
    Retrato antes{};             // as the last step began
    Retrato desenhado{};         // what its last picture was drawn from
};

}  // namespace maraberto

#endif
