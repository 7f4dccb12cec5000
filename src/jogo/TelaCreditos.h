#ifndef MAR_ABERTO_TELACREDITOS_H
#define MAR_ABERTO_TELACREDITOS_H

#include "imagens/Figura.h"
#include "jogo/Constantes.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {

// The credits, shown over the root menu until Esc, Enter or a click on BACK; they return into the
// root menu's pass that opened them.
class TelaCreditos : public TelaDoJogo {
public:
    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundo(BITMAP* b) { fundo.setimg(b); }  // not owned
    BITMAP* getfundo() const { return fundo.getimg(); }

    // The Enter that opened them must not close them at once.
    Abertura getabertura() const override { return {false, true, false, 0}; }
    // The root menu again: nor may the Esc or Enter that closed them quit or open them again, nor
    // the pointer left on CREDITS by the click that opened them hold the cursor there.
    Abertura getfechamento() const override {
        return {false, true, false, Pausa::APOS_CREDITOS_MS};
    }
    Desfecho Passo(Executor& e) override;
    bool getcobretudo() const override { return fundo.Cobre(buffer, 0, 0); }

private:
    BITMAP* buffer = nullptr;
    Figura fundo;
};

}  // namespace maraberto

#endif
