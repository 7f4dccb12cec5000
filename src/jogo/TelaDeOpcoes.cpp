#include "jogo/TelaDeOpcoes.h"

#include "jogo/Executor.h"

namespace maraberto {

int TelaDeOpcoes::Vizinha(int passo) const {
    return (opcao - 1 + passo + cardapio.quantas) % cardapio.quantas + 1;
}

Desfecho TelaDeOpcoes::Passo(Executor& e) {
    Entrada& entrada = e.getentrada();
    // A menu left alone shows the same picture pass after pass: the buffer holds it already.
    if (!e.JaMostra(*this, desenhada, opcao)) {
        fundo.Desenha(buffer, 0, 0);
        cursor.Desenha(buffer, Linha(opcao).cursor);
    }
    if (entrada.Pressionada(Acao::Confirmar)) {
        const Desfecho d = Agir(Linha(opcao).desfecho, e);
        if (d != Desfecho::Fica) return d;
    }
    if (cardapio.voltarEncerra && entrada.Pressionada(Acao::Voltar))
        return Agir(Desfecho::Encerrar, e);
    if (entrada.PressionadaSeta(cardapio.anterior)) {
        e.Pausar(Pausa::SELECAO_MS);
        opcao = Vizinha(-1);
    } else if (entrada.PressionadaSeta(cardapio.proxima)) {
        e.Pausar(Pausa::SELECAO_MS);
        opcao = Vizinha(+1);
    }
    // The pointer comes after the keys: once moved or clicked since the last arrow, it selects.
    for (int o = 1; o <= cardapio.quantas; ++o) {
        if (!entrada.Apontado(Linha(o).zona)) continue;
        opcao = o;
        if (!entrada.Botao()) continue;
        const Desfecho d = Agir(Linha(o).desfecho, e);
        if (d != Desfecho::Fica) return d;
    }
    return Desfecho::Fica;
}

}  // namespace maraberto
