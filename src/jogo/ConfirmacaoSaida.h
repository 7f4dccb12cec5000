#ifndef MAR_ABERTO_CONFIRMACAOSAIDA_H
#define MAR_ABERTO_CONFIRMACAOSAIDA_H

#include "imagens/Figura.h"
#include "jogo/CursorDoMenu.h"
#include "jogo/Entrada.h"

struct BITMAP;

namespace maraberto {

// The exit question over play: yes leaves play, no goes back to it. It returns into the pass of
// play that opened it and never touches the quit flag.
class ConfirmacaoSaida {
public:
    // The outcome of one pass.
    enum class Andamento { Continua, Sim, Nao };

    ConfirmacaoSaida() {}
    ConfirmacaoSaida(const ConfirmacaoSaida&) = delete;
    ConfirmacaoSaida& operator=(const ConfirmacaoSaida&) = delete;

    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundo(BITMAP* b) { fundo.setimg(b); }  // not owned
    void setcursor(BITMAP* b) { cursor.setimg(b); }
    BITMAP* getfundo() const { return fundo.getimg(); }

    // Asks until answered: true for yes.
    bool Perguntar();
    // The start of a showing: the choice its first pass begins with.
    int Abre();
    // One pass, with the choice the loop carries from pass to pass.
    Andamento Passo(int& escolha);

private:
    Entrada entrada;
    BITMAP* buffer = nullptr;
    Figura fundo;
    CursorDoMenu cursor;
};

}  // namespace maraberto

#endif
