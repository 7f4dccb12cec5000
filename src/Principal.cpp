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

Principal::Principal() : jogador2(2) {
    Executar();
}

Principal::~Principal() {
    gerenciador.deinit();
}

void Principal::Executar() {
    Inicializar();
    menu.Iniciar();
}

void Principal::Inicializar() {
    gerenciador.init();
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

    Ligar();
}

void Principal::Ligar() {
    jogador1.setbuffer(jogo.getbuffer());
    jogador1.Posicionar(Inicio::JOGADOR1);
    jogador2.setbuffer(jogo.getbuffer());
    jogador2.Posicionar(Inicio::JOGADOR2);
    menu.setbuffer(jogo.getbuffer());
    executor.setbuffer(jogo.getbuffer());
    executor.setrelogio(&relogio);

    menu.setjogo(&jogo);
    menu.setexecutor(&executor);
    jogo.setjogadores(&jogador1, &jogador2);
    jogo.setmenu(&menu);
    jogo.setexecutor(&executor);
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
    jogo.Inicializar();
    for (const FichaImagem& f : Catalogo::FICHAS) imagens[f.peca] = arquivos[f.peca].Decodificar();
    cursor = Copia(imagens[Catalogo::CURSOR].get());
    const std::string falha = ConfereCarga();
    if (falha.empty()) EntregarImagens();
    return falha;
}

// The files were sound a moment ago; a load can still fail (memory, a file replaced).
std::string Principal::ConfereCarga() {
    if (jogo.getbuffer() == nullptr) return SEM_MEMORIA;
    for (const FichaImagem& f : Catalogo::FICHAS)
        if (!imagens[f.peca]) return NaoDecodificou(f);
    if (!cursor) return NaoDecodificou(Catalogo::FICHAS[Catalogo::CURSOR]);
    return "";
}

void Principal::EntregarImagens() {
    Mapa1& mapa = jogo.getmapa();
    mapa.getmar().setimg(std::move(imagens[Catalogo::MAR]));
    mapa.getbarreira().setimg(std::move(imagens[Catalogo::BARREIRA]));
    jogador1.setimg(imagens[Catalogo::JOGADOR1].get());
    jogador2.setimg(imagens[Catalogo::JOGADOR2].get());
    menu.setfundoraiz(imagens[Catalogo::MENU_RAIZ].get());
    menu.setfundocreditos(imagens[Catalogo::MENU_CREDITOS].get());
    menu.setfundosair(imagens[Catalogo::MENU_SAIR].get());
    menu.setcursor(cursor.get());  // its own copy, not player one's
}

void Principal::Abandonar(const std::string& mensagem) {
    // What was loaded goes first, so that the message has memory to be shown with; nothing has
    // been lent yet.
    for (Imagem& i : imagens) i.reset();
    cursor.reset();
    jogo.Liberar();
    Aviso::Mostrar(mensagem.c_str());
    exit(Saida::FALHA_INICIO);
}

}  // namespace maraberto
