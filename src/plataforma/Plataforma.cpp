#include "plataforma/Plataforma.h"

#include <allegro.h>
#include <cstdlib>
#include <string>

#include "plataforma/Apresentacao.h"
#include "plataforma/Aviso.h"
#include "plataforma/CausaSemTela.h"
#include "plataforma/CodigosSaida.h"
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

Plataforma::Plataforma(const Opcoes& o) : tela(o.janela), exclusiva(o.exclusiva) {
    if (tela) Iniciar(o);
}

Plataforma::~Plataforma() {
    Desligar();
}

void Plataforma::Iniciar(const Opcoes& o) {
    TelaCheia::setpedida(o.telaCheia);
    JanelaAmpliada::setpedida(o.escala);
    Desligamento::Preparar();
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
        Desligamento::Assumir();
        Aviso::Mostrar(mensagem.c_str());
        exit(Saida::FALHA_INICIO);
    }
    ligada = true;
    IdentidadeJanela::Marcar();
    set_color_depth(ProfundidadeDe(desktop_color_depth()));
    QuadroCompartilhado::VigiarAnexo();
    EsperaJanela::Comecar();
    const bool janela =
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, Tela::LARGURA, Tela::ALTURA, 0, 0) == 0;
    const bool mostrada = EsperaJanela::Terminar();
    QuadroCompartilhado::FimDoAnexo();
    Desligamento::Assumir();
    if (!janela) {
        Aviso::Mostrar(allegro_error);
        exit(Saida::FALHA_INICIO);
    }
    if (!mostrada) {
        Aviso::Escrever(EsperaJanela::Mensagem().c_str());
        exit(Saida::FALHA_INICIO);
    }
    AjustaConversao();
    install_timer();         // for the pointer; the pace and the pauses are the game's own clock
    MapaTeclado::Aplicar();  // read by install_keyboard
    // The library's Ctrl+Alt+End ends the game at once, from keys beside player one's arrows:
    // the game is left through its menus.
    three_finger_flag = FALSE;
    install_keyboard();
    install_mouse();
    QuadroCompartilhado::Preparar();  // before the scale takes the puts over
    Visibilidade::Preparar();
    SinalDeVida::Preparar();
    // Watched before it is laid out, so that no size the desktop gives it meanwhile is missed.
    EventosJanela::Abrir();
    JanelaAmpliada::Ampliar();
    TelaCheia::Preparar();
    Toques::Preparar();
    EventosX::Assumir();  // the window's input from now on read by the game's own passes
}

void Plataforma::deinit() {
    clear_keybuf();
}

void Plataforma::Desligar() {
    if (!ligada) return;
    ligada = false;
    // The pads' watch reads the library's joystick driver, which the shut-down removes; the
    // library's input thread must run again for the shut-down to end it.
    Manetes::Parar();
    EventosX::Devolver();
    allegro_exit();
}

void Plataforma::LerPendentes() {
    EventosX::LerPendentes();
}

void Plataforma::Vigiar() {
    MapaTeclado::Vigiar();
    Manetes::Vigiar();
}

bool Plataforma::Sossegado() {
    return EventosX::Sossegado();
}

int Plataforma::Despertadores(int (&fds)[MAXIMO_DESPERTADORES]) {
    static_assert(MAXIMO_DESPERTADORES == EventosX::MAXIMO_DESPERTADORES, "the same count");
    return EventosX::Despertadores(fds);
}

bool Plataforma::HaQuemVeja() {
    return Apresentacao::HaQuemVeja();
}

bool Plataforma::Apresentar(BITMAP* buffer, const Mudancas& sujas) {
    return exclusiva ? Apresentacao::Apresentar(buffer, sujas) : Apresentacao::Apresentar(buffer);
}

void Plataforma::MostrarPonteiro() {
    enable_hardware_cursor();
    show_mouse(screen);
    // show_mouse's own timer (100 wake-ups a second) moves a pointer the desktop draws anyway.
    // The library's timer, and its thread, then go.
    if (gfx_capabilities & GFX_HW_CURSOR) remove_timer();
}

Toques::Marcas Plataforma::TomarToques() {
    return Toques::Tomar();
}

bool Plataforma::Tomada(int tecla) {
    return TelaCheia::Tomada(tecla);
}

bool Plataforma::TomarManetes() {
    return Manetes::Tomar();
}

void Plataforma::EsquecerToquesDasManetes() {
    Manetes::EsquecerToques();
}

bool Plataforma::Segura(int manete, Manetes::Controle c) {
    return Manetes::Segura(manete, c);
}

void Plataforma::ProcurarManetes() {
    Manetes::Procurar();
}

}  // namespace maraberto
