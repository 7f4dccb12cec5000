// Level one as the game wires it, for the unit tests and the benchmarks alike: the game object
// with its level, both players and the menu whose exit question the level asks, linked once with
// the calls the start-up makes. Every pass is the level's own step; nothing here copies a loop.
#ifndef MAR_ABERTO_TESTES_FASE_H
#define MAR_ABERTO_TESTES_FASE_H

#include <allegro.h>

#include <memory>
#include <vector>

#include "Principal.h"
#include "apoio.h"
#include "jogo/Constantes.h"
#include "jogo/Executor.h"
#include "jogo/Jogador.h"
#include "jogo/Jogo.h"
#include "jogo/Mapa1.h"
#include "jogo/Menu.h"

namespace apoio {

using namespace maraberto;

// Whether the two players' rectangles meet, edges included, as the collision test reads them.
inline bool Tocam(const Jogador& a, const Jogador& b) {
    return a.getx() <= b.getx() + b.getl() && b.getx() <= a.getx() + a.getl() &&
           a.gety() <= b.gety() + b.geth() && b.gety() <= a.gety() + a.geth();
}

// Both players' keys up.
inline void SoltaTeclasDeJogo() {
    for (int k : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_W, KEY_S, KEY_D, KEY_A}) key[k] = 0;
}

class Fase {
public:
    // The pictures of a level of the test's own; null where the test needs none.
    struct Imagens {
        BITMAP* mar = nullptr;
        BITMAP* barreira = nullptr;
        BITMAP* folha1 = nullptr;
        BITMAP* folha2 = nullptr;  // null: player two on player one's sheet
        BITMAP* fundoraiz = nullptr;
        BITMAP* fundocreditos = nullptr;
        BITMAP* fundosair = nullptr;
        BITMAP* cursor = nullptr;  // null: the cursor from player one's sheet
    };

    // The game's own objects, as a Principal's start-up left them.
    explicit Fase(Principal& p)
        : jogo(&p.getjogo()),
          menu(&p.getmenu()),
          j1(&p.getjogador1()),
          j2(&p.getjogador2()),
          executor(&p.getexecutor()),
          folha1(p.getjogador1().getimg()) {
        executor->setrelogio(&relogio);
    }

    // A level of its own over the given pictures, which it owns from now on, with a back buffer
    // of the given size (small ones make a pass cheap: every draw is clipped to it).
    // Its runner passes over plataforma (by default the tests' one, which compares every part).
    Fase(int largura, int altura, const Imagens& im, Plataforma& plataforma = SemTela())
        : proprio(std::make_unique<Proprio>(plataforma)) {
        jogo = &proprio->jogo;
        menu = &proprio->menu;
        j1 = &proprio->j1;
        j2 = &proprio->j2;
        executor = &proprio->executor;
        BITMAP* buffer = proprio->buffer = create_bitmap(largura, altura);
        clear_bitmap(buffer);
        folha1 = im.folha1;
        BITMAP* folha2 = im.folha2 ? im.folha2 : im.folha1;
        for (BITMAP* b :
             {im.folha1, im.folha2, im.fundoraiz, im.fundocreditos, im.fundosair, im.cursor})
            if (b) proprio->imagens.push_back(b);

        // The start-up's steps, in its order: the level, the players, the menu, the links.
        Mapa1& mapa = jogo->getmapa();
        mapa.setbuffer(buffer);
        mapa.Inicializar();
        mapa.getmar().setimg(im.mar);
        mapa.getbarreira().setimg(im.barreira);
        j1->setimg(im.folha1);
        j2->setimg(folha2);
        menu->setfundoraiz(im.fundoraiz);
        menu->setfundocreditos(im.fundocreditos);
        menu->setfundosair(im.fundosair);
        menu->setcursor(im.cursor ? im.cursor : im.folha1);
        Principal::Ligar({*menu, *jogo, *j1, *j2, *executor, &relogio, buffer});
    }
    ~Fase() {
        if (!proprio) return;
        for (BITMAP* b : proprio->imagens) destroy_bitmap(b);
        destroy_bitmap(proprio->buffer);
    }
    Fase(const Fase&) = delete;
    Fase& operator=(const Fase&) = delete;

    // The pictures of a level on a one-pixel back buffer, where millions of passes take seconds:
    // one-pixel layers, and player one's sheet (both players on it) just large enough to hold
    // every frame.
    static Imagens DeUmPixel() {
        Imagens im;
        im.mar = create_bitmap(1, 1);
        im.barreira = create_bitmap(1, 1);
        im.folha1 = create_bitmap(Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA);
        clear_to_color(im.folha1, makecol(200, 0, 0));
        return im;
    }

    // A player of the test's own in player one's place, on player one's sheet, at its start.
    void setjogador1(Jogador& j) {
        Prepara(j, folha1, Inicio::JOGADOR1);
        j1 = &j;
        jogo->setjogadores(j1, j2);
    }

    Jogo& getjogo() { return *jogo; }
    Mapa1& getmapa() { return jogo->getmapa(); }
    Menu& getmenu() { return *menu; }
    Jogador& getjogador1() { return *j1; }
    Jogador& getjogador2() { return *j2; }
    BITMAP* getbuffer() { return getmapa().getbuffer(); }
    Executor& getexecutor() { return *executor; }
    RelogioDeTeste& getrelogio() { return relogio; }

    // Play as the first Play of a run starts it: both players at their start, upright, on
    // screen 1.
    void Comeca() {
        j1->Posicionar(Inicio::JOGADOR1);
        j2->Posicionar(Inicio::JOGADOR2);
        j1->setdirecao(Quadros::VERTICAL);
        j2->setdirecao(Quadros::VERTICAL);
        PoeNaTela(1);
    }

    // Puts screen 1 or 2 in play (if it is not), the players kept where they stand.
    void PoeNaTela(int tela) {
        Mapa1& mapa = getmapa();
        if (mapa.gettela() == tela) return;
        const short x1 = j1->getx(), y1 = j1->gety(), x2 = j2->getx(), y2 = j2->gety();
        mapa.Entra(tela);
        j1->setx(x1);
        j1->sety(y1);
        j2->setx(x2);
        j2->sety(y2);
    }

    // One pass of play through the runner, with the passes of a screen it shows over play (the
    // exit question) until that one hands back; play as the test set it up when it is not
    // running.
    Desfecho Passo() {
        Desfecho d = Passa(*executor, getmapa());
        while (d == Desfecho::Fica && executor->gettopo() != &getmapa()) d = executor->Passar();
        return d;
    }

private:
    struct Proprio {
        explicit Proprio(Plataforma& p) : executor(p) {}
        Jogo jogo;
        Menu menu;
        Jogador j1{1};
        Jogador j2{2};
        Executor executor;
        BITMAP* buffer = nullptr;
        std::vector<BITMAP*> imagens;  // the sheets and the menu's pictures; the layers own theirs
    };

    void Prepara(Jogador& j, BITMAP* folha, const Partida& partida) {
        j.setimg(folha);
        j.setbuffer(getbuffer());
        j.Posicionar(partida);
    }

    std::unique_ptr<Proprio> proprio;
    Jogo* jogo = nullptr;
    Menu* menu = nullptr;
    Jogador* j1 = nullptr;
    Jogador* j2 = nullptr;
    Executor* executor = nullptr;
    RelogioDeTeste relogio;
    BITMAP* folha1 = nullptr;
};

}  // namespace apoio

#endif
