// The shape of every screen of the game, and how one ends.
#ifndef MAR_ABERTO_TELADOJOGO_H
#define MAR_ABERTO_TELADOJOGO_H

#include "plataforma/Mudancas.h"

namespace maraberto {
class Executor;
class TelaDoJogo;

// How a screen's step ends. Fica: the screen goes on; Troca: it goes on on another of its own
// screens (play crossing), whose first picture is drawn over the last; anything else ends the
// screen, with how it ended.
enum class Desfecho {
    Fica,
    Troca,
    Jogar,     // the root menu: play chosen
    Encerrar,  // the root menu: the game left
    Creditos,  // a root menu option: the credits, shown over the root menu
    Voltar,    // the credits closed
    Sim,       // the exit question answered
    Nao,
    Saiu,  // play left through the exit question
};

// What one step of a screen's rules says.
struct Resultado {
    Desfecho desfecho = Desfecho::Fica;
    TelaDoJogo* sobre = nullptr;  // a screen to show over this one, which hands its end back
    bool mudou = false;           // what the screen's picture is drawn from has changed
    bool cobre = false;           // its picture now covers every pixel, with no mask pixel
    bool semRetrato = false;      // it ended before its picture: the buffer is left cleared

    static Resultado Sobre(TelaDoJogo& t) {
        Resultado r;
        r.sobre = &t;
        return r;
    }
};

// What the runner does with the input as a screen begins, or as it hands back to the screen
// under it.
struct Abertura {
    bool procuraManetes = false;  // a pad plugged in is found first, so that its state is held too
    bool retem = false;           // what is down now waits until it has been seen up
    bool confirmarAge = false;    // ... but an Enter already down acts at once
    int pausaMs = 0;              // then the written pause
};

// How the runner treats a screen all along: its start, its hand-back, and whether the steps the
// clock missed are made up (play) or not (the menus: one step a tick).
struct Modo {
    Abertura abertura;
    Abertura fechamento;
    bool recupera = false;
};

// A screen: it begins, then each pass the runner (Executor) has it take its steps (its rules:
// they change its state and draw nothing) and then draw its picture from that state. The runner
// owns everything around them: the input's reading and the marks of held keys, what the back
// buffer holds, the present, the clock, the pauses, and the screens shown over others.
class TelaDoJogo {
public:
    // The state a picture is drawn from: now, or as the last step began (the picture the letter
    // of a screen that ends mid-pass leaves in the back buffer).
    enum class Quando { Agora, AntesDoPasso };

    explicit TelaDoJogo(const Modo& m) : modo(m) {}
    virtual ~TelaDoJogo() {}
    const Modo& getmodo() const { return modo; }

    // The screen's own start, after the runner's; its first picture follows.
    virtual void Abre() {}
    // One step of the rules.
    virtual Resultado Regras(Executor& e) = 0;
    // The picture of the state, drawn over what the back buffer holds; what it changes of the
    // screen's last picture of Quando::Agora goes into mudou (all of it where the screen cannot
    // tell). The runner sends only that where the picture was drawn over that last one.
    virtual void Desenha(Quando q, Mudancas& mudou) = 0;
    // The same of Quando::Agora over the screen's last picture of it, which the buffer still
    // holds: only what changes need be drawn. The whole picture unless the screen does less.
    virtual void Redesenha(Mudancas& mudou) { Desenha(Quando::Agora, mudou); }
    // The screen shown over this one ended as d: the rest of the step that opened it.
    virtual Resultado Retoma(Executor&, Desfecho) { return {}; }

private:
    Modo modo;
};

}  // namespace maraberto

#endif
