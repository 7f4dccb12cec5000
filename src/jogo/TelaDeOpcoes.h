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
// does (Fica: its screen's own action, which returns into the pass).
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
    Abertura abertura;
};

// A screen that is a picture and a cursor over a list of options: the root menu and the exit
// question. Every option's action is written once, for Enter and for the click alike.
class TelaDeOpcoes : public TelaDoJogo {
public:
    explicit TelaDeOpcoes(const Cardapio& c) : cardapio(c), opcao(c.inicial) {}

    void setbuffer(BITMAP* b) { buffer = b; }
    void setfundo(BITMAP* b) { fundo.setimg(b); }  // not owned
    void setcursor(BITMAP* b) { cursor.setimg(b); }
    void setopcao(int o) { opcao = o; }
    BITMAP* getbuffer() const { return buffer; }
    BITMAP* getfundo() const { return fundo.getimg(); }
    BITMAP* getcursor() const { return cursor.getimg(); }
    int getopcao() const { return opcao; }

    Abertura getabertura() const override { return cardapio.abertura; }
    void Abre() override { opcao = cardapio.inicial; }
    // The picture and the cursor at the option selected when the pass began; then, in this
    // order, Enter, Esc, the arrows with their pause, and the pointer's zones.
    Desfecho Passo(Executor& e) override;
    bool getcobretudo() const override { return fundo.Cobre(buffer, 0, 0); }

protected:
    // What choosing an option does: its desfecho ends the screen; a screen may act on it first
    // (and return Fica to go on with the pass).
    virtual Desfecho Agir(Desfecho d, Executor&) { return d; }

private:
    const Opcao& Linha(int o) const { return cardapio.opcoes[o - 1]; }
    int Vizinha(int passo) const;

    Cardapio cardapio;
    int opcao;          // 1 to cardapio.quantas
    int desenhada = 0;  // the option whose picture the buffer was last given
    BITMAP* buffer = nullptr;
    Figura fundo;
    CursorDoMenu cursor;
};

}  // namespace maraberto

#endif
