#include "Principal.h"

#include <allegro.h>

#include <cstdlib>
#include <new>
#include <string>

#include "imagens/ArquivoImagem.h"
#include "jogo/Constantes.h"
#include "plataforma/Aviso.h"
#include "plataforma/CodigosSaida.h"
#include "imagens/VerificadorImagem.h"

namespace maraberto {

namespace {

// What each picture is for, which sets its budget and, for the sheets, the least size it needs.
const UsoImagem MAR{"the sea", Tela::LARGURA, Mar::ALTURA_MOSTRADA, false};
const UsoImagem BARREIRA{"the barrier", Tela::LARGURA, Tela::ALTURA, false};
const UsoImagem FUNDO{"a menu background", Tela::LARGURA, Tela::ALTURA, false};
const UsoImagem FOLHA{"a sprite sheet", Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA,
                      true};

struct Imagem {
    const char* caminho;
    const UsoImagem& uso;
};
// In the order they are loaded; the cursor is a copy of player one's sheet.
enum { I_MAR, I_BARREIRA, I_JOGADOR1, I_JOGADOR2, I_RAIZ, I_CREDITOS, I_SAIR };
static_assert(I_SAIR + 1 == Principal::IMAGENS, "one file for each picture");
const Imagem IMAGENS_DO_JOGO[Principal::IMAGENS] = {
    {Arquivo::MAR, MAR},         {Arquivo::BARREIRA, BARREIRA}, {Arquivo::JOGADOR1, FOLHA},
    {Arquivo::JOGADOR2, FOLHA},  {Arquivo::MENU_RAIZ, FUNDO},   {Arquivo::MENU_CREDITOS, FUNDO},
    {Arquivo::MENU_SAIR, FUNDO},
};

constexpr const char* SEM_MEMORIA =
    "Mar Aberto cannot start: there is not enough memory for its pictures. Close other "
    "programs and start the game again.\n";

BITMAP* Copia(BITMAP* b) {
    if (b == nullptr) return nullptr;
    BITMAP* copia = create_bitmap_ex(bitmap_color_depth(b), b->w, b->h);
    if (copia) blit(b, copia, 0, 0, 0, 0, b->w, b->h);
    return copia;
}

}  // namespace

// Every file is read and checked before anything is loaded: a picture that would crash the
// library, leave a frame outside its sheet or cost too much stops the run first.
void Principal::LerImagens(ArquivoImagem (&arquivos)[IMAGENS]) {
    for (int i = 0; i < IMAGENS; ++i) {
        const Imagem& im = IMAGENS_DO_JOGO[i];
        const std::string falha = arquivos[i].Ler(im.caminho, im.uso);
        if (!falha.empty()) Abandonar(VerificadorImagem::Mensagem(im.caminho, falha).c_str());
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
    try {
        // The library decodes the very bytes that were checked; no file is opened twice.
        ArquivoImagem arquivos[IMAGENS];
        LerImagens(arquivos);
        jogo.Inicializar();
        jogo.getmapa().Carregar(arquivos[I_MAR], arquivos[I_BARREIRA]);

        jogador1.setimg(arquivos[I_JOGADOR1].Decodificar());
        jogador1.setbuffer(jogo.getbuffer());
        jogador1.Posicionar(Inicio::JOGADOR1);

        jogador2.setimg(arquivos[I_JOGADOR2].Decodificar());
        jogador2.setbuffer(jogo.getbuffer());
        jogador2.Posicionar(Inicio::JOGADOR2);

        menu.setbuffer(jogo.getbuffer());
        menu.setfundoraiz(arquivos[I_RAIZ].Decodificar());
        menu.setfundocreditos(arquivos[I_CREDITOS].Decodificar());
        menu.setfundosair(arquivos[I_SAIR].Decodificar());
        menu.setcursor(Copia(jogador1.getimg()));  // its own copy, not player one's

        menu.setjogo(&jogo);
        jogo.setjogadores(&jogador1, &jogador2);
        jogo.setmenu(&menu);

        ConfereCarga();
    } catch (const std::bad_alloc&) {
        Abandonar(SEM_MEMORIA);
    }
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
    if (jogo.getbuffer() == nullptr) Abandonar(SEM_MEMORIA);
    for (const Carga& c : cargas)
        if (c.imagem == nullptr)
            Abandonar(VerificadorImagem::Mensagem(
                          c.caminho,
                          "the library could not decode it, most likely for want of memory: "
                          "close other programs and start the game again")
                          .c_str());
}

void Principal::Abandonar(const char* mensagem) {
    // What was loaded goes first, so that the message has memory to be shown with.
    LiberarImagens();
    jogo.Liberar();
    Aviso::Mostrar(mensagem);
    exit(Saida::FALHA_INICIO);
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

}  // namespace maraberto
