#include "jogo/Mapa1.h"

#include "plataforma/Apresentacao.h"
#include "imagens/ArquivoImagem.h"
#include "jogo/ConfirmacaoSaida.h"
#include "jogo/Entrada.h"
#include "jogo/Jogador.h"

namespace maraberto {

// What tells the two screens apart: the playfield, the barrier, and the crossing to the other one.
struct Mapa1::Cena {
    int numero;
    Campo campo;
    bool barreira;
    short travessia;   // both players' x at or past it change the screen
    bool paraDireita;  // past it to the right (screen 1) or to the left (screen 2)
};

namespace {
constexpr Mapa1::Cena CENA_TELA1{1, Fase::CAMPO_TELA1, true, Fase::PASSA_PARA_TELA2, true};
constexpr Mapa1::Cena CENA_TELA2{2, Fase::CAMPO_TELA2, false, Fase::VOLTA_PARA_TELA1, false};
}  // namespace

void Mapa1::Inicializar() {
    novoinicio = true;
    mar.setbuffer(buffer);
    mar.setx(0);
    mar.sety(Mar::Y_INICIAL);
    mar.setv(1);
    mar.setRV(0);
    barreira.setbuffer(buffer);
    barreira.setx(0);
    barreira.sety(0);
    barreira.setv(0);
    barreira.setRV(0);
}

void Mapa1::Carregar(ArquivoImagem& arquivoMar, ArquivoImagem& arquivoBarreira) {
    mar.setimg(arquivoMar.Decodificar());
    barreira.setimg(arquivoBarreira.Decodificar());
}

int Mapa1::gettela() const {
    return cena ? cena->numero : 0;
}

void Mapa1::Liberar() {
    barreira.Liberar();
    mar.Liberar();
}

void Mapa1::Entrar() {
    // Each screen's loop returns the next one; none calls another, so any number of changes
    // runs on the same stack.
    EntraTela1();
    Proxima tela = Proxima::Tela1;
    while (tela != Proxima::Fora) tela = (tela == Proxima::Tela1) ? Tela1() : Tela2();
}

Mapa1::Proxima Mapa1::Tela1() {
    return Corre(CENA_TELA1);
}

Mapa1::Proxima Mapa1::Tela2() {
    return Corre(CENA_TELA2);
}

Mapa1::Proxima Mapa1::Corre(const Cena& tela) {
    while (cena == &tela)
        if (Passo() == Andamento::Saiu) return Proxima::Fora;
    return cena == &CENA_TELA1 ? Proxima::Tela1 : Proxima::Tela2;
}

void Mapa1::EntraTela1() {
    cena = &CENA_TELA1;
    // A fresh start leaves the players where the start-up or the reset put them.
    if (!novoinicio) {
        jogador1->setx(Fase::ENTRADA_TELA1_X);
        jogador2->setx(Fase::ENTRADA_TELA1_X);
        AjustaAltura(jogador1);
        AjustaAltura(jogador2);
    }
    novoinicio = false;
}

void Mapa1::EntraTela2() {
    cena = &CENA_TELA2;
    jogador1->setx(Fase::ENTRADA_TELA2_X);
    jogador2->setx(Fase::ENTRADA_TELA2_X);
}

void Mapa1::AjustaAltura(Jogador* j) {
    if (j->gety() + j->geth() >= Fase::LIMITE_BAIXO_ENTRADA)
        j->sety(static_cast<short>(Fase::LIMITE_BAIXO_ENTRADA - 1 - j->geth()));
    else if (j->gety() <= Fase::LIMITE_CIMA_ENTRADA)
        j->sety(Fase::LIMITE_CIMA_ENTRADA + 1);
}

Mapa1::Andamento Mapa1::Passo() {
    if (cena == nullptr) EntraTela1();  // no screen entered yet: play begins on screen 1
    const Andamento a = PassoDe(*cena);
    if (a == Andamento::TrocaTela) {
        if (cena == &CENA_TELA1)
            EntraTela2();
        else
            EntraTela1();
    }
    return a;
}

bool Mapa1::AmbosPassaram(short limite, bool paraDireita) const {
    if (paraDireita) return jogador1->getx() >= limite && jogador2->getx() >= limite;
    return jogador1->getx() <= limite && jogador2->getx() <= limite;
}

Mapa1::Andamento Mapa1::PassoDe(const Cena& tela) {
    const Campo& campo = tela.campo;
    // A window nobody sees waits for its picture; the rules go on all the same.
    if (Apresentacao::HaQuemVeja()) {
        if (tela.barreira)
            mar.DesenhaSob(barreira);  // the barrier over the sea
        else
            mar.Desenha();
        jogador1->Desenha();
        jogador2->Desenha();
    }
    jogador1->testecolisao(jogador2, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    jogador2->testecolisao(jogador1, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    mar.Movimento();
    jogador1->Movimento();
    jogador2->Movimento();
    // The screen change comes before Esc: a frame that ends here is never shown.
    if (AmbosPassaram(tela.travessia, tela.paraDireita)) return Andamento::TrocaTela;
    if (Entrada::Segura(Acao::Interromper) && Sair()) return Andamento::Saiu;
    // The next pass of play begins with the sea at the place it has just moved to.
    Apresentacao::Apresentar(buffer, mar.CobreOBuffer());
    return Andamento::Continua;
}

bool Mapa1::Sair() {
    if (!confirmacao->Perguntar()) return false;
    Reinicia();
    // The root menu's new visit runs from the menu's own loop once play has returned.
    return true;
}

void Mapa1::Reinicia() {
    novoinicio = true;
    jogador1->Posicionar(Inicio::JOGADOR1);
    jogador2->Posicionar(Inicio::JOGADOR2);
    // A player reset while lying would otherwise jump 56 pixels on its next move.
    jogador1->setdirecao(Quadros::VERTICAL);
    jogador2->setdirecao(Quadros::VERTICAL);
}

}  // namespace maraberto
