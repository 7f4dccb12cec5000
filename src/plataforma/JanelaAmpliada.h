#ifndef MAR_ABERTO_JANELAAMPLIADA_H
#define MAR_ABERTO_JANELAAMPLIADA_H

#include <memory>

#include "plataforma/Geometria.h"

namespace maraberto {
class QuadroCompartilhado;

// The window at a whole scale of the 800 x 600 picture, at any size. The library keeps its
// 800 x 600 screen and picture; each shown picture goes to a pixmap of the server's and the server
// composites it into the window with XRender's nearest filter, every pixel an exact N x N square
// (a GPU's work on a real desktop), centred with black around it where the window is larger (a
// fullscreen or maximized window). The pointer's place reaches the game in the picture's own
// pixels. At 1x in an 800 x 600 window nothing of the library's own path changes.
class JanelaAmpliada {
public:
    // What --scale asked for (1 to Ampliacao::MAXIMA), or Ampliacao::AUTOMATICA.
    // With no window (tela false) nothing is laid out: the picture at 1x.
    JanelaAmpliada(QuadroCompartilhado& q, bool tela);
    ~JanelaAmpliada();
    JanelaAmpliada(const JanelaAmpliada&) = delete;
    JanelaAmpliada& operator=(const JanelaAmpliada&) = delete;

    void setpedida(int escala);
    // The largest whole scale whose window fits a desktop of that size, room for panels left.
    static int EscalaQueCabe(int larguraDesktop, int alturaDesktop);
    // Once the window, the keyboard and the mouse are set up: the scale of the monitor the window
    // is on, the window grown about its centre. A window the desktop sized as it mapped it (made
    // it fullscreen or maximized, or any size but the one asked) keeps that size, the picture
    // laid out in it. Without XRender on the server, or on a palette display, the window stays
    // as it is (a line on stderr if a scale was asked).
    void Ampliar();
    // The window's size changed (the game's own resize, the window manager's fullscreen or
    // maximize): the picture at the largest whole scale that fits it, centred.
    void Enquadrar(int largura, int altura);
    // The window moved, or its monitor changed: on another monitor, the window at that monitor's
    // scale. Never a window whose size the desktop chose as it mapped it.
    void Reposicionar();
    // Part of the window was uncovered: its black margins again.
    void PintarMargens();
    // The whole window drawn again, margins and picture (it shows neither: a curtain was taken
    // away from over it).
    void Redesenhar();
    // Whether the picture can be shown at any scale and place (XRender and true colour).
    bool podeenquadrar() const;
    // The scale the window shows; 1 before Ampliar and with no display.
    int getescala() const;
    Enquadramento getenquadramento() const;

    // While one lives, the game's draws on the screen are parts of the picture, each composited
    // into exactly its own square of the window. Holds the library's lock.
    class PartesDaFigura {
    public:
        explicit PartesDaFigura(JanelaAmpliada& j);
        ~PartesDaFigura();
        PartesDaFigura(const PartesDaFigura&) = delete;
        PartesDaFigura& operator=(const PartesDaFigura&) = delete;

    private:
        JanelaAmpliada& janela;
    };

private:
    struct Dados;
    std::unique_ptr<Dados> dados;
};

}  // namespace maraberto

#endif
