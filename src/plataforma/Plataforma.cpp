#include "plataforma/Plataforma.h"

#include <allegro.h>
#include <cstdlib>
#include <string>

#include "plataforma/Apresentacao.h"
#include "plataforma/Aviso.h"
#include "plataforma/CausaSemTela.h"
#include "plataforma/CodigosSaida.h"
#include "plataforma/Cortina.h"
#include "plataforma/Desligamento.h"
#include "plataforma/EsperaJanela.h"
#include "plataforma/EventosJanela.h"
#include "plataforma/EventosX.h"
#include "plataforma/IdentidadeJanela.h"
#include "plataforma/JanelaAmpliada.h"
#include "plataforma/MapaTeclado.h"
#include "plataforma/QuadroCompartilhado.h"
#include "plataforma/SinalDeVida.h"
#include "plataforma/TelaCheia.h"
#include "plataforma/Visibilidade.h"

namespace maraberto {

Plataforma* Plataforma::dona = nullptr;

// The parts that keep state, in the order the start-up prepares them. The others are the
// library's own state (_xwin, key[], the screen) seen through functions.
struct Plataforma::Partes {
    explicit Partes(bool tela)
        : ampliada(quadro, tela),
          visibilidade(cortina),
          eventosJanela(ampliada),
          telaCheia(ampliada, cortina, tela),
          eventosX(quadro),
          apresentacao(quadro, ampliada, tela),
          manetes(tela) {}
    Desligamento desligamento;
    EsperaJanela espera;
    QuadroCompartilhado quadro;
    MapaTeclado mapaTeclado;
    Cortina cortina;
    JanelaAmpliada ampliada;
    Visibilidade visibilidade;
    SinalDeVida sinalDeVida;
    EventosJanela eventosJanela;
    TelaCheia telaCheia;
    Toques toques;
    EventosX eventosX;
    Apresentacao apresentacao;
    Manetes manetes;
};

Desligamento& Plataforma::getdesligamento() {
    return partes->desligamento;
}
EsperaJanela& Plataforma::getespera() {
    return partes->espera;
}
Visibilidade& Plataforma::getvisibilidade() {
    return partes->visibilidade;
}
SinalDeVida& Plataforma::getsinaldevida() {
    return partes->sinalDeVida;
}
EventosJanela& Plataforma::geteventosjanela() {
    return partes->eventosJanela;
}
MapaTeclado& Plataforma::getmapateclado() {
    return partes->mapaTeclado;
}
Toques& Plataforma::gettoques() {
    return partes->toques;
}
Manetes& Plataforma::getmanetes() {
    return partes->manetes;
}
QuadroCompartilhado& Plataforma::getquadro() {
    return partes->quadro;
}
JanelaAmpliada& Plataforma::getjanelaampliada() {
    return partes->ampliada;
}
TelaCheia& Plataforma::gettelacheia() {
    return partes->telaCheia;
}
Apresentacao& Plataforma::getapresentacao() {
    return partes->apresentacao;
}

int Plataforma::ProfundidadeDe(int desktop) {
    return desktop == 0 ? Tela::PROFUNDIDADE_PADRAO : desktop;
}

void Plataforma::AjustaConversao() {
    // Without KEEP_TRANS an 8-bit window turns pink into the palette's own magenta, not index 0,
    // and nothing of a picture is transparent. At the other depths pink stays pink anyway, and
    // KEEP_TRANS would turn index 0 of an 8-bit file into pink: its colour would be lost.
    const bool paleta = get_color_depth() == 8;
    set_color_conversion(COLORCONV_TOTAL | (paleta ? COLORCONV_KEEP_TRANS : 0));
}

Plataforma::Plataforma(const Opcoes& o)
    : tela(o.janela), exclusiva(o.exclusiva), partes(std::make_unique<Partes>(o.janela)) {
    if (tela) Iniciar(o);
}

Plataforma::~Plataforma() {
    Desligar();
    if (dona == this) dona = nullptr;
}

void Plataforma::Iniciar(const Opcoes& o) {
    partes->telaCheia.setpedida(o.telaCheia);
    partes->ampliada.setpedida(o.escala);
    // One game, one window: the hooks below come back to this platform.
    dona = this;
    Partes& p = *partes;
    p.desligamento.Preparar();
    IdentidadeJanela::Preparar();
    // allegro_init registers the library's own shut-down with atexit (the macro hands atexit to
    // install_allegro): it runs at any exit() from here on. Desligar shuts the library down
    // itself first, and that registration then finds nothing left to do; it acts alone only for
    // a start-up that ends by exit() before the window is the game's.
    //
    // The library fails with no word of its own when it cannot open the display, and runs with
    // no window at all on another system driver chosen by its configuration.
    if (allegro_init() != 0 || !CausaSemTela::NoX()) {
        // Asking the desktop's depth now would crash the library.
        const std::string mensagem = CausaSemTela::Mensagem(CausaSemTela::Apurar());
        p.desligamento.Assumir();
        Aviso::Mostrar(mensagem.c_str());
        exit(Saida::FALHA_INICIO);
    }
    ligada = true;
    IdentidadeJanela::Marcar();
    set_color_depth(ProfundidadeDe(desktop_color_depth()));
    p.quadro.VigiarAnexo();
    p.espera.Comecar();
    const bool janela =
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, Tela::LARGURA, Tela::ALTURA, 0, 0) == 0;
    const bool mostrada = p.espera.Terminar();
    p.quadro.FimDoAnexo();
    p.desligamento.Assumir();
    if (!janela) {
        Aviso::Mostrar(allegro_error);
        exit(Saida::FALHA_INICIO);
    }
    if (!mostrada) {
        Aviso::Escrever(EsperaJanela::Mensagem().c_str());
        exit(Saida::FALHA_INICIO);
    }
    AjustaConversao();
    install_timer();          // for the pointer; the pace and the pauses are the game's own clock
    p.mapaTeclado.Aplicar();  // read by install_keyboard
    // The library's Ctrl+Alt+End ends the game at once, from keys beside player one's arrows:
    // the game is left through its menus.
    three_finger_flag = FALSE;
    install_keyboard();
    install_mouse();
    p.quadro.Preparar();  // before the scale takes the puts over
    p.visibilidade.Preparar();
    p.sinalDeVida.Preparar();
    // Watched before it is laid out, so that no size the desktop gives it meanwhile is missed.
    p.eventosJanela.Abrir();
    p.ampliada.Ampliar();
    p.telaCheia.Preparar();
    p.toques.Preparar();
    p.eventosX.Assumir();  // the window's input from now on read by the game's own passes
}

