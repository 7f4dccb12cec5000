#include "jogo/ConfirmacaoSaida.h"

#include "plataforma/Apresentacao.h"

namespace maraberto {

namespace {
enum Escolha { SIM = 1, NAO = 2 };
}  // namespace

int ConfirmacaoSaida::Abre() {
    entrada.AguardaPonteiro();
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
    if (Entrada::Segura(Acao::Confirmar)) {
        if (escolha == NAO) return Andamento::Nao;
        entrada.Prende(Acao::Confirmar);  // the root menu comes next: it must not start play
        return Andamento::Sim;
    }
    if (Entrada::Segura(Acao::Esquerda) || Entrada::Segura(Acao::Direita)) {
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
