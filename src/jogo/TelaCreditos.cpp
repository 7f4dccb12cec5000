#include "jogo/TelaCreditos.h"

#include "jogo/Executor.h"

namespace maraberto {

namespace {
// The Enter that opened them must not close them at once. Back in the root menu, nor may the Esc
// or Enter that closed them quit or open them again, nor the pointer left on CREDITS by the click
// that opened them hold the cursor there.
constexpr Modo CREDITOS{
    {false, true, false, 0}, {false, true, false, Pausa::APOS_CREDITOS_MS}, false};

Resultado Fim(bool semRetrato) {
    Resultado r;
    r.desfecho = Desfecho::Voltar;
    r.semRetrato = semRetrato;
    return r;
}
}  // namespace

TelaCreditos::TelaCreditos() : TelaDoJogo(CREDITOS) {}

Resultado TelaCreditos::Regras(Executor& e) {
    Entrada& entrada = e.getentrada();
    // Esc leaves before the picture is drawn: what the root menu shows next is what the last
    // shown pass left, cleared.
    if (entrada.Pressionada(Acao::Voltar)) return Fim(true);
    if (entrada.Apontado(Creditos::ZONA_VOLTAR) && entrada.Botao()) return Fim(false);
    if (entrada.Pressionada(Acao::Confirmar)) return Fim(false);
    Resultado r;
    r.cobre = fundo.Cobre(buffer, 0, 0);
    return r;
}

void TelaCreditos::Desenha(Quando, Mudancas& mudou) {
    fundo.Desenha(buffer, 0, 0);
    mudou.Tudo();  // drawn only over a cleared buffer or another screen's picture
}

}  // namespace maraberto
