#include "Principal.h"

#include <allegro.h>

#include <cstdlib>
#include <new>
#include <utility>

#include "imagens/ArquivoImagem.h"
#include "imagens/ConsertoImagem.h"
#include "jogo/Constantes.h"
#include "plataforma/Aviso.h"
#include "plataforma/CodigosSaida.h"

namespace maraberto {

namespace {

constexpr const char* SEM_MEMORIA =
    "Mar Aberto cannot start: there is not enough memory for its pictures. Close other "
    "programs and start the game again.\n";

std::string NaoDecodificou(const FichaImagem& f) {
    return ConsertoImagem::Mensagem(
        Catalogo::Caminho(f),
        ConsertoImagem::Com("the library could not decode it, most likely for want of memory",
                            ConsertoImagem::Reiniciar()));
}

}  // namespace

Principal::Principal(const Opcoes& o)
    : plataforma(o.plataforma), executor(plataforma), jogador2(2) {
    if (o.jogar) Executar();
}

Principal::~Principal() {
    plataforma.deinit();
}

void Principal::Executar() {
    Inicializar();
    menu.Iniciar();
}

// The library, the window and the input are up once the platform is built.
void Principal::Inicializar() {
    Montar();
    relogio.Ativar();
}

void Principal::Montar() {
    std::string falha;
    try {
        falha = CarregarImagens();
    } catch (const std::bad_alloc&) {
        falha = SEM_MEMORIA;
    }
    if (!falha.empty()) Abandonar(falha);
    // Where it can be, the buffer is the window's picture: a pass composes what the window shows.
    plataforma.Sobrepor(jogo.getbuffer());

    Ligar({menu, jogo, jogador1, jogador2, executor, &relogio, jogo.getbuffer()});
}

void Principal::Ligar(const Elenco& e) {
    e.jogador1.setbuffer(e.buffer);
    e.jogador1.Posicionar(Inicio::JOGADOR1);
    e.jogador2.setbuffer(e.buffer);
    e.jogador2.Posicionar(Inicio::JOGADOR2);
    e.menu.setbuffer(e.buffer);
    e.executor.setbuffer(e.buffer);
    e.executor.setrelogio(e.relogio);

    e.menu.setjogo(&e.jogo);
    e.menu.setexecutor(&e.executor);
    e.jogo.setjogadores(&e.jogador1, &e.jogador2);
    e.jogo.setconfirmacao(&e.menu.getconfirmacao());
    e.jogo.setexecutor(&e.executor);
}

// Every file is read and checked before anything is decoded: a picture that would crash the
// library, leave a frame outside its sheet or cost too much stops the run first. The library
// then decodes the very bytes that were checked; no file is opened twice.
std::string Principal::CarregarImagens() {
    ArquivoImagem arquivos[Catalogo::ARQUIVOS];
    for (const FichaImagem& f : Catalogo::FICHAS) {
        const std::string caminho = Catalogo::Caminho(f);
        const std::string falha = arquivos[f.peca].Ler(caminho.c_str(), f.uso);
        if (!falha.empty()) return ConsertoImagem::Mensagem(caminho, falha);
    }
    // Each picture goes to what draws it as soon as it is decoded, in the catalogue's order: a
    // layer's run-length copy is made before the next picture takes memory, so a start-up short
    // of memory stops at a picture, with its message, rather than later in the window system.
    jogo.Inicializar();
    if (jogo.getbuffer() == nullptr) return SEM_MEMORIA;
    for (const FichaImagem& f : Catalogo::FICHAS) {
        imagens[f.peca] = arquivos[f.peca].Decodificar();
        if (!imagens[f.peca]) return NaoDecodificou(f);
        Entregar(f.peca);
    }
    cursor = Copia(imagens[Catalogo::CURSOR].get());
    if (!cursor) return NaoDecodificou(Catalogo::FICHAS[Catalogo::CURSOR]);
    menu.setcursor(cursor.get());  // its own copy, not player one's
    return "";
}

void Principal::Entregar(int peca) {
    Mapa1& mapa = jogo.getmapa();
    Imagem& im = imagens[peca];
    switch (peca) {
        case Catalogo::MAR:
            mapa.getmar().setimg(std::move(im));  // the level's layers hold theirs
            break;
        case Catalogo::BARREIRA:
            mapa.getbarreira().setimg(std::move(im));
            break;
        case Catalogo::JOGADOR1:
            jogador1.setimg(im.get());
            break;
        case Catalogo::JOGADOR2:
            jogador2.setimg(im.get());
            break;
        case Catalogo::MENU_RAIZ:
            menu.setfundoraiz(im.get());
            break;
        case Catalogo::MENU_CREDITOS:
            menu.setfundocreditos(im.get());
            break;
        case Catalogo::MENU_SAIR:
            menu.setfundosair(im.get());
            break;
    }
}

void Principal::Abandonar(const std::string& mensagem) {
    // What was loaded goes first, so that the message has memory to be shown with; what was lent
    // is never drawn again, as the run ends here.
    for (Imagem& i : imagens) i.reset();
    cursor.reset();
    // The back buffer may be drawn in the window's picture: its own rows again before it goes.
    plataforma.Separar(jogo.getbuffer());
    jogo.Liberar();
    Aviso::Mostrar(mensagem.c_str());
    // exit() runs no destructor: the shut-down is asked for here.
    plataforma.Desligar();
    exit(Saida::FALHA_INICIO);
}

}  // namespace maraberto
