#include "jogo/Entrada.h"

#include <allegro.h>

#include "plataforma/Plataforma.h"

namespace maraberto {

namespace {
int ManeteDe(short jogador) {
    return jogador - 1;  // one that is no pad's reads nothing
}

}  // namespace

// Down now, or pressed since the last reading (a tap in between is held for this one).
bool Entrada::Baixa(int tecla) const {
    if (plataforma->Tomada(tecla)) return false;    // the Enter of an Alt+Enter is the desktop's
    return key[tecla] != 0 || toques.Tecla(tecla);  // a held key reads -1
}

bool Entrada::SeguraAgora(Acao a) const {
    for (const Atalhos::TeclaDeAcao& t : atalhos.teclasDasAcoes)
        if (t.acao == a && Baixa(t.tecla)) return true;
    for (const Atalhos::ControleDeAcao& c : atalhos.controlesDasAcoes)
        if (c.acao == a)
            for (int m = 0; m < Manetes::MAXIMO; ++m)
                if (plataforma->Segura(m, c.controle)) return true;
    return false;
}

Comandos Entrada::SeguraAgora(short jogador) const {
    Comandos c;
    for (const Atalhos::TeclaDeComando& t : atalhos.teclasDosJogadores)
        if (t.jogador == jogador && Baixa(t.tecla)) c.segura[static_cast<int>(t.comando)] = true;
    for (const Atalhos::ControleDeComando& m : atalhos.controlesDosComandos)
        if (plataforma->Segura(ManeteDe(jogador), m.controle))
            c.segura[static_cast<int>(m.comando)] = true;
    return c;
}

void Entrada::Ler() {
    toques = plataforma->TomarToques();
    const bool tocou = toques.Algum() | plataforma->TomarManetes();
    Preenche(leitura);
    for (int i = 0; i < ACOES; ++i)
        if (!leitura.acoes[i]) presa[i] = false;
    if (!leitura.botao) botaoPreso = false;
    semToques = leitura;
    if (!tocou) return;
    toques = Toques::Marcas();
    plataforma->EsquecerToquesDasManetes();
    Preenche(semToques);
}

void Entrada::Preenche(Leitura& l) const {
    for (int i = 0; i < ACOES; ++i) l.acoes[i] = SeguraAgora(static_cast<Acao>(i));
    for (int j = 0; j < JOGADORES; ++j) l.jogadores[j] = SeguraAgora(static_cast<short>(j + 1));
    l.ponteiro = {mouse_x, mouse_y};
    l.botao = (mouse_b & 1) != 0 || toques.botao;
}

void Entrada::SoltaToques() {
    leitura = semToques;
}

const Comandos& Entrada::DoJogador(short jogador) const {
    // Static, so the reference returned for a number outside 1 to JOGADORES stays valid.
    static const Comandos NENHUM;
    if (jogador < 1 || jogador > JOGADORES) return NENHUM;
    return leitura.jogadores[jogador - 1];
}

void Entrada::ProcuraManetes() {
    plataforma->ProcurarManetes();
}

void Entrada::Comeca() {
    // Must come first: the marks below are copied from this reading.
    Ler();
    for (int i = 0; i < ACOES; ++i) presa[i] = leitura.acoes[i];
    botaoPreso = leitura.botao;
    AguardaPonteiro();
}

void Entrada::Libera(Acao a) {
    presa[static_cast<int>(a)] = false;
}

bool Entrada::Pressionada(Acao a) const {
    return !presa[static_cast<int>(a)] && Segura(a);
}

bool Entrada::PressionadaSeta(Acao a) {
    // A held-back arrow stops here and leaves the pointer's gate as it was.
    if (!Pressionada(a)) return false;
    AguardaPonteiro();
    return true;
}

void Entrada::SoltaTodas() {
    for (bool& p : presa) p = false;
    botaoPreso = false;
}

void Entrada::AguardaPonteiro() {
    ponteiroInicial = leitura.ponteiro;
    ponteiroEmUso = false;
}

bool Entrada::Apontado(const Zona& z) {
    // The library starts the pointer at the window's centre, inside the play zone, where it
    // would hold the cursor against Up and Down for a player who never touched the mouse.
    const Ponto& p = leitura.ponteiro;
    if (!ponteiroEmUso) {
        // Stays true once set, so a pointer that then rests in a zone keeps answering until
        // AguardaPonteiro.
        ponteiroEmUso = p.x != ponteiroInicial.x || p.y != ponteiroInicial.y || Botao();
        if (!ponteiroEmUso) return false;
    }
    return z.Contem(p.x, p.y);
}

}  // namespace maraberto
