#include "jogo/ConfirmacaoSaida.h"

#include "plataforma/Apresentacao.h"

namespace maraberto {

namespace {
enum Escolha { SIM = 1, NAO = 2 };
}  // namespace

int ConfirmacaoSaida::Abre() {
    // Play is usually being steered when Esc is pressed: an arrow held from it must not flip the
    // choice, nor make the Enter meant as no land on yes.
    entrada.Comeca();
    // But an Enter already down answers no at once, the choice the question opens on.
    entrada.Libera(Acao::Confirmar);
    return NAO;
}

bool ConfirmacaoSaida::Perguntar() {
    int escolha = Abre();
    Andamento a;
    while ((a = Passo(escolha)) == Andamento::Continua) {
    }
    return a == Andamento::Sim;
}

ConfirmacaoSaida::Andamento ConfirmacaoSaida::Passo(int& escolha) {
    fundo.Desenha(buffer, 0, 0);
    cursor.Desenha(buffer, escolha == SIM ? Confirmacao::CURSOR_SIM : Confirmacao::CURSOR_NAO);
    if (entrada.Pressionada(Acao::Confirmar))
        return escolha == SIM ? Andamento::Sim : Andamento::Nao;
    if (entrada.PressionadaSeta(Acao::Esquerda) || entrada.PressionadaSeta(Acao::Direita)) {
        Entrada::Pausar(Pausa::SELECAO_MS);
        escolha = (escolha == SIM) ? NAO : SIM;
    }
    if (entrada.Apontado(Confirmacao::ZONA_SIM)) {
        escolha = SIM;
        if (Entrada::Botao()) return Andamento::Sim;
    }
    if (entrada.Apontado(Confirmacao::ZONA_NAO)) {
        escolha = NAO;
        if (Entrada::Botao()) return Andamento::Nao;
    }
    Apresentacao::Apresentar(buffer);
    return Andamento::Continua;
}

}  // namespace maraberto
