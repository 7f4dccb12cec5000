#include "plataforma/JanelaAmpliada.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/render.h>

#include <algorithm>
#include <cstdio>

#include "plataforma/Janela.h"
#include "plataforma/QuadroCompartilhado.h"

namespace maraberto {

namespace {
int pedida = Ampliacao::AUTOMATICA;
int escala = 1;

Pixmap quadro = None;    // the shown picture, 800 x 600, on the server
Picture origem = None;   // that pixmap, read through the scale and the nearest filter
Picture destino = None;  // the window
int erroRenderBase = 0;
int partesDaFigura = 0;  // while the game copies parts of its picture to the screen

void (*ponteiroDaBiblioteca)(int, int, int, int, int) = nullptr;
XErrorHandler recusaAnterior = nullptr;

int Abaixo(int v, int n) {
    return v >= 0 ? v / n : -((-v + n - 1) / n);
}

// A part of the picture goes up to the pixmap and is composited into its N x N square of the
// window, nothing more.
void ComporParte(int x0, int y0, int x1, int y1) {
    QuadroCompartilhado::Por(quadro, x0, y0, x0, y0, x1 - x0, y1 - y0);
    XRenderComposite(_xwin.display, PictOpSrc, origem, None, destino, x0 * escala, y0 * escala, 0,
                     0, x0 * escala, y0 * escala, (x1 - x0) * escala, (y1 - y0) * escala);
}

// The library asks for a part of the window to be drawn with the picture's rectangle after each
// draw on the screen, and with the window's own on an Expose. The game's copies say they are the
// picture's; anything else is taken both ways: what covers both goes up to the pixmap and into
// the window.
void Redesenha(int x, int y, int largura, int altura) {
    if (_xwin.window == None || _xwin.ximage == nullptr) return;
    if (partesDaFigura > 0) {
        const int px0 = std::max(0, x), py0 = std::max(0, y);
        const int px1 = std::min(Tela::LARGURA, x + largura);
        const int py1 = std::min(Tela::ALTURA, y + altura);
        if (px1 > px0 && py1 > py0) ComporParte(px0, py0, px1, py1);
        return;
    }
    const int x0 = std::max(0, Abaixo(x, escala)), y0 = std::max(0, Abaixo(y, escala));
    const int x1 = std::min(Tela::LARGURA, x + largura), y1 = std::min(Tela::ALTURA, y + altura);
    if (x1 <= x0 || y1 <= y0) return;
    QuadroCompartilhado::Por(quadro, x0, y0, x0, y0, x1 - x0, y1 - y0);
    const int jx0 = std::max(0, x), jy0 = std::max(0, y);
    const int jx1 = x1 * escala, jy1 = y1 * escala;
    if (jx1 <= jx0 || jy1 <= jy0) return;
    XRenderComposite(_xwin.display, PictOpSrc, origem, None, destino, jx0, jy0, 0, 0, jx0, jy0,
                     jx1 - jx0, jy1 - jy0);
}

// The library's pointer driver moves its pointer by the step from where it believes the pointer
// is (a place of the picture) to the window pixel a motion or an entry names; the step is turned
// into one to the picture pixel under it. A button, the wheel or a leave comes with no step. In
// its warped mode the steps are the mouse's own: left as they are (the game's pointer is the
// desktop's, which never warps).
void PonteiroNaEscala(int dx, int dy, int dz, int dw, int botoes) {
    if ((dx != 0 || dy != 0) && !_xwin.mouse_warped) {
        dx = Abaixo(_mouse_x + dx, escala) - _mouse_x;
        dy = Abaixo(_mouse_y + dy, escala) - _mouse_y;
    }
    ponteiroDaBiblioteca(dx, dy, dz, dw, botoes);
}

// The window's picture goes with the window: another client destroying the window makes the
// next composite a refused picture. It is told on as what it is, the window gone, to the
// handler in place before (which ends the game as for a lost display).
int PedidoRecusado(Display* tela, XErrorEvent* erro) {
    if (destino != None && erro->resourceid == destino &&
        erro->error_code == erroRenderBase + BadPicture) {
        erro->error_code = BadDrawable;
        erro->resourceid = _xwin.window;
    }
    return recusaAnterior(tela, erro);
}

bool PodeCompor() {
    int evento = 0;
    return _xwin.visual != nullptr && _xwin.visual->c_class == TrueColor &&
           XRenderQueryExtension(_xwin.display, &evento, &erroRenderBase) &&
           XRenderFindVisualFormat(_xwin.display, _xwin.visual) != nullptr;
}

void PreparaComposicao() {
    Display* d = _xwin.display;
    XRenderPictFormat* formato = XRenderFindVisualFormat(d, _xwin.visual);
    quadro = XCreatePixmap(d, _xwin.window, Tela::LARGURA, Tela::ALTURA, _xwin.window_depth);
    origem = XRenderCreatePicture(d, quadro, formato, 0, nullptr);
    destino = XRenderCreatePicture(d, _xwin.window, formato, 0, nullptr);
    const XFixed um = XDoubleToFixed(1), fracao = XDoubleToFixed(1.0 / escala);
    XTransform reduz = {{{fracao, 0, 0}, {0, fracao, 0}, {0, 0, um}}};
    XRenderSetPictureTransform(d, origem, &reduz);
    XRenderSetPictureFilter(d, origem, FilterNearest, nullptr, 0);
    recusaAnterior = XSetErrorHandler(PedidoRecusado);
}

void AumentaJanela() {
    Display* d = _xwin.display;
    const int largura = Tela::LARGURA * escala, altura = Tela::ALTURA * escala;
    if (XSizeHints* dicas = XAllocSizeHints()) {
        dicas->flags = PMinSize | PMaxSize | PBaseSize;
        dicas->min_width = dicas->max_width = dicas->base_width = largura;
        dicas->min_height = dicas->max_height = dicas->base_height = altura;
        XSetWMNormalHints(d, _xwin.wm_window, dicas);
        XFree(dicas);
    }
    // No background: what the window showed stays until the next composite, never a black flash.
    XSetWindowBackgroundPixmap(d, _xwin.window, None);
    XResizeWindow(d, _xwin.window, largura, altura);
    XResizeWindow(d, _xwin.wm_window, largura, altura);
}
}  // namespace

void JanelaAmpliada::setpedida(int n) {
    pedida = n;
}

int JanelaAmpliada::getescala() {
    return escala;
}

JanelaAmpliada::PartesDaFigura::PartesDaFigura() {
    if (_xwin.display == nullptr) return;
    XLOCK();
    ++partesDaFigura;
}

JanelaAmpliada::PartesDaFigura::~PartesDaFigura() {
    if (_xwin.display == nullptr) return;
    --partesDaFigura;
    XUNLOCK();
}

int JanelaAmpliada::EscalaQueCabe(int larguraDesktop, int alturaDesktop) {
    const int alturaUtil = alturaDesktop * Ampliacao::ALTURA_UTIL_PORCENTO / 100;
    const int n = std::min(larguraDesktop / Tela::LARGURA, alturaUtil / Tela::ALTURA);
    return std::clamp(n, 1, Ampliacao::MAXIMA);
}

void JanelaAmpliada::Ampliar() {
    if (_xwin.display == nullptr || _xwin.window == None) return;
    XLOCK();
    const int n = pedida != Ampliacao::AUTOMATICA
                      ? pedida
                      : EscalaQueCabe(DisplayWidth(_xwin.display, _xwin.screen),
                                      DisplayHeight(_xwin.display, _xwin.screen));
    const bool pode = n > 1 && PodeCompor();
    if (pode) {
        escala = n;
        PreparaComposicao();
        AumentaJanela();
        // Until the first motion the library believes the pointer at the picture's centre, as at
        // 1x; the warp it would make to put it there would use the picture's pixels as the
        // window's.
        _xwin.mouse_warped = 0;
        _xwin_window_redrawer = Redesenha;
        ponteiroDaBiblioteca = _xwin_mouse_interrupt;
        if (ponteiroDaBiblioteca) _xwin_mouse_interrupt = PonteiroNaEscala;
        Redesenha(0, 0, Tela::LARGURA, Tela::ALTURA);
    }
    XUNLOCK();
    if (n > 1 && !pode && pedida != Ampliacao::AUTOMATICA)
        std::fprintf(stderr,
                     "Mar Aberto: this display cannot scale the window (it needs XRender and "
                     "true colour); the window stays 800x600.\n");
}

}  // namespace maraberto
