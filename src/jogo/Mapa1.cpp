#include "jogo/Mapa1.h"

#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "imagens/ArquivoImagem.h"
#include "jogo/Jogador.h"
#include "jogo/Menu.h"

namespace maraberto {

// What tells the two screens apart: the playfield, the barrier, and the crossing to the other one.
struct Mapa1::Cena {
    Campo campo;
    bool barreira;
    short travessia;   // both players' x at or past it change the screen
    bool paraDireita;  // past it to the right (screen 1) or to the left (screen 2)
};

namespace {
constexpr Mapa1::Cena CENA_TELA1{Fase::CAMPO_TELA1, true, Fase::PASSA_PARA_TELA2, true};
constexpr Mapa1::Cena CENA_TELA2{Fase::CAMPO_TELA2, false, Fase::VOLTA_PARA_TELA1, false};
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

void Mapa1::Entrar() {
    // Each screen returns the next one; none calls another, so any number of changes
    // runs on the same stack.
    Proxima tela = Proxima::Tela1;
    while (tela != Proxima::Fora) tela = (tela == Proxima::Tela1) ? Tela1() : Tela2();
}

Mapa1::Proxima Mapa1::Tela1() {
    EntraTela1();
    Passo p;
    while ((p = PassoTela1()) == Passo::Continua) {
    }
    return p == Passo::TrocaTela ? Proxima::Tela2 : Proxima::Fora;
}

Mapa1::Proxima Mapa1::Tela2() {
    EntraTela2();
    Passo p;
    while ((p = PassoTela2()) == Passo::Continua) {
    }
    return p == Passo::TrocaTela ? Proxima::Tela1 : Proxima::Fora;
}

void Mapa1::EntraTela1() {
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
    jogador1->setx(Fase::ENTRADA_TELA2_X);
    jogador2->setx(Fase::ENTRADA_TELA2_X);
}

void Mapa1::AjustaAltura(Jogador* j) {
    if (j->gety() + j->geth() >= Fase::LIMITE_BAIXO_ENTRADA)
        j->sety(static_cast<short>(Fase::LIMITE_BAIXO_ENTRADA - 1 - j->geth()));
    else if (j->gety() <= Fase::LIMITE_CIMA_ENTRADA)
        j->sety(Fase::LIMITE_CIMA_ENTRADA + 1);
}

Mapa1::Passo Mapa1::PassoTela1() {
    return PassoDeTela(CENA_TELA1);
}

Mapa1::Passo Mapa1::PassoTela2() {
    return PassoDeTela(CENA_TELA2);
}

bool Mapa1::AmbosPassaram(short limite, bool paraDireita) const {
    if (paraDireita) return jogador1->getx() >= limite && jogador2->getx() >= limite;
    return jogador1->getx() <= limite && jogador2->getx() <= limite;
}

Mapa1::Passo Mapa1::PassoDeTela(const Cena& cena) {
    const Campo& campo = cena.campo;
    mar.Desenha();
    if (cena.barreira) barreira.Desenha();
    jogador1->Desenha();
    jogador2->Desenha();
    jogador1->testecolisao(jogador2, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    jogador2->testecolisao(jogador1, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    mar.Movimento();
    jogador1->Movimento();
    jogador2->Movimento();
    // The screen change comes before Esc: a frame that ends here is never shown.
    if (AmbosPassaram(cena.travessia, cena.paraDireita)) return Passo::TrocaTela;
    if (key[KEY_ESC] && Sair()) return Passo::Saiu;
    // The next pass of play begins with the sea at the place it has just moved to.
    Apresentacao::Apresentar(buffer, mar.CobreOBuffer());
    return Passo::Continua;
}

bool Mapa1::Sair() {
    if (!menu->Sair()) return false;
    novoinicio = true;
    jogador1->Posicionar(Inicio::JOGADOR1);
    jogador2->Posicionar(Inicio::JOGADOR2);
    // A player reset while lying would otherwise jump 56 pixels on its next move.
    jogador1->setdirecao(Quadros::VERTICAL);
    jogador2->setdirecao(Quadros::VERTICAL);
    // The root menu's new visit runs from the menu's own loop once play has returned.
    return true;
}

}  // namespace maraberto
