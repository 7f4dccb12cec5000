#ifndef MAR_ABERTO_PLATAFORMA_H
#define MAR_ABERTO_PLATAFORMA_H

#include <memory>

#include "plataforma/Janela.h"
#include "plataforma/Manetes.h"
#include "plataforma/Mudancas.h"
#include "plataforma/Toques.h"

struct BITMAP;

namespace maraberto {
class Apresentacao;
class Desligamento;
class EsperaJanela;
class EventosJanela;
class JanelaAmpliada;
class MapaTeclado;
class QuadroCompartilhado;
class SinalDeVida;
class TelaCheia;
class Visibilidade;

// Everything under the game: the game library, its window on X and the input. Its construction
// is the start-up (the library, the 800 x 600 window at the desktop's depth, the keyboard, the
// mouse, and the game's own hold on the window), its destruction the shut-down. The game reaches
// the platform only through one of these, handed to its runner and its input.
//
// A platform with no window (Opcoes::janela false) starts nothing and touches no X: the library
// is the caller's (SYSTEM_NONE in the unit tests and the benchmarks), the screen a memory bitmap,
// the input the globals the caller writes. That is where "no display" is decided, once.
class Plataforma {
public:
    struct Opcoes {
        int escala = Ampliacao::AUTOMATICA;  // --scale, or the largest that fits
        bool telaCheia = false;              // --fullscreen
        // The library started and the window made (the game); false: see above.
        bool janela = true;
        // Only the game writes the window's picture (the game, and the benchmarks' worlds built
        // like it): each present copies just what the runner says changed. The unit tests mark
        // the library's screen between passes, and have every part compared.
        bool exclusiva = true;
    };

    // The game's start-up, in its order. A start-up that cannot go on ends the process here
    // with its message and exit code -1 (255), or 3 for a display lost meanwhile.
    explicit Plataforma(const Opcoes& o);
    // The shut-down (Desligar).
    ~Plataforma();
    Plataforma(const Plataforma&) = delete;
    Plataforma& operator=(const Plataforma&) = delete;

    // The first step of the shut-down: the library's queue of typed keys emptied.
    void deinit();
    // The library's input thread and the pads' watch given back, and the library shut down. Once;
    // the destructor's, and that of a start-up that stops after the window was made (before its
    // exit()).
    void Desligar();

    bool gettela() const { return tela; }

    // --- A pass of the runner.
    // The window's input since the last reading (keys, pointer, what the desktop did to the
    // window), on the game's own thread.
    void LerPendentes();
    // A layout switched or a pad plugged in meanwhile, taken in.
    void Vigiar();
    // Whether nothing has come that no pass has read, and no fullscreen toggle waits for the
    // window manager: a still screen may then sleep until news on one of the Despertadores (the
    // library's X connection, the pads' watch).
    bool Sossegado();
    static constexpr int MAXIMO_DESPERTADORES = 2;
    int Despertadores(int (&fds)[MAXIMO_DESPERTADORES]);
    // Whether anybody can see the window; always with no window.
    bool HaQuemVeja();
    // The end of a shown pass: what the buffer changed of the window's picture goes to the
    // window (sujas: where it changed since the last call that reached it). False when nobody
    // could see the window: nothing went.
    bool Apresentar(BITMAP* buffer, const Mudancas& sujas);
    // Where only the game writes the window's picture, the back buffer drawn in it (see
    // Apresentacao::Sobrepor); false where it stays a bitmap of its own.
    bool Sobrepor(BITMAP* buffer);
    // Before the game writes the buffer: where it is the window's picture, the server has read
    // every put of it so far (or half a tick has passed).
    void AntesDeEscrever(const BITMAP* buffer);
    // The buffer's own rows again, before it is let go (see Apresentacao::Separar).
    void Separar(BITMAP* buffer);
    // The pointer shown over the window, once the menus begin.
    void MostrarPonteiro();

    // --- The input's sources, read by the game's one reading a pass.
    // The keys and the left button pressed since the last call.
    Toques::Marcas TomarToques();
    // A key the desktop has taken (the Enter of an Alt+Enter): not the game's until released.
    bool Tomada(int tecla);
    // The pads: see Manetes.
    bool TomarManetes();
    void EsquecerToquesDasManetes();
    bool Segura(int manete, Manetes::Controle c);
    void ProcurarManetes();

    // The depth of the window: the desktop's, or 32 when the library cannot tell.
    static int ProfundidadeDe(int desktop);
    // How pictures are converted to the depth set as they load: every depth, and pink in a file
    // is the mask colour of that depth, index 0 at 8 bits included.
    static void AjustaConversao();

    // Xlib and the library call back with no pointer of the caller's: Xlib's I/O error and
    // error handlers and its wire-to-event hooks, the library's keyboard, mouse, focus, redraw
    // and pointer hooks. They find the part they serve through this, the one static pointer of
    // the platform: the platform with a window, from the first step of its start-up to the end
    // of its shut-down (null before and after, and for a platform with no window, which sets no
    // hook). The threads of the platform's own are given their part at their start instead.
    static Plataforma* Dona() { return dona; }
    Desligamento& getdesligamento();
    EsperaJanela& getespera();
    Visibilidade& getvisibilidade();
    SinalDeVida& getsinaldevida();
    EventosJanela& geteventosjanela();
    MapaTeclado& getmapateclado();
    Toques& gettoques();
    Manetes& getmanetes();
    QuadroCompartilhado& getquadro();
    JanelaAmpliada& getjanelaampliada();
    TelaCheia& gettelacheia();
    Apresentacao& getapresentacao();

private:
    void Iniciar(const Opcoes& o);

    static Plataforma* dona;

    const bool tela;
    const bool exclusiva;
    bool ligada = false;  // the library is up, and Desligar has not run
    // Every part's state, in the order the start-up prepares them (the destruction's is the
    // other way): declared in Plataforma.cpp, so that the game's files see no X.
    struct Partes;
    std::unique_ptr<Partes> partes;
};

}  // namespace maraberto

#endif
