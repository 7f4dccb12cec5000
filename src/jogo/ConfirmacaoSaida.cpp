#include "jogo/ConfirmacaoSaida.h"

namespace maraberto {

namespace {
constexpr Opcao RESPOSTAS[] = {
    {Confirmacao::CURSOR_SIM, Confirmacao::ZONA_SIM, Desfecho::Sim},
    {Confirmacao::CURSOR_NAO, Confirmacao::ZONA_NAO, Desfecho::Nao},
};

// Play is usually being steered when Esc is pressed: an arrow held from it must not flip the
// choice, nor make the Enter meant as no land on yes. But an Enter already down answers no at
// once, the choice the question opens on.
constexpr Cardapio PERGUNTA{RESPOSTAS,
                            2,
                            ConfirmacaoSaida::NAO,
                            Acao::Esquerda,
                            Acao::Direita,
                            false,
                            {{false, true, true, 0}, {}, false}};
}  // namespace

ConfirmacaoSaida::ConfirmacaoSaida() : TelaDeOpcoes(PERGUNTA) {}

}  // namespace maraberto
