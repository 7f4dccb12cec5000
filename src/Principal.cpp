#include "Principal.h"

#include <allegro.h>
#include <cstdlib>
#include <string>

#include "Constantes.h"
#include "VerificadorImagem.h"

// A picture that would crash the library or leave a frame outside its sheet stops the run
// before anything is loaded.
void Principal::ConfereImagens() {
    struct Exigencia {
        const char* caminho;
        int largura, altura;
    };
    const Exigencia exigencias[] = {
        {Arquivo::MAR, 0, 0},
        {Arquivo::BARREIRA, 0, 0},
        {Arquivo::JOGADOR1, Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA},
        {Arquivo::JOGADOR2, Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA},
        {Arquivo::MENU_RAIZ, 0, 0},
        {Arquivo::MENU_CREDITOS, 0, 0},
        {Arquivo::MENU_SAIR, 0, 0},
    };
    for (const Exigencia& e : exigencias) {
        const std::string falha =
            VerificadorImagem::VerificarArquivo(e.caminho, e.largura, e.altura);
        if (!falha.empty()) Abandonar(VerificadorImagem::Mensagem(e.caminho, falha).c_str());
    }
}

Principal::Principal() : jogador2(2) {
    Executar();
}

Principal::~Principal() {
    gerenciador.deinit();
    LiberarImagens();
}

void Principal::Executar() {
    Inicializar();
    menu.Iniciar();
}

void Principal::Inicializar() {
    gerenciador.init();
    Montar();
}

void Principal::Montar() {
    ConfereImagens();
    jogo.Inicializar();

    jogador1.setimg(load_bitmap(Arquivo::JOGADOR1, nullptr));
    jogador1.setbuffer(jogo.getbuffer());
    jogador1.Posicionar(Inicio::JOGADOR1);

    jogador2.setimg(load_bitmap(Arquivo::JOGADOR2, nullptr));
    jogador2.setbuffer(jogo.getbuffer());
    jogador2.Posicionar(Inicio::JOGADOR2);

    menu.setbuffer(jogo.getbuffer());
    menu.setfundoraiz(load_bitmap(Arquivo::MENU_RAIZ, nullptr));
    menu.setfundocreditos(load_bitmap(Arquivo::MENU_CREDITOS, nullptr));
    menu.setfundosair(load_bitmap(Arquivo::MENU_SAIR, nullptr));
    menu.setcursor(load_bitmap(Arquivo::JOGADOR1, nullptr));  // its own copy, not player one's

    menu.setjogo(&jogo);
    jogo.setjogadores(&jogador1, &jogador2);
    jogo.setmenu(&menu);

    ConfereCarga();
}

void Principal::ConfereCarga() {
    // The files were sound a moment ago; a load can still fail (memory, a file replaced).
    struct Carga {
        const char* caminho;
        BITMAP* imagem;
    };
    const Carga cargas[] = {
        {Arquivo::MAR, jogo.getmapa().getmar().getimg()},
        {Arquivo::BARREIRA, jogo.getmapa().getbarreira().getimg()},
        {Arquivo::JOGADOR1, jogador1.getimg()},
        {Arquivo::JOGADOR2, jogador2.getimg()},
        {Arquivo::MENU_RAIZ, menu.getfundoraiz()},
        {Arquivo::MENU_CREDITOS, menu.getfundocreditos()},
        {Arquivo::MENU_SAIR, menu.getfundosair()},
        {Arquivo::JOGADOR1, menu.getcursor()},
    };
    if (jogo.getbuffer() == nullptr)
        Abandonar("Mar Aberto could not create its 800 x 600 picture.\n");
    for (const Carga& c : cargas)
        if (c.imagem == nullptr)
            Abandonar(
                VerificadorImagem::Mensagem(c.caminho, "the library could not load it").c_str());
}

void Principal::Abandonar(const char* mensagem) {
    allegro_message("%s", mensagem);
    LiberarImagens();
    jogo.Liberar();
    exit(-1);
}

void Principal::LiberarImagens() {
    // The sheets, the cursor and the menu pictures; the level's own two go with the level.
    BITMAP* imagens[] = {jogador1.getimg(),       jogador2.getimg(),   menu.getfundoraiz(),
                         menu.getfundocreditos(), menu.getfundosair(), menu.getcursor()};
    for (BITMAP* b : imagens)
        if (b) destroy_bitmap(b);
    jogador1.setimg(nullptr);
    jogador2.setimg(nullptr);
    menu.setfundoraiz(nullptr);
    menu.setfundocreditos(nullptr);
    menu.setfundosair(nullptr);
    menu.setcursor(nullptr);
}
