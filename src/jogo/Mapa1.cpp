#include "jogo/Mapa1.h"

#include <allegro.h>

#include <algorithm>
#include <utility>

#include "jogo/ConfirmacaoSaida.h"
#include "jogo/Executor.h"
#include "jogo/Jogador.h"

namespace maraberto {

// One screen of the level: its number, the bounds its collision test gets, and its exits.
struct Mapa1::Cena {
    int numero;
    Campo campo;
    Saida saidas[Fase::SAIDAS_POR_TELA];
    int quantasSaidas;
};

namespace {
constexpr Mapa1::Colocacao PELA_ESQUERDA_DA_TELA2{Fase::ENTRADA_TELA2_X, false};
constexpr Mapa1::Colocacao PELA_DIREITA_DA_TELA1{Fase::ENTRADA_TELA1_X, true};

// Both off the right of the harbour reach the open sea; both back off its left edge return.
constexpr Mapa1::Cena CENAS[Fase::TELAS] = {
    {1, Fase::CAMPO_TELA1, {{Fase::PASSA_PARA_TELA2, true, 2, PELA_ESQUERDA_DA_TELA2}}, 1},
    {2, Fase::CAMPO_TELA2, {{Fase::VOLTA_PARA_TELA1, false, 1, PELA_DIREITA_DA_TELA1}}, 1},
};

// The placement of the first exit leading to a screen: how a screen is entered when play is put
// there some other way than by crossing.
const Mapa1::Colocacao* ColocacaoPara(int tela) {
    for (const Mapa1::Cena& c : CENAS)
        for (int i = 0; i < c.quantasSaidas; ++i)
            if (c.saidas[i].destino == tela) return &c.saidas[i].colocacao;
    return nullptr;
}

// Play keeps no marks, and makes up the steps the clock missed.
constexpr Modo JOGO{{}, {}, true};
}  // namespace

Mapa1::Mapa1() : TelaDoJogo(JOGO) {}

void Mapa1::Inicializar() {
    novoinicio = true;
    mar.setbuffer(buffer);
    mar.setx(0);
    mar.sety(Mar::Y_INICIAL);
    mar.setv(1);
    mar.setRV(0);
    for (Cenario& c : camadas) {
        c.setbuffer(buffer);
        c.setx(0);
        c.sety(0);
        c.setv(0);
        c.setRV(0);
    }
}

int Mapa1::gettela() const {
    return cena ? cena->numero : 0;
}

void Mapa1::Liberar() {
    for (Cenario& c : camadas) c.Liberar();
    mar.Liberar();
}

void Mapa1::Entrar() {
    executor->Executar(*this);
}

void Mapa1::Entra(int tela, const Colocacao* colocacao) {
    cena = &CENAS[tela - 1];
    // A fresh start leaves the players where the start-up or the reset put them.
    if (!novoinicio) {
        if (colocacao == nullptr) colocacao = ColocacaoPara(tela);
        if (colocacao) Coloca(*colocacao);
    }
    novoinicio = false;
}

void Mapa1::Coloca(const Colocacao& c) {
    jogador1->setx(c.x);
    jogador2->setx(c.x);
    if (!c.ajustaAltura) return;
    AjustaAltura(jogador1);
    AjustaAltura(jogador2);
}

void Mapa1::AjustaAltura(Jogador* j) {
    if (j->gety() + j->geth() >= Fase::LIMITE_BAIXO_ENTRADA)
        j->sety(static_cast<short>(Fase::LIMITE_BAIXO_ENTRADA - 1 - j->geth()));
    else if (j->gety() <= Fase::LIMITE_CIMA_ENTRADA)
        j->sety(Fase::LIMITE_CIMA_ENTRADA + 1);
}

bool Mapa1::Passaram(const Saida& s) const {
    if (s.paraDireita) return jogador1->getx() >= s.limite && jogador2->getx() >= s.limite;
    return jogador1->getx() <= s.limite && jogador2->getx() <= s.limite;
}

Resultado Mapa1::Regras(Executor& e) {
    if (cena == nullptr) Entra(1);  // no screen entered yet: play begins on screen 1
    antes = RetratoAtual();
    const Campo& campo = cena->campo;
    jogador1->testecolisao(jogador2, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    jogador2->testecolisao(jogador1, campo.esquerda, campo.direita, campo.cima, campo.baixo);
    mar.Movimento();
    const Entrada& entrada = e.getentrada();
    jogador1->setcomandos(entrada.DoJogador(jogador1->getnum()));
    jogador2->setcomandos(entrada.DoJogador(jogador2->getnum()));
    jogador1->Movimento();
    jogador2->Movimento();
    Resultado r;
    r.mudou = !(RetratoAtual() == desenhado);
    // The screen change comes before Esc, which the new screen's first step reads.
    for (int i = 0; i < cena->quantasSaidas; ++i) {
        const Saida& s = cena->saidas[i];
        if (!Passaram(s)) continue;
        Entra(s.destino, &s.colocacao);
        r.desfecho = Desfecho::Troca;
        return r;
    }
    if (entrada.Segura(Acao::Interromper)) return Resultado::Sobre(*confirmacao);
    r.cobre = mar.CobreOBuffer();
    return r;
}

Resultado Mapa1::Retoma(Executor&, Desfecho resposta) {
    Resultado r;
    // The root menu's new visit runs from the menu's own loop once play has ended.
    if (Sair(resposta)) r.desfecho = Desfecho::Saiu;
    return r;
}

bool Mapa1::Retrato::operator==(const Retrato& o) const {
    return cena == o.cena && marX == o.marX && marY == o.marY && j1 == o.j1 && j2 == o.j2;
}

Mapa1::Retrato Mapa1::RetratoAtual() const {
    return {cena, mar.getx(), mar.gety(), jogador1->getpose(), jogador2->getpose()};
}

void Mapa1::Desenha(Quando q, Mudancas& mudou) {
    if (q == Quando::AntesDoPasso) return Pinta(antes);
    Atualiza(mudou);
    Pinta(desenhado);
}

void Mapa1::Redesenha(Mudancas& mudou) {
    Atualiza(mudou);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    get_clip_rect(buffer, &x0, &y0, &x1, &y1);
    for (int i = 0; i < mudou.getquantos(); ++i) {
        const Retangulo& r = mudou.get(i);
        set_clip_rect(buffer, std::max(r.x, x0), std::max(r.y, y0),
                      std::min(r.x + r.largura - 1, x1), std::min(r.y + r.altura - 1, y1));
        if (buffer->cl < buffer->cr && buffer->ct < buffer->cb) Pinta(desenhado);
    }
    set_clip_rect(buffer, x0, y0, x1, y1);
}

void Mapa1::Atualiza(Mudancas& mudou) {
    const Retrato agora = RetratoAtual();
    Compara(desenhado, agora, mudou);
    desenhado = agora;
}

void Mapa1::Compara(const Retrato& antigo, const Retrato& novo, Mudancas& mudou) {
    // Another screen in play: all of it. The sea scrolled: the rows where its picture differs
    // from the rows it stood on, where the screen's layer lets it show. A boat: where it was and
    // where it is.
    if (novo.cena != antigo.cena || novo.cena == nullptr || novo.marX != antigo.marX)
        return mudou.Tudo();
    if (novo.marY != antigo.marY)
        mar.Rolou(getcamada(novo.cena->numero), novo.marX, antigo.marY, novo.marY, mudou);
    for (const auto& par :
         {std::make_pair(antigo.j1, novo.j1), std::make_pair(antigo.j2, novo.j2)}) {
        if (par.first == par.second) continue;
        const Personagem::Pose &a = par.first, &b = par.second;
        // A boat's step: one rectangle round both places where that is no larger than the two,
        // so that the strip they share is drawn and sent once.
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.l, b.x + b.l), y1 = std::max(a.y + a.h, b.y + b.h);
        if (static_cast<long>(x1 - x0) * (y1 - y0) <=
            static_cast<long>(a.l) * a.h + static_cast<long>(b.l) * b.h) {
            mudou.Soma({x0, y0, x1 - x0, y1 - y0});
            continue;
        }
        mudou.Soma({a.x, a.y, a.l, a.h});
        mudou.Soma({b.x, b.y, b.l, b.h});
    }
}

void Mapa1::Pinta(const Retrato& r) {
    if (r.cena == nullptr) return;                              // play not begun
    mar.DesenhaSob(getcamada(r.cena->numero), r.marX, r.marY);  // the screen's layer over the sea
    jogador1->Desenha(r.j1);
    jogador2->Desenha(r.j2);
}

bool Mapa1::Sair(Desfecho resposta) {
    if (resposta != Desfecho::Sim) return false;
    Reinicia();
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
