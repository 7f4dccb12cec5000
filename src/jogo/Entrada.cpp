#include "jogo/Entrada.h"

#include <allegro.h>

#include "plataforma/Manetes.h"
#include "plataforma/TelaCheia.h"

namespace maraberto {

namespace {

// Which key gives each menu action.
struct TeclaDeAcao {
    Acao acao;
    int tecla;
};
constexpr TeclaDeAcao TECLAS_DAS_ACOES[] = {
    {Acao::Confirmar, KEY_ENTER}, {Acao::Voltar, KEY_ESC},    {Acao::Cima, KEY_UP},
    {Acao::Baixo, KEY_DOWN},      {Acao::Esquerda, KEY_LEFT}, {Acao::Direita, KEY_RIGHT},
    {Acao::Interromper, KEY_ESC},
};

using Controle = Manetes::Controle;

// Which control of either pad gives each menu action.
struct ControleDeAcao {
    Acao acao;
    Controle controle;
};
constexpr ControleDeAcao CONTROLES_DAS_ACOES[] = {
    {Acao::Confirmar, Controle::Primeiro}, {Acao::Cima, Controle::Cima},
    {Acao::Baixo, Controle::Baixo},        {Acao::Esquerda, Controle::Esquerda},
    {Acao::Direita, Controle::Direita},    {Acao::Interromper, Controle::Inicio},
};

// Which key is which player's control.
struct TeclaDeComando {
    short jogador;
    Comando comando;
    int tecla;
};
constexpr TeclaDeComando TECLAS_DOS_JOGADORES[] = {
    {1, Comando::Cima, KEY_UP},       {1, Comando::Baixo, KEY_DOWN},
    {1, Comando::Direita, KEY_RIGHT}, {1, Comando::Esquerda, KEY_LEFT},
    {2, Comando::Cima, KEY_W},        {2, Comando::Baixo, KEY_S},
    {2, Comando::Direita, KEY_D},     {2, Comando::Esquerda, KEY_A},
};

// Each of a player's controls on a pad; pad 1 steers player one and pad 2 player two.
struct ControleDeComando {
    Comando comando;
    Controle controle;
};
constexpr ControleDeComando CONTROLES_DOS_COMANDOS[] = {
    {Comando::Cima, Controle::Cima},
    {Comando::Baixo, Controle::Baixo},
    {Comando::Direita, Controle::Direita},
    {Comando::Esquerda, Controle::Esquerda},
};

int ManeteDe(short jogador) {
    return jogador - 1;  // one that is no pad's reads nothing
}

bool Baixa(int tecla) {
    if (TelaCheia::Tomada(tecla)) return false;  // the Enter of an Alt+Enter is the desktop's
    return key[tecla] != 0;                      // a held key reads -1
}

}  // namespace

Entrada::Pausas Entrada::pausas{0, 0};

bool Entrada::Segura(Acao a) {
    for (const TeclaDeAcao& t : TECLAS_DAS_ACOES)
        if (t.acao == a && Baixa(t.tecla)) return true;
    for (const ControleDeAcao& c : CONTROLES_DAS_ACOES)
        if (c.acao == a)
            for (int m = 0; m < Manetes::MAXIMO; ++m)
                if (Manetes::Segura(m, c.controle)) return true;
    return false;
}

bool Entrada::Segura(short jogador, Comando c) {
    for (const TeclaDeComando& t : TECLAS_DOS_JOGADORES)
        if (t.jogador == jogador && t.comando == c && Baixa(t.tecla)) return true;
    for (const ControleDeComando& m : CONTROLES_DOS_COMANDOS)
        if (m.comando == c && Manetes::Segura(ManeteDe(jogador), m.controle)) return true;
    return false;
}

void Entrada::ProcuraManetes() {
    Manetes::Procurar();
}

bool Entrada::Botao() {
    return (mouse_b & 1) != 0;
}

void Entrada::Pausar(int ms) {
    rest(ms);
    ++pausas.vezes;
    pausas.ms += ms;
}

void Entrada::Comeca() {
    for (int i = 0; i < ACOES; ++i) presa[i] = Segura(static_cast<Acao>(i));
    AguardaPonteiro();
}

void Entrada::Libera(Acao a) {
    presa[static_cast<int>(a)] = false;
}

bool Entrada::Pressionada(Acao a) {
    // Every read lets go of the actions seen up, whichever it asks about.
    for (int i = 0; i < ACOES; ++i)
        if (presa[i] && !Segura(static_cast<Acao>(i))) presa[i] = false;
    return !presa[static_cast<int>(a)] && Segura(a);
}

bool Entrada::PressionadaSeta(Acao a) {
    if (!Pressionada(a)) return false;
    AguardaPonteiro();
    return true;
}

void Entrada::SoltaTodas() {
    for (bool& p : presa) p = false;
}

void Entrada::AguardaPonteiro() {
    ponteiroInicial = {mouse_x, mouse_y};
    ponteiroEmUso = false;
}

bool Entrada::Apontado(const Zona& z) {
    // The library starts the pointer at the window's centre, inside the play zone, where it
    // would hold the cursor against Up and Down for a player who never touched the mouse.
    if (!ponteiroEmUso) {
        ponteiroEmUso = mouse_x != ponteiroInicial.x || mouse_y != ponteiroInicial.y || Botao();
        if (!ponteiroEmUso) return false;
    }
    return z.Contem(mouse_x, mouse_y);
}

}  // namespace maraberto
