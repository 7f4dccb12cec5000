#ifndef MAR_ABERTO_MENU_H
#define MAR_ABERTO_MENU_H

#include "imagens/Figura.h"
#include "jogo/ConfirmacaoSaida.h"
#include "jogo/Constantes.h"
#include "jogo/CursorDoMenu.h"
#include "jogo/Entrada.h"

struct BITMAP;

namespace maraberto {
class Jogo;

// The root menu, the credits screen and the quit flag; the exit question is a unit of its own,
// held here with the menus' input.
class Menu {
public:
    // How one visit of the root menu ends.
    enum class Destino { Jogar, Encerrar };
    // The outcome of one pass of the root menu.
    enum class Andamento { Continua, Jogar, Encerrar };

    Menu() { Inicializar(); }
    ~Menu() { buffer = nullptr; }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void Inicializar() {
        fim = false;
        entrada.SoltaTodas();
    }

    void setbuffer(BITMAP* b) {
        buffer = b;
        confirmacao.setbuffer(b);
    }
    void setfundoraiz(BITMAP* b) { fundoraiz.setimg(b); }
    void setfundocreditos(BITMAP* b) { fundocreditos.setimg(b); }
    void setfundosair(BITMAP* b) { confirmacao.setfundo(b); }
    void setcursor(BITMAP* b) {
        cursor.setimg(b);
        confirmacao.setcursor(b);
    }
    void setjogo(Jogo* j) { jogo = j; }
    BITMAP* getbuffer() const { return buffer; }
    BITMAP* getfundoraiz() const { return fundoraiz.getimg(); }
    BITMAP* getfundocreditos() const { return fundocreditos.getimg(); }
    BITMAP* getfundosair() const { return confirmacao.getfundo(); }
    BITMAP* getcursor() const { return cursor.getimg(); }
    Jogo* getjogo() const { return jogo; }
    bool getfim() const { return fim; }
    ConfirmacaoSaida& getconfirmacao() { return confirmacao; }

    // Shows the mouse pointer, then root menu visits and play in turn until the user quits.
    void Iniciar();
    Destino Raiz();
    void Creditos();
    // The exit question.
    bool Sair() { return confirmacao.Perguntar(); }

    // The start of a root menu visit: the option its first pass begins with.
    int AbreRaiz();
    void AbreCreditos();
    // The end of the credits: the root menu again, after the pause.
    void FechaCreditos();
    // One pass of each screen, with the state its loop carries from pass to pass.
    Andamento PassoRaiz(int& opcao);
    bool PassoCreditos();  // true when the screen has ended

private:
    BITMAP* buffer = nullptr;
    // The two backgrounds, each drawn as draw_sprite would draw it (the pictures are not owned).
    Figura fundoraiz;
    Figura fundocreditos;
    CursorDoMenu cursor;
    Jogo* jogo = nullptr;
    bool fim;
    // The keys held back and the pointer's use, in the root menu and the credits.
    Entrada entrada;
    ConfirmacaoSaida confirmacao;
};

}  // namespace maraberto

#endif
