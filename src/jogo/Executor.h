#ifndef MAR_ABERTO_EXECUTOR_H
#define MAR_ABERTO_EXECUTOR_H

#include <vector>

#include "jogo/Entrada.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {
class Plataforma;
class Relogio;

// The one loop of the game. It runs a screen from its start to its end with the screens shown
// over it on a stack, and sequences each pass: the wait for the tick, one reading of the input,
// the top screen's steps (the missed ones made up in play), its picture, the present. It alone
// holds back what was held into a screen, knows what the back buffer holds, and pauses.
class Executor {
public:
    // Passes over that platform: its window, its input.
    explicit Executor(Plataforma& p) : plataforma(p), entrada(p) { pilha.reserve(PILHA_INICIAL); }
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    void setbuffer(BITMAP* b) { buffer = b; }
    void setrelogio(Relogio* r) { relogio = r; }  // none: passes back to back, pauses skipped
    BITMAP* getbuffer() const { return buffer; }
    Plataforma& getplataforma() { return plataforma; }
    Entrada& getentrada() { return entrada; }
    // The screen the passes now go to, and the one the stack stands on.
    const TelaDoJogo* gettopo() const { return pilha.empty() ? nullptr : pilha.back(); }
    const TelaDoJogo* getbase() const { return pilha.empty() ? nullptr : pilha.front(); }
    int getprofundidade() const { return static_cast<int>(pilha.size()); }

    // Runs t from its start to its end, the screens shown over it included: how t ended.
    Desfecho Executar(TelaDoJogo& t);
    // t begins at the bottom of the stack: the pads looked for, what is down held back, the
    // pause, its own start, and its first picture shown.
    void Comecar(TelaDoJogo& t);
    // t at the bottom of the stack as it stands, with no start (a caller that set it up).
    void Assumir(TelaDoJogo& t);
    // One pass: Fica while the bottom screen goes on, else how it ended (nothing shown then).
    Desfecho Passar();
    // The bottom screen's hand-back, and the input read as it is now.
    void Terminar();
    // The game's one pause; the clock starts again after it, and the input is read again.
    void Pausar(int ms);

private:
    // What the back buffer holds: cleared; the top screen's picture of its state, as a pass
    // draws it over the cleared buffer, or as its first picture, drawn over what was there; its
    // last such picture of a state its steps have since changed; anything else.
    enum class Conteudo { Limpo, Atual, Primeiro, Anterior, Outro };
    static constexpr int PILHA_INICIAL = 4;

    TelaDoJogo& Topo() { return *pilha.back(); }
    void Aplicar(const Abertura& a);
    int EsperarTique();
    void LerJanela();
    // Up to n steps of t with the pass's one reading; the last one's result, and whether the
    // buffer held the picture of the state that step began from.
    Resultado Passos(TelaDoJogo& t, int n, bool& antesNoBuffer);
    // What a step's result does: the pass's picture, another screen over it, or t's end and
    // the hand-back to the screen under it.
    Desfecho Seguir(Resultado r, bool antesNoBuffer);
    void Empilhar(TelaDoJogo& t);
    void Mostrar(TelaDoJogo& t, const Resultado& r);
    void DesenhaPrimeiro(TelaDoJogo& t);
    void DesenhaAntes(TelaDoJogo& t);
    void Limpar();
    void Apresentar();
    void Desenhou(Conteudo c);

    Plataforma& plataforma;
    BITMAP* buffer = nullptr;
    Relogio* relogio = nullptr;
    Entrada entrada;
    std::vector<TelaDoJogo*> pilha;
    Conteudo conteudo = Conteudo::Outro;
    Mudancas sujas;       // what the buffer changed of the picture that last reached the window
    bool quieto = false;  // the last pass showed a screen that nothing changes but news
    bool pausou = false;  // this pass paused
};

}  // namespace maraberto

#endif
