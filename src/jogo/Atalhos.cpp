#include "jogo/Atalhos.h"

#include <allegro.h>

namespace maraberto {

namespace {
using Controle = Manetes::Controle;

constexpr Atalhos::TeclaDeAcao TECLAS_DAS_ACOES[] = {
    {Acao::Confirmar, KEY_ENTER}, {Acao::Voltar, KEY_ESC},    {Acao::Cima, KEY_UP},
    {Acao::Baixo, KEY_DOWN},      {Acao::Esquerda, KEY_LEFT}, {Acao::Direita, KEY_RIGHT},
    {Acao::Interromper, KEY_ESC},
};

constexpr Atalhos::ControleDeAcao CONTROLES_DAS_ACOES[] = {
    {Acao::Confirmar, Controle::Primeiro}, {Acao::Cima, Controle::Cima},
    {Acao::Baixo, Controle::Baixo},        {Acao::Esquerda, Controle::Esquerda},
    {Acao::Direita, Controle::Direita},    {Acao::Interromper, Controle::Inicio},
};

// Player two's letters are the keys at the US W, A, S, D places on every layout (the keymap
// the platform sets up puts them on these codes).
constexpr Atalhos::TeclaDeComando TECLAS_DOS_JOGADORES[] = {
    {1, Comando::Cima, KEY_UP},       {1, Comando::Baixo, KEY_DOWN},
    {1, Comando::Direita, KEY_RIGHT}, {1, Comando::Esquerda, KEY_LEFT},
    {2, Comando::Cima, KEY_W},        {2, Comando::Baixo, KEY_S},
    {2, Comando::Direita, KEY_D},     {2, Comando::Esquerda, KEY_A},
};

constexpr Atalhos::ControleDeComando CONTROLES_DOS_COMANDOS[] = {
    {Comando::Cima, Controle::Cima},
    {Comando::Baixo, Controle::Baixo},
    {Comando::Direita, Controle::Direita},
    {Comando::Esquerda, Controle::Esquerda},
};

template <typename T, std::size_t N>
std::vector<T> Lista(const T (&tabela)[N]) {
    return std::vector<T>(tabela, tabela + N);
}
}  // namespace

Atalhos Atalhos::Padrao() {
    return {Lista(TECLAS_DAS_ACOES), Lista(CONTROLES_DAS_ACOES), Lista(TECLAS_DOS_JOGADORES),
            Lista(CONTROLES_DOS_COMANDOS)};
}

}  // namespace maraberto
