#ifndef MAR_ABERTO_TELACREDITOS_H
#define MAR_ABERTO_TELACREDITOS_H

#include "imagens/Figura.h"
#include "jogo/Constantes.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {

// The credits, shown over the root menu until Esc, Enter or a click on BACK; they hand back to the
// root menu's step that opened them.
class TelaCreditos : public TelaDoJogo {
public:
    TelaCreditos();

    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundo(BITMAP* b) { fundo.setimg(b); }  // not owned
    BITMAP* getfundo() const { return fundo.getimg(); }

    Resultado Regras(Executor& e) override;
    void Desenha(Quando, Mudancas& mudou) override;

private:
    BITMAP* buffer = nullptr;
    Figura fundo;
};

}  // namespace maraberto

#endif
