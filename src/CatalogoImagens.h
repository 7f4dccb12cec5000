// The game's pictures in one table: the seven files in the order they are read and decoded, and
// what each is for (which sets its budget and, for a sprite sheet, its least size). The start-up
// decodes them all in this order and hands each to what draws it. The build takes the folder and
// the file names from here (CMakeLists.txt reads the quoted names of the code, comments left
// out), and tools/Catalogo.cpp writes the whole table out for the scripts.
#ifndef MAR_ABERTO_CATALOGOIMAGENS_H
#define MAR_ABERTO_CATALOGOIMAGENS_H

#include <string>

#include "imagens/OrcamentoImagem.h"
#include "jogo/Constantes.h"

namespace maraberto {

struct FichaImagem {
    int peca;             // its row (Catalogo::Peca)
    const char* chave;    // its name for the scripts
    const char* arquivo;  // the file, in Catalogo::PASTA
    UsoImagem uso;
};

namespace Catalogo {

constexpr const char* PASTA = "Arquivos/Imagens";  // below the folder the game starts in

enum Peca { MAR, BARREIRA, JOGADOR1, JOGADOR2, MENU_RAIZ, MENU_CREDITOS, MENU_SAIR, ARQUIVOS };

// A background covers the window; a sheet holds every frame of Quadros.
constexpr UsoImagem FUNDO{"a menu background", Tela::LARGURA, Tela::ALTURA, false};
constexpr UsoImagem FOLHA{"a sprite sheet", Quadros::FOLHA_LARGURA_MINIMA,
                          Quadros::FOLHA_ALTURA_MINIMA, true};

constexpr FichaImagem FICHAS[ARQUIVOS] = {
    // The level's two layers, drawn on its screens.
    {MAR, "mar", "mar.bmp", {"the sea", Tela::LARGURA, Mar::ALTURA_MOSTRADA, false}},
    {BARREIRA, "barreira", "Barreira1.bmp", {"the barrier", Tela::LARGURA, Tela::ALTURA, false}},
    // Lent to jogador1 and jogador2.
    {JOGADOR1, "jogador1", "Objeto1b.bmp", FOLHA},
    {JOGADOR2, "jogador2", "Objeto2b.bmp", FOLHA},
    // Lent to the menu: the root menu, the credits and the exit question.
    {MENU_RAIZ, "menu_raiz", "Menuraiz.bmp", FUNDO},
    {MENU_CREDITOS, "menu_creditos", "Menucreditos.bmp", FUNDO},
    {MENU_SAIR, "menu_sair", "Menusair.bmp", FUNDO},
};

// The menu cursor is an eighth bitmap, decoded last: the application's own copy of this row's,
// lent to the menu.
constexpr Peca CURSOR = JOGADOR1;

inline std::string Caminho(const FichaImagem& f) {
    return std::string(PASTA) + "/" + f.arquivo;
}

constexpr bool CadaUmNoSeuLugar() {
    for (int i = 0; i < ARQUIVOS; ++i)
        if (FICHAS[i].peca != i) return false;
    return true;
}
static_assert(CadaUmNoSeuLugar(), "each row at the place its Peca names");

}  // namespace Catalogo

}  // namespace maraberto

#endif
