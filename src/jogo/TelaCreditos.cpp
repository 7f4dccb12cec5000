#include "jogo/TelaCreditos.h"

#include "jogo/Executor.h"

namespace maraberto {

Desfecho TelaCreditos::Passo(Executor& e) {
    Entrada& entrada = e.getentrada();
    if (entrada.Pressionada(Acao::Voltar)) {
        // Esc leaves before the picture is drawn: what the root menu shows next is what the
        // last shown pass left, cleared.
        e.CompletaLimpeza();
        return Desfecho::Voltar;
    }
    fundo.Desenha(buffer, 0, 0);
    if (entrada.Apontado(Creditos::ZONA_VOLTAR) && entrada.Botao()) return Desfecho::Voltar;
    if (entrada.Pressionada(Acao::Confirmar)) return Desfecho::Voltar;
    return Desfecho::Fica;
}

}  // namespace maraberto
