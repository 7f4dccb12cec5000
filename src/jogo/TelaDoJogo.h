// The shape of every screen of the game, and how one ends.
#ifndef MAR_ABERTO_TELADOJOGO_H
#define MAR_ABERTO_TELADOJOGO_H

namespace maraberto {
class Executor;

// What a pass says: Fica, the screen goes on (its picture is shown); Troca, the screen goes on
// with nothing shown, its next pass at once (play crossing to its other screen); anything else
// ends the screen, with how it ended.
enum class Desfecho {
    Fica,
    Troca,
    Jogar,     // the root menu: play chosen
    Encerrar,  // the root menu: the game left
    Creditos,  // a root menu option: the credits, which return into the pass that opened them
    Voltar,    // the credits closed
    Sim,       // the exit question answered
    Nao,
    Saiu,  // play left through the exit question
};

// What the runner does with the input as a screen begins, or as it hands back to the screen that
// opened it.
struct Abertura {
    bool procuraManetes = false;  // a pad plugged in is found first, so that its state is held too
    bool retem = false;           // what is down now waits until it has been seen up
    bool confirmarAge = false;    // ... but an Enter already down acts at once
    int pausaMs = 0;              // then the written pause
};

// A screen: it begins, takes passes until one says how it ended, and each pass draws its picture
// into the back buffer. The runner (Executor) owns everything around the passes: the input's
// reading and the marks of held keys, the present of each pass, the clock and the pauses.
class TelaDoJogo {
public:
    virtual ~TelaDoJogo() {}

    // The runner's part of the start and of the hand-back.
    virtual Abertura getabertura() const = 0;
    virtual Abertura getfechamento() const { return {}; }
    // The screen's own start, after the runner's.
    virtual void Abre() {}
    // One pass: reads the pass's input from the runner, changes the screen's state, and draws
    // into the back buffer. A screen shown over this one (the credits, the exit question) is run
    // through the runner from inside the pass and returns into it.
    virtual Desfecho Passo(Executor& e) = 0;
    // Whether the next pass begins by drawing over every pixel of the back buffer with no mask
    // pixel: the runner then leaves out the clear after showing this one.
    virtual bool getcobretudo() const { return false; }
    // Whether the steps the clock missed are made up (play) or not (the menus: one pass a tick).
    virtual bool getrecupera() const { return false; }
    // A missed step: the pass's rules with no drawing. False when the step has changed the screen
    // or would open another: the catching up ends there, so that it comes on a drawn pass.
    virtual bool PassoPerdido(Executor&) { return false; }
};

}  // namespace maraberto

#endif
