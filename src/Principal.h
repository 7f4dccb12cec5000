#ifndef MAR_ABERTO_PRINCIPAL_H
#define MAR_ABERTO_PRINCIPAL_H

#include <string>

#include "CatalogoImagens.h"
#include "imagens/Imagem.h"
#include "plataforma/GerenciadorGrafico.h"
#include "jogo/Jogador.h"
#include "jogo/Jogo.h"
#include "jogo/Menu.h"

namespace maraberto {

// The application: owns everything, and the whole run happens inside its constructor.
class Principal {
public:
    Principal();
    // Builds the members without running the game, for a caller that runs the steps itself.
    struct SemExecutar {};
    explicit Principal(SemExecutar) : jogador2(2) {}
    ~Principal();

    void Executar();
    void Inicializar();
    // Start-up after the window is open: every picture checked, then loaded and wired.
    void Montar();

    GerenciadorGrafico& getgerenciador() { return gerenciador; }
    Menu& getmenu() { return menu; }
    Jogo& getjogo() { return jogo; }
    Jogador& getjogador1() { return jogador1; }
    Jogador& getjogador2() { return jogador2; }

private:
    // The pictures of the catalogue read, checked, decoded and lent: the message that ends the
    // start-up, or empty.
    std::string CarregarImagens();
    std::string ConfereCarga();
    BITMAP* Decodificada(const FichaImagem& f);
    void EmprestarImagens();
    // Ends a start-up that cannot go on: what was loaded released, the message, exit code -1.
    [[noreturn]] void Abandonar(const std::string& mensagem);

    GerenciadorGrafico gerenciador;
    Menu menu;
    Jogo jogo;
    Jogador jogador1;
    Jogador jogador2;
    // The bitmaps the application holds (Dono::Principal), at their catalogue rows (the rows of
    // the level's layers stay empty), and the cursor's copy of player one's sheet.
    Imagem imagens[Catalogo::ARQUIVOS];
    Imagem cursor;
};

}  // namespace maraberto

#endif
