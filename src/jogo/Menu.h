#ifndef MAR_ABERTO_MENU_H
#define MAR_ABERTO_MENU_H

#include "jogo/ConfirmacaoSaida.h"
#include "jogo/TelaCreditos.h"
#include "jogo/TelaDeOpcoes.h"

struct BITMAP;

namespace maraberto {
class Executor;
class Jogo;

// The root menu (play, credits, exit), the credits screen and the quit flag; the exit question is
// a screen of its own, held here with the menus' pictures.
class Menu : public TelaDeOpcoes {
public:
    // How one visit of the root menu ends.
    enum class Destino { Jogar, Encerrar };
    enum Opcoes { JOGAR = 1, CREDITOS = 2, ENCERRAR = 3 };

    Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void Inicializar() { fim = false; }

    void setbuffer(BITMAP* b);
    void setfundoraiz(BITMAP* b) { setfundo(b); }
    void setfundocreditos(BITMAP* b) { creditos.setfundo(b); }
    void setfundosair(BITMAP* b) { confirmacao.setfundo(b); }
    void setcursor(BITMAP* b);
    void setjogo(Jogo* j) { jogo = j; }
    void setexecutor(Executor* e) { executor = e; }
    BITMAP* getfundoraiz() const { return getfundo(); }
    BITMAP* getfundocreditos() const { return creditos.getfundo(); }
    BITMAP* getfundosair() const { return confirmacao.getfundo(); }
    Jogo* getjogo() const { return jogo; }
    bool getfim() const { return fim; }
    ConfirmacaoSaida& getconfirmacao() { return confirmacao; }
    TelaCreditos& getcreditos() { return creditos; }

    // Shows the mouse pointer, then root menu visits and play in turn until the user quits.
    void Iniciar();
    // One visit of the root menu, from its start; the credits are shown over it.
    Destino Raiz();

protected:
    Resultado Agir(Desfecho d) override;

private:
    TelaCreditos creditos;
    ConfirmacaoSaida confirmacao;
    Jogo* jogo = nullptr;
    Executor* executor = nullptr;
    bool fim = false;
};

}  // namespace maraberto

#endif
