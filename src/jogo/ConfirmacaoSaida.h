#ifndef MAR_ABERTO_CONFIRMACAOSAIDA_H
#define MAR_ABERTO_CONFIRMACAOSAIDA_H

#include "jogo/TelaDeOpcoes.h"

namespace maraberto {

// The exit question over play: yes leaves play, no goes back to it. It hands its answer back to
// the step of play that opened it and never touches the quit flag.
class ConfirmacaoSaida : public TelaDeOpcoes {
public:
    enum Escolha { SIM = 1, NAO = 2 };

    ConfirmacaoSaida();
};

}  // namespace maraberto

#endif
