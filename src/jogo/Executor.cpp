#include "jogo/Executor.h"

#include <allegro.h>

#include "plataforma/Janela.h"
#include "plataforma/Plataforma.h"
#include "plataforma/Relogio.h"

namespace maraberto {

Desfecho Executor::Executar(TelaDoJogo& t) {
    Comecar(t);
    Desfecho d;
    while ((d = Passar()) == Desfecho::Fica) {
    }
    Terminar();
    return d;
}

void Executor::Comecar(TelaDoJogo& t) {
    pilha.clear();
    Empilhar(t);
}

void Executor::Assumir(TelaDoJogo& t) {
    quieto = false;
    pilha.assign(1, &t);
    conteudo = Conteudo::Outro;
}

void Executor::Terminar() {
    if (pilha.empty()) return;
    const Modo& m = pilha.front()->getmodo();
    pilha.clear();
    Aplicar(m.fechamento);
    // Whatever runs next reads the input as it is now.
    entrada.Ler();
}

void Executor::Empilhar(TelaDoJogo& t) {
    quieto = false;
    plataforma.LerPendentes();  // what is down as the screen begins, as of now
    pilha.push_back(&t);
    Aplicar(t.getmodo().abertura);
    entrada.Ler();
    t.Abre();
    DesenhaPrimeiro(t);
    Apresentar();
}

void Executor::Aplicar(const Abertura& a) {
    if (a.procuraManetes) entrada.ProcuraManetes();
    if (a.retem) entrada.Comeca();
    if (a.confirmarAge) entrada.Libera(Acao::Confirmar);
    if (a.pausaMs > 0) Pausar(a.pausaMs);
}

Desfecho Executor::Passar() {
    TelaDoJogo& t = Topo();
    const int devidos = EsperarTique();
    quieto = pausou = false;
    LerJanela();
    entrada.Ler();  // one reading for every step of the pass
    bool antesNoBuffer = false;
    const Resultado r = Passos(t, t.getmodo().recupera ? devidos : 1, antesNoBuffer);
    return Seguir(r, antesNoBuffer);
}

int Executor::EsperarTique() {
    if (relogio == nullptr) return 1;
    int fds[Plataforma::MAXIMO_DESPERTADORES];
    const int n = plataforma.Despertadores(fds);
    relogio->setdespertadores(fds, n);
    int lote = 1;
    // A still screen sleeps until news, then goes on at the grid's next tick; nobody sees play:
    // the steps of several ticks at one wake-up, as on a late pass.
    if (quieto && plataforma.Sossegado())
        lote = Relogio::SEM_PRAZO;
    else if (Topo().getmodo().recupera && !plataforma.HaQuemVeja())
        lote = Ritmo::LOTE_SEM_VER;
    relogio->setlote(lote);
    return relogio->Esperar();
}

void Executor::LerJanela() {
    // The window's input since the last pass, read by the game alone; a layout switched or a pad
    // plugged in meanwhile is taken in.
    plataforma.LerPendentes();
    plataforma.Vigiar();
}

Resultado Executor::Passos(TelaDoJogo& t, int n, bool& antesNoBuffer) {
    Resultado r;
    for (int i = 0; i < n; ++i) {
        antesNoBuffer = conteudo == Conteudo::Atual || conteudo == Conteudo::Primeiro;
        r = t.Regras(*this);
        entrada.SoltaToques();  // a tap acts in one step, a held key in each
        if (r.mudou && conteudo == Conteudo::Atual) conteudo = Conteudo::Anterior;
        if (r.mudou && conteudo == Conteudo::Primeiro) conteudo = Conteudo::Outro;
        // A step that changes the screen or opens another is the pass's last, and is drawn.
        if (r.desfecho != Desfecho::Fica || r.sobre) break;
    }
    return r;
}

Desfecho Executor::Seguir(Resultado r, bool antesNoBuffer) {
    for (;;) {
        TelaDoJogo& t = Topo();
        // A screen left mid-step leaves the picture of the state that step began from, over
        // which whatever comes next draws its first one.
        if (!antesNoBuffer && (r.sobre || (r.desfecho != Desfecho::Fica && !r.semRetrato)))
            DesenhaAntes(t);
        if (r.sobre) {
            Empilhar(*r.sobre);
            return Desfecho::Fica;
        }
        if (r.desfecho == Desfecho::Fica) {
            Mostrar(t, r);
            // A menu's step that neither paused nor left does the same again on the same input:
            // nothing changes until the input does.
            quieto = !t.getmodo().recupera && !pausou;
            return Desfecho::Fica;
        }
        if (r.desfecho == Desfecho::Troca) {
            DesenhaPrimeiro(t);
            Apresentar();
            return Desfecho::Fica;
        }
        if (r.semRetrato) Limpar();
        if (pilha.size() == 1) return r.desfecho;

        // Back to the screen under t, with what t left in the buffer.
        pilha.pop_back();
        if (conteudo != Conteudo::Limpo) conteudo = Conteudo::Outro;
        Aplicar(t.getmodo().fechamento);
        entrada.Ler();  // the rest of the step reads the input as it is now
        r = Topo().Retoma(*this, r.desfecho);
        antesNoBuffer = true;  // what t left stays under whatever comes next
        if (r.desfecho == Desfecho::Fica && !r.sobre) {
            Apresentar();  // t's last picture shown once more
            return Desfecho::Fica;
        }
    }
}

void Executor::Mostrar(TelaDoJogo& t, const Resultado& r) {
    // A window nobody sees waits for its picture; the rules go on all the same.
    if (conteudo != Conteudo::Atual && plataforma.HaQuemVeja()) {
        plataforma.AntesDeEscrever(buffer);
        // Over the screen's last picture it says what changed; over anything else all did.
        const bool sobreOUltimo = conteudo == Conteudo::Anterior && r.cobre;
        if (conteudo != Conteudo::Limpo && !r.cobre) Limpar();
        Mudancas daTela;
        if (sobreOUltimo) {
            t.Redesenha(daTela);
            sujas.Soma(daTela);
        } else {
            t.Desenha(TelaDoJogo::Quando::Agora, daTela);
            sujas.Tudo();
        }
        conteudo = Conteudo::Atual;
    }
    Apresentar();
}

void Executor::DesenhaPrimeiro(TelaDoJogo& t) {
    plataforma.AntesDeEscrever(buffer);
    Mudancas daTela;
    t.Desenha(TelaDoJogo::Quando::Agora, daTela);
    Desenhou(Conteudo::Primeiro);
}

void Executor::DesenhaAntes(TelaDoJogo& t) {
    plataforma.AntesDeEscrever(buffer);
    if (conteudo != Conteudo::Limpo) clear_bitmap(buffer);
    Mudancas daTela;
    t.Desenha(TelaDoJogo::Quando::AntesDoPasso, daTela);
    Desenhou(Conteudo::Outro);
}

void Executor::Limpar() {
    plataforma.AntesDeEscrever(buffer);
    clear_bitmap(buffer);
    Desenhou(Conteudo::Limpo);
}

void Executor::Desenhou(Conteudo c) {
    conteudo = c;
    sujas.Tudo();
}

void Executor::Apresentar() {
    // What changed waits, and adds up, while nobody can see the window.
    if (plataforma.Apresentar(buffer, sujas)) sujas.Nada();
}

void Executor::Pausar(int ms) {
    pausou = true;
    if (relogio) relogio->Pausar(ms);
    plataforma.LerPendentes();  // what came during the pause
    entrada.Ler();
}

}  // namespace maraberto
