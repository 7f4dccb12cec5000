#include "jogo/TelaDeOpcoes.h"

#include "jogo/Executor.h"

namespace maraberto {

int TelaDeOpcoes::Vizinha(int passo) const {
    return (opcao - 1 + passo + cardapio.quantas) % cardapio.quantas + 1;
}

Resultado TelaDeOpcoes::Regras(Executor& e) {
    antes = opcao;
    return Segue(e, CONFIRMAR);
}

Resultado TelaDeOpcoes::Segue(Executor& e, int etapa) {
    for (; etapa < ZONAS + cardapio.quantas; ++etapa) {
        const Resultado r = Cumpre(e, etapa);
        if (r.desfecho == Desfecho::Fica && r.sobre == nullptr) continue;
        retomada = etapa + 1;
        return r;
    }
    Resultado r;
    r.mudou = opcao != desenhada;
    r.cobre = fundo.Cobre(buffer, 0, 0);
    return r;
}

Resultado TelaDeOpcoes::Cumpre(Executor& e, int etapa) {
    Entrada& entrada = e.getentrada();
    switch (etapa) {
        case CONFIRMAR:
            if (entrada.Pressionada(Acao::Confirmar)) return Agir(Linha(opcao).desfecho);
            break;
        case VOLTAR:
            if (cardapio.voltarEncerra && entrada.Pressionada(Acao::Voltar))
                return Agir(Desfecho::Encerrar);
            break;
        case SETAS:
            if (entrada.PressionadaSeta(cardapio.anterior)) {
                e.Pausar(Pausa::SELECAO_MS);
                opcao = Vizinha(-1);
            } else if (entrada.PressionadaSeta(cardapio.proxima)) {
                e.Pausar(Pausa::SELECAO_MS);
                opcao = Vizinha(+1);
            }
            break;
        default: {
            // The pointer comes after the keys: once moved or clicked since the last arrow, it
            // selects.
            const int o = etapa - ZONAS + 1;
            if (!entrada.Apontado(Linha(o).zona)) break;
            opcao = o;
            if (entrada.Botao()) return Agir(Linha(o).desfecho);
        }
    }
    return {};
}

void TelaDeOpcoes::Desenha(Quando q, Mudancas& mudou) {
    const int o = q == Quando::Agora ? opcao : antes;
    if (q == Quando::Agora) {
        // Over its last picture only the cursor moves: from where it was to where it is.
        for (int de : {desenhada, opcao})
            if (de >= 1) mudou.Soma(AreaDoCursor(de));
        desenhada = opcao;
    }
    fundo.Desenha(buffer, 0, 0);
    cursor.Desenha(buffer, Linha(o).cursor);
}

Retangulo TelaDeOpcoes::AreaDoCursor(int o) const {
    const Ponto& p = Linha(o).cursor;
    return {p.x, p.y, Cursor::LARGURA, Cursor::ALTURA};
}

}  // namespace maraberto
