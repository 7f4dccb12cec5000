// Random games on the two players alone, and what every contact in them must allow: some held pair
// of opposite keys parts the two; the pair that steers apart by the centres as the contact began,
// held, parts them; steering apart by the centres as they are in each pass parts them. Shared by
// the unit test (a short run) and bench/contato.cpp (the long one).
#ifndef MAR_ABERTO_TESTES_CONTATO_H
#define MAR_ABERTO_TESTES_CONTATO_H

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "jogo/Constantes.h"
#include "jogo/Entrada.h"
#include "jogo/Jogador.h"

namespace contato {

using maraberto::Campo;
using maraberto::Comando;
using maraberto::Comandos;
using maraberto::Jogador;

// Passes a pair of keys gets to part the two.
constexpr int LIMITE = 1000;
// A contact is tried at its first pass, then at one pass in this many while it lasts.
constexpr int UM_EM = 8;

inline bool Tocam(const Jogador& a, const Jogador& b) {
    return a.getx() <= b.getx() + b.getl() && b.getx() <= a.getx() + a.getl() &&
           a.gety() <= b.gety() + b.geth() && b.gety() <= a.gety() + a.geth();
}

// What each player holds: one control or none.
struct Par {
    int c1 = -1, c2 = -1;  // a Comando, or -1 for none
};

inline Comandos Segura(int c) {
    Comandos k;
    if (c >= 0) k.segura[c] = true;
    return k;
}

// One pass of play for the two alone, in the level's order: both collision tests against the
// bounds of the screen in play, then both moves.
inline void Passo(Jogador& a, Jogador& b, const Campo& k, const Par& p) {
    a.testecolisao(&b, k.esquerda, k.direita, k.cima, k.baixo);
    b.testecolisao(&a, k.esquerda, k.direita, k.cima, k.baixo);
    a.setcomandos(Segura(p.c1));
    b.setcomandos(Segura(p.c2));
    a.Movimento();
    b.Movimento();
}

constexpr int CIMA = static_cast<int>(Comando::Cima), BAIXO = static_cast<int>(Comando::Baixo),
              DIREITA = static_cast<int>(Comando::Direita),
              ESQUERDA = static_cast<int>(Comando::Esquerda);
constexpr int OPOSTO[] = {BAIXO, CIMA, ESQUERDA, DIREITA};

// The pair that steers apart on one axis by the centres: each away from the other's. Where they
// are level, player one takes the left or the top.
inline Par PelosCentros(const Jogador& a, const Jogador& b, bool horizontal) {
    const int meioA = horizontal ? 2 * a.getx() + a.getl() : 2 * a.gety() + a.geth();
    const int meioB = horizontal ? 2 * b.getx() + b.getl() : 2 * b.gety() + b.geth();
    const int c1 = meioA <= meioB ? (horizontal ? ESQUERDA : CIMA) : (horizontal ? DIREITA : BAIXO);
    return {c1, OPOSTO[c1]};
}

// Passes until the two no longer touch, on copies; each pass's pair from escolhe(a, b). -1 when
// they still touch after LIMITE passes.
template <typename Escolha>
int PassesAteSeparar(Jogador a, Jogador b, const Campo& k, Escolha escolhe) {
    for (int n = 1; n <= LIMITE; ++n) {
        Passo(a, b, k, escolhe(a, b));
        if (!Tocam(a, b)) return n;
    }
    return -1;
}

struct Figuras {
    long jogos = 0, passes = 0, emContato = 0, contatos = 0, provados = 0;
    long armadilhas = 0;        // no held pair of opposite keys parts them
    long falhasDoInicio = 0;    // the centres' pair of the contact's first pass, held, does not
    long falhasDoReajuste = 0;  // steering by the centres pass by pass does not
    int piorArmadilha = 0, piorInicio = 0, piorReajuste = 0;  // the slowest partings, in passes
    std::string primeiraFalha;
    long Falhas() const { return armadilhas + falhasDoInicio + falhasDoReajuste; }
};

inline std::string Descreve(const Jogador& a, const Jogador& b, bool tela2, int jogo) {
    std::ostringstream s;
    s << "player one at (" << a.getx() << ", " << a.gety() << ") " << a.getl() << "x" << a.geth()
      << ", player two at (" << b.getx() << ", " << b.gety() << ") " << b.getl() << "x" << b.geth()
      << ", screen " << (tela2 ? 2 : 1) << ", game " << jogo;
    return s.str();
}

// Tries the three partings from one state of contact.
inline void Prova(const Jogador& a, const Jogador& b, const Campo& k, const Par inicio[2],
                  bool tela2, int jogo, Figuras& f) {
    ++f.provados;
    auto Falha = [&](long& conta, const char* qual) {
        ++conta;
        if (f.primeiraFalha.empty())
            f.primeiraFalha = std::string(qual) + ": " + Descreve(a, b, tela2, jogo);
    };
    int melhor = -1;
    for (int c1 : {ESQUERDA, DIREITA, CIMA, BAIXO}) {
        const Par par{c1, OPOSTO[c1]};
        const int n =
            PassesAteSeparar(a, b, k, [&](const Jogador&, const Jogador&) { return par; });
        if (n > 0 && (melhor < 0 || n < melhor)) melhor = n;
    }
    if (melhor < 0)
        Falha(f.armadilhas, "no held pair parts them");
    else
        f.piorArmadilha = std::max(f.piorArmadilha, melhor);
    for (int eixo = 0; eixo < 2; ++eixo) {
        const Par par = inicio[eixo];
        const int n =
            PassesAteSeparar(a, b, k, [&](const Jogador&, const Jogador&) { return par; });
        if (n < 0)
            Falha(f.falhasDoInicio, "the centres' pair of the first pass does not part them");
        f.piorInicio = std::max(f.piorInicio, n);
        const bool horizontal = eixo == 0;
        const int r = PassesAteSeparar(a, b, k, [&](const Jogador& x, const Jogador& y) {
            return PelosCentros(x, y, horizontal);
        });
        if (r < 0) Falha(f.falhasDoReajuste, "steering by the centres does not part them");
        f.piorReajuste = std::max(f.piorReajuste, r);
    }
}

// Games numbered primeiro to primeiro + jogos - 1, each seeded by its number and played on one
// screen's bounds (odd numbers on screen 2's): each player holds a key, or none, for a while, now
// and then both the same way for long, into a wall.
inline Figuras Joga(int primeiro, int jogos, long passesPorJogo) {
    Figuras f;
    for (int jogo = primeiro; jogo < primeiro + jogos; ++jogo) {
        ++f.jogos;
        std::mt19937 sorte(static_cast<std::uint32_t>(jogo));
        auto Sorteia = [&](int n) { return static_cast<int>(sorte() % static_cast<unsigned>(n)); };
        const bool tela2 = jogo % 2 == 1;
        const Campo k = tela2 ? maraberto::Fase::CAMPO_TELA2 : maraberto::Fase::CAMPO_TELA1;
        Jogador a(1), b(2);
        a.Posicionar(maraberto::Inicio::JOGADOR1);
        b.Posicionar(maraberto::Inicio::JOGADOR2);
        Par inicio[2];
        long passesNoContato = 0;
        for (long feitos = 0; feitos < passesPorJogo;) {
            Par p;
            int duracao;
            if (Sorteia(8) == 0) {
                p.c1 = Sorteia(4);
                p.c2 = p.c1;
                duracao = 100 + Sorteia(500);
            } else {
                const int i1 = Sorteia(5), i2 = Sorteia(5);
                p.c1 = i1 < 4 ? i1 : -1;
                p.c2 = i2 < 4 ? i2 : -1;
                duracao = 1 + Sorteia(Sorteia(4) == 0 ? 200 : 30);
            }
            for (int i = 0; i < duracao && feitos < passesPorJogo; ++i, ++feitos) {
                Passo(a, b, k, p);
                ++f.passes;
                if (!Tocam(a, b)) {
                    passesNoContato = 0;
                    continue;
                }
                ++f.emContato;
                if (passesNoContato == 0) {
                    ++f.contatos;
                    inicio[0] = PelosCentros(a, b, true);
                    inicio[1] = PelosCentros(a, b, false);
                }
                if (passesNoContato++ % UM_EM == 0) Prova(a, b, k, inicio, tela2, jogo, f);
            }
        }
    }
    return f;
}

}  // namespace contato

#endif
