#ifndef MAR_ABERTO_PRINCIPAL_H
#define MAR_ABERTO_PRINCIPAL_H

#include <string>

#include "CatalogoImagens.h"
#include "imagens/Imagem.h"
#include "plataforma/Plataforma.h"
#include "plataforma/Relogio.h"
#include "jogo/Executor.h"
#include "jogo/Jogador.h"
#include "jogo/Jogo.h"
#include "jogo/Menu.h"

struct BITMAP;

namespace maraberto {

// The application: owns everything, and the whole run happens inside its constructor.
class Principal {
public:
    // What the links join: the screens, the players, the runner and its clock, over one back
    // buffer.
    struct Elenco {
        Menu& menu;
        Jogo& jogo;
        Jogador& jogador1;
        Jogador& jogador2;
        Executor& executor;
        Relogio* relogio;
        BITMAP* buffer;
    };
    // The links made once, after the pictures are in: the game's start-up and every level the
    // tests and the benchmarks build.
    static void Ligar(const Elenco& e);

    struct Opcoes {
        Plataforma::Opcoes plataforma;
        // The whole run inside the constructor (the game); false: the members built and the
        // platform up, nothing run, for a caller that runs the steps itself (Montar, the
        // runner's passes: the unit tests and the benchmarks).
        bool jogar = true;
    };
    explicit Principal(const Opcoes& o);
    ~Principal();

    void Executar();
    void Inicializar();
    // Start-up after the window is open: every picture checked, then loaded and wired.
    void Montar();

    Plataforma& getplataforma() { return plataforma; }
    Menu& getmenu() { return menu; }
    Jogo& getjogo() { return jogo; }
    Jogador& getjogador1() { return jogador1; }
    Jogador& getjogador2() { return jogador2; }
    Executor& getexecutor() { return executor; }
    Relogio& getrelogio() { return relogio; }

private:
    // The pictures of the catalogue read, checked, decoded and lent: the message that ends the
    // start-up, or empty.
    std::string CarregarImagens();
    // A picture to what draws it: the level's layers take theirs, the rest are lent.
    void Entregar(int peca);
    // Ends a start-up that cannot go on: what was loaded released, the message, exit code -1.
    [[noreturn]] void Abandonar(const std::string& mensagem);

    // First: built before everything else (the start-up), destroyed after it (the shut-down).
    Plataforma plataforma;
    Relogio relogio;
    Executor executor;
    Menu menu;
    Jogo jogo;
    Jogador jogador1;
    Jogador jogador2;
    // Every picture decoded, at its catalogue row (the level's layers' rows are empty once handed
    // over), and the cursor's copy of player one's sheet.
    Imagem imagens[Catalogo::ARQUIVOS];
    Imagem cursor;
};

}  // namespace maraberto

#endif
