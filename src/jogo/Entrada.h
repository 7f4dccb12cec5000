#ifndef MAR_ABERTO_ENTRADA_H
#define MAR_ABERTO_ENTRADA_H

#include "jogo/Atalhos.h"
#include "jogo/Constantes.h"
#include "plataforma/Toques.h"

namespace maraberto {
class Plataforma;

// What one player holds in a reading: each of its four controls.
struct Comandos {
    bool segura[COMANDOS] = {};
    bool operator[](Comando c) const { return segura[static_cast<int>(c)]; }
};

// The keyboard, the pads and the pointer at one moment, through the bindings.
struct Leitura {
    bool acoes[ACOES] = {};
    Comandos jogadores[JOGADORES];
    Ponto ponteiro{0, 0};
    bool botao = false;  // the left button
};

// The game's one reader of the keyboard, the pads and the mouse. A key or button pressed and
// released since the last reading reads as held in this one. The runner reads them once at
// the start of every pass (and again after a pause or a screen run inside the pass, so that every
// rule still sees them at the moment it always has); every question of that pass is answered
// from the reading.
//
// It also holds what a screen remembers about the input: the actions and the button held back
// from before the screen began, and whether the pointer has been used since it began or since
// its last arrow press.
class Entrada {
public:
    // Read from the platform's keys, pointer, taps and pads.
    explicit Entrada(Plataforma& p) : plataforma(&p), atalhos(Atalhos::Padrao()) {}

    void setatalhos(const Atalhos& a) { atalhos = a; }
    const Atalhos& getatalhos() const { return atalhos; }
    const Leitura& getleitura() const { return leitura; }

    // Reads everything now; what was held back and is seen up is let go.
    void Ler();
    // The taps of the reading have acted (a pass's first step): its further steps read only
    // what is held.
    void SoltaToques();
    // Held in the reading. Play reads its controls and Esc so, pass after pass.
    bool Segura(Acao a) const { return leitura.acoes[static_cast<int>(a)]; }
    const Comandos& DoJogador(short jogador) const;
    // The left button down in the reading and not held back from before the screen began.
    bool Botao() const { return leitura.botao && !botaoPreso; }
    // A pad plugged in since the last look is found.
    void ProcuraManetes();

    // A screen begins: every action and the button down now are held back until they have been
    // seen up once, so what was held into a screen does not act there, and the pointer waits
    // to be moved or clicked.
    void Comeca();
    // Lets an action held when the screen began act at once after all.
    void Libera(Acao a);
    // Down and not held back. Within a screen a held key keeps acting, pass after pass.
    bool Pressionada(Acao a) const;
    // Up, Down, Left and Right, which move the selection: as Pressionada, and a press that acts
    // makes the pointer wait again. The most recent of pointer and keys decides.
    bool PressionadaSeta(Acao a);
    void SoltaTodas();

    // The mouse zones wait until the pointer moves or clicks: where it rests when a screen begins
    // or an arrow was pressed is where the library, the screen before or the player's hand left
    // it, not a choice.
    void AguardaPonteiro();
    bool Apontado(const Zona& z);

private:
    bool Baixa(int tecla) const;
    void Preenche(Leitura& l) const;
    bool SeguraAgora(Acao a) const;
    Comandos SeguraAgora(short jogador) const;

    Plataforma* plataforma;
    Atalhos atalhos;
    Leitura leitura;
    Toques::Marcas toques;  // the presses the reading saw, held in it once
    Leitura semToques;      // the reading without them
    bool presa[ACOES] = {};
    bool botaoPreso = false;
    Ponto ponteiroInicial{0, 0};
    bool ponteiroEmUso = true;
};

}  // namespace maraberto

#endif
