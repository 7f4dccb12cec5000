#ifndef MAR_ABERTO_MENU_H
#define MAR_ABERTO_MENU_H

#include "jogo/Constantes.h"
#include "jogo/Entrada.h"
#include "imagens/Figura.h"

struct BITMAP;

namespace maraberto {
class Jogo;

// The root menu, the credits screen and the exit confirmation, and the quit flag.
class Menu {
public:
    // How one visit of the root menu ends.
    enum class Destino { Jogar, Encerrar };
    // The outcome of one pass of the root menu.
    enum class PassoRaiz { Continua, Jogar, Encerrar };
    // The outcome of one pass of the exit confirmation.
    enum class PassoSair { Continua, Sim, Nao };

    Menu() { Inicializar(); }
    ~Menu() { buffer = nullptr; }

    void Inicializar() {
        fim = false;
        entrada.SoltaTodas();
    }

    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundoraiz(BITMAP* b) { fundoraiz.setimg(b); }
    void setfundocreditos(BITMAP* b) { fundocreditos.setimg(b); }
    void setfundosair(BITMAP* b) { fundosair.setimg(b); }
    void setcursor(BITMAP* b) { cursor = b; }
    void setjogo(Jogo* j) { jogo = j; }
    BITMAP* getbuffer() const { return buffer; }
    BITMAP* getfundoraiz() const { return fundoraiz.getimg(); }
    BITMAP* getfundocreditos() const { return fundocreditos.getimg(); }
    BITMAP* getfundosair() const { return fundosair.getimg(); }
    BITMAP* getcursor() const { return cursor; }
    Jogo* getjogo() const { return jogo; }
    bool getfim() const { return fim; }

    // Shows the mouse pointer, then root menu visits and play in turn until the user quits.
    void Iniciar();
    // The mouse zones wait until the pointer moves or clicks (every screen with zones does this
    // as it begins).
    void AguardaPonteiro() { entrada.AguardaPonteiro(); }
    Destino Raiz();
    void Creditos();
    bool Sair();

    // The start of a root menu visit and of an exit confirmation: the option or the choice that
    // their first pass begins with.
    int AbreRaiz();
    void AbreCreditos();
    int AbreSair();
    // One pass of each screen, with the state its loop carries from pass to pass.
    PassoRaiz PassaRaiz(int& opcao);
    bool PassaCreditos();  // true when the screen has ended
    PassoSair PassaSair(int& escolha);

private:
    void DesenhaCursor(const Ponto& p);

    BITMAP* buffer = nullptr;
    // The three backgrounds, each drawn as draw_sprite would draw it (the pictures are not owned).
    Figura fundoraiz;
    Figura fundocreditos;
    Figura fundosair;
    BITMAP* cursor = nullptr;
    Jogo* jogo = nullptr;
    bool fim;
    // The keys held back and the pointer's use, across the three screens.
    Entrada entrada;
};

}  // namespace maraberto

#endif
