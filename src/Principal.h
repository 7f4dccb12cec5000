#ifndef MAR_ABERTO_PRINCIPAL_H
#define MAR_ABERTO_PRINCIPAL_H

#include "imagens/ArquivoImagem.h"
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
    void LiberarImagens();

    GerenciadorGrafico& getgerenciador() { return gerenciador; }
    Menu& getmenu() { return menu; }
    Jogo& getjogo() { return jogo; }
    Jogador& getjogador1() { return jogador1; }
    Jogador& getjogador2() { return jogador2; }

    static constexpr int IMAGENS = 7;  // picture files; the cursor is a copy of one

private:
    void LerImagens(ArquivoImagem (&arquivos)[IMAGENS]);
    void ConfereCarga();
    // Ends a start-up that cannot go on: the message, what was loaded released, exit code -1.
    [[noreturn]] void Abandonar(const char* mensagem);

    GerenciadorGrafico gerenciador;
    Menu menu;
    Jogo jogo;
    Jogador jogador1;
    Jogador jogador2;
};

}  // namespace maraberto

#endif
