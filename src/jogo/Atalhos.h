#ifndef MAR_ABERTO_ATALHOS_H
#define MAR_ABERTO_ATALHOS_H

#include <vector>

#include "plataforma/Manetes.h"

namespace maraberto {

// What the menus read, whatever key or pad gives it. Voltar is the menus' Esc, the key alone (a
// pad's Start that quit the game from the root menu would surprise); Interromper is Esc in play,
// the key or a pad's Start.
enum class Acao { Confirmar, Voltar, Cima, Baixo, Esquerda, Direita, Interromper };
constexpr int ACOES = static_cast<int>(Acao::Interromper) + 1;

// A player's four controls in play, in the order the movement rules try them.
enum class Comando { Cima, Baixo, Direita, Esquerda };
constexpr int COMANDOS = 4;
constexpr int JOGADORES = 2;

// Which key and which pad control is which menu action and which player's control: a value built
// once from the game's tables, where a remapping would be written.
struct Atalhos {
    struct TeclaDeAcao {
        Acao acao;
        int tecla;
    };
    struct ControleDeAcao {  // on either pad
        Acao acao;
        Manetes::Controle controle;
    };
    struct TeclaDeComando {
        short jogador;
        Comando comando;
        int tecla;
    };
    struct ControleDeComando {  // on the player's own pad: pad 1 for player one, pad 2 for two
        Comando comando;
        Manetes::Controle controle;
    };

    std::vector<TeclaDeAcao> teclasDasAcoes;
    std::vector<ControleDeAcao> controlesDasAcoes;
    std::vector<TeclaDeComando> teclasDosJogadores;
    std::vector<ControleDeComando> controlesDosComandos;

    // The game's own: arrows and W, A, S, D (by place), Enter and Esc, and the pads.
    static Atalhos Padrao();
};

}  // namespace maraberto

#endif