void Plataforma::deinit() {
    clear_keybuf();
}

void Plataforma::Desligar() {
    if (!ligada) return;
    ligada = false;
    // The pads' watch reads the library's joystick driver, which the shut-down removes; the
    // library's input thread must run again for the shut-down to end it.
    partes->manetes.Parar();
    partes->eventosX.Devolver();
    allegro_exit();
}

void Plataforma::LerPendentes() {
    if (!tela) return;
    partes->eventosX.LerPendentes();
    partes->sinalDeVida.Responder();
    // What the desktop did to the window, and the fullscreen its keys asked for.
    partes->telaCheia.Acompanhar(partes->eventosJanela.Atender());
    partes->telaCheia.Atender();
    partes->eventosX.Enviar();
}

void Plataforma::Vigiar() {
    if (tela) partes->mapaTeclado.Vigiar();
    partes->manetes.Vigiar();
}

bool Plataforma::Sossegado() {
    if (!tela) return true;
    // The window's events noted and not yet acted on, a layout switch not yet followed and the
    // pads' watch as well as the library's connection; a fullscreen toggle waiting for the window
    // manager is looked at again at the next tick.
    return partes->eventosX.Sossegado() && partes->eventosJanela.Sossegado() &&
           partes->mapaTeclado.Sossegado() && partes->manetes.Sossegado() &&
           !partes->telaCheia.getesperando();
}

int Plataforma::Despertadores(int (&fds)[MAXIMO_DESPERTADORES]) {
    int n = 0;
    if (!tela) return n;
    for (int fd : {partes->eventosX.getdescritor(), partes->manetes.getdescritor()})
        if (fd >= 0) fds[n++] = fd;
    return n;
}

bool Plataforma::HaQuemVeja() {
    return partes->visibilidade.HaQuemVeja();
}

bool Plataforma::Apresentar(BITMAP* buffer, const Mudancas& sujas) {
    const bool visivel = HaQuemVeja();
    return exclusiva ? partes->apresentacao.Apresentar(buffer, sujas, visivel)
                     : partes->apresentacao.Apresentar(buffer, visivel);
}

void Plataforma::AntesDeEscrever(const BITMAP* buffer) {
    partes->apresentacao.AntesDeEscrever(buffer);
}

void Plataforma::Separar(BITMAP* buffer) {
    partes->apresentacao.Separar(buffer);
}

bool Plataforma::Sobrepor(BITMAP* buffer) {
    return exclusiva && partes->apresentacao.Sobrepor(buffer);
}

void Plataforma::MostrarPonteiro() {
    enable_hardware_cursor();
    show_mouse(screen);
    // show_mouse's own timer (100 wake-ups a second) moves a pointer the desktop draws anyway.
    // The library's timer, and its thread, then go.
    if (gfx_capabilities & GFX_HW_CURSOR) {
        remove_timer();
        return;
    }
    // A pointer the library draws lies in the window's picture, which the game must then not
    // compose in: the back buffer gets rows of its own again, and the pointer is drawn anew.
    show_mouse(nullptr);
    partes->apresentacao.Separar();
    show_mouse(screen);
}

Toques::Marcas Plataforma::TomarToques() {
    return partes->toques.Tomar();
}

bool Plataforma::Tomada(int tecla) {
    return partes->telaCheia.Tomada(tecla);
}

bool Plataforma::TomarManetes() {
    return partes->manetes.Tomar();
}

void Plataforma::EsquecerToquesDasManetes() {
    partes->manetes.EsquecerToques();
}

bool Plataforma::Segura(int manete, Manetes::Controle c) {
    return partes->manetes.Segura(manete, c);
}

void Plataforma::ProcurarManetes() {
    partes->manetes.Procurar();
}

}  // namespace maraberto
