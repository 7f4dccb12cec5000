#ifndef MAR_ABERTO_TELADEOPCOES_H
#define MAR_ABERTO_TELADEOPCOES_H

#include "imagens/Figura.h"
#include "jogo/Atalhos.h"
#include "jogo/Constantes.h"
#include "jogo/CursorDoMenu.h"
#include "jogo/TelaDoJogo.h"

struct BITMAP;

namespace maraberto {

// One option of a menu: where the cursor stands on it, the pointer's zone, and what choosing it
// does (its screen may act on it first: Creditos shows the credits over the root menu).
struct Opcao {
    Ponto cursor;
    Zona zona;
    Desfecho desfecho;
};

// A menu as data: its options in order (the first is option 1), the one it opens on, the keys
// that move the choice (wrapping round), whether Esc leaves it, and how it begins.
struct Cardapio {
    const Opcao* opcoes;
    int quantas;
    int inicial;
    Acao anterior, proxima;
    bool voltarEncerra;
    Modo modo;
};

// A screen that is a picture and a cursor over a list of options: the root menu and the exit
// question. Every option's action is written once, for Enter and for the click alike.
class TelaDeOpcoes : public TelaDoJogo {
public:
    explicit TelaDeOpcoes(const Cardapio& c)
        : TelaDoJogo(c.modo), cardapio(c), opcao(c.inicial), antes(c.inicial) {}

    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundo(BITMAP* b) { fundo.setimg(b); }  // not owned
    void setcursor(BITMAP* b) { cursor.setimg(b); }
    void setopcao(int o) { opcao = o; }
    BITMAP* getbuffer() const { return buffer; }
    BITMAP* getfundo() const { return fundo.getimg(); }
    BITMAP* getcursor() const { return cursor.getimg(); }
    int getopcao() const { return opcao; }

    void Abre() override { opcao = antes = cardapio.inicial; }
    // In this order: Enter, Esc, the arrows with their pause, and the pointer's zones.
    Resultado Regras(Executor& e) override;
    // The picture and the cursor at the option selected.
    void Desenha(Quando q, Mudancas& mudou) override;
    // The steps after the one that showed another screen over the menu.
    Resultado Retoma(Executor& e, Desfecho) override { return Segue(e, retomada); }

protected:
    // What choosing an option does: its desfecho ends the screen; a screen may act on it first.
    virtual Resultado Agir(Desfecho d) {
        Resultado r;
        r.desfecho = d;
        return r;
    }

private:
    // The rules, one step after another: Enter, Esc, the arrows, then each option's zone.
    enum Etapa { CONFIRMAR, VOLTAR, SETAS, ZONAS };

    const Opcao& Linha(int o) const { return cardapio.opcoes[o - 1]; }
    Retangulo AreaDoCursor(int o) const;
    int Vizinha(int passo) const;
    // The steps from etapa on, until one ends the screen or shows another over it.
    Resultado Segue(Executor& e, int etapa);
    Resultado Cumpre(Executor& e, int etapa);

    Cardapio cardapio;
    int opcao;          // 1 to cardapio.quantas
    int antes;          // the option as the step began
    int desenhada = 0;  // the option its last picture was drawn with
    int retomada = 0;   // the step the rules go on from once a screen over the menu ends
    BITMAP* buffer = nullptr;
    Figura fundo;
    CursorDoMenu cursor;
};

}  // namespace maraberto

#endif
