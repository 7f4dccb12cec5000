#include "plataforma/JanelaAmpliada.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/render.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

#include "plataforma/Janela.h"
#include "plataforma/Monitores.h"
#include "plataforma/PropriedadeX.h"
#include "plataforma/Plataforma.h"
#include "plataforma/QuadroCompartilhado.h"

namespace maraberto {

// The window's layout and the scaled composite's state, and what acts on it.
struct JanelaAmpliada::Dados {
    QuadroCompartilhado* compartilhado = nullptr;
    bool comTela = false;  // a window to lay out

    // The library's and Xlib's hooks, which come with no pointer of the game's
    // (Plataforma::Dona).
    static Dados& Dono() { return *Plataforma::Dona()->getjanelaampliada().dados; }
    static void GanchoRedesenha(int x, int y, int largura, int altura) {
        Dono().Redesenha(x, y, largura, altura);
    }
    static void GanchoPonteiro(int dx, int dy, int dz, int dw, int botoes) {
        Dono().PonteiroNaEscala(dx, dy, dz, dw, botoes);
    }
    static int GanchoRecusa(Display* tela, XErrorEvent* erro) {
        return Dono().PedidoRecusado(tela, erro);
    }

    int pedida = Ampliacao::AUTOMATICA;
    Enquadramento quadro{1, 0, 0};
    int larguraJanela = Tela::LARGURA, alturaJanela = Tela::ALTURA;
    bool compondo = false;  // XRender set up; at 1x in an 800 x 600 window the library draws itself
    Retangulo monitor{0, 0, 0, 0};
    // The desktop gave the window a size of its own as it mapped it (a kiosk that fills the
    // screen): the size is the desktop's, never the game's to change. A state the window manager
    // set as it mapped it (maximized by a rule) is read as any other, and ends as the person ends
    // it.
    bool tamanhoDoDesktop = false;

    Pixmap imagem = None;    // the shown picture, 800 x 600, on the server
    Picture origem = None;   // that pixmap, read through the scale and the nearest filter
    Picture destino = None;  // the window
    int erroRenderBase = 0;
    // What a _NET_WM_STATE request asks, and who asks it: an application.
    static constexpr long ESTADO_TIRAR = 0, ESTADO_POR = 1, ESTADO_DE_APLICACAO = 1;
    int partesDaFigura = 0;  // while the game copies parts of its picture to the screen

    void (*redesenhoDaBiblioteca)(int, int, int, int) = nullptr;
    void (*ponteiroDaBiblioteca)(int, int, int, int, int) = nullptr;
    XErrorHandler recusaAnterior = nullptr;

    bool Identidade() {
        return quadro.escala == 1 && quadro.x == 0 && quadro.y == 0 &&
               larguraJanela == Tela::LARGURA && alturaJanela == Tela::ALTURA;
    }

    // The picture's rectangle [x0, x1) x [y0, y1), already on the pixmap, into the window.
    void Compor(int x0, int y0, int x1, int y1) {
        const int n = quadro.escala;
        XRenderComposite(_xwin.display, PictOpSrc, origem, None, destino, x0 * n, y0 * n, 0, 0,
                         quadro.x + x0 * n, quadro.y + y0 * n, (x1 - x0) * n, (y1 - y0) * n);
    }

    // A part of the picture goes up to the pixmap and is composited into its N x N square of the
    // window, nothing more.
    void ComporParte(int x0, int y0, int x1, int y1) {
        compartilhado->Por(imagem, x0, y0, x0, y0, x1 - x0, y1 - y0);
        Compor(x0, y0, x1, y1);
    }

    // The library asks for a part of the window to be drawn with the picture's rectangle after each
    // draw on the screen, and with the window's own on an Expose. The game's copies say they are
    // the picture's, and go into exactly their own part of the window; anything else is taken both
    // ways: what covers both goes up to the pixmap and into the window. The game's whole-picture
    // copy, once a pass, is one put and one composite of the whole picture.
    void Redesenha(int x, int y, int largura, int altura) {
        if (_xwin.window == None || _xwin.ximage == nullptr) return;
        if (Identidade()) {
            redesenhoDaBiblioteca(x, y, largura, altura);
            return;
        }
        if (partesDaFigura > 0) {
            const int px0 = std::max(0, x), py0 = std::max(0, y);
            const int px1 = std::min(Tela::LARGURA, x + largura);
            const int py1 = std::min(Tela::ALTURA, y + altura);
            if (px1 > px0 && py1 > py0) ComporParte(px0, py0, px1, py1);
            return;
        }
        const int n = quadro.escala;
        const int x0 = std::max(0, std::min(x, Geometria::PixelDaImagem(x, quadro.x, n)));
        const int y0 = std::max(0, std::min(y, Geometria::PixelDaImagem(y, quadro.y, n)));
        const int x1 = std::min(
            Tela::LARGURA,
            std::max(x + largura, Geometria::PixelDaImagem(x + largura + n - 1, quadro.x, n)));
        const int y1 = std::min(
            Tela::ALTURA,
            std::max(y + altura, Geometria::PixelDaImagem(y + altura + n - 1, quadro.y, n)));
        if (x1 <= x0 || y1 <= y0) return;
        compartilhado->Por(imagem, x0, y0, x0, y0, x1 - x0, y1 - y0);
        Compor(x0, y0, x1, y1);
    }

    // The library's pointer driver moves its pointer by the step from where it believes the pointer
    // is (a place of the picture) to the window pixel a motion or an entry names; the step is
    // turned into one to the picture pixel under it. A button, the wheel or a leave comes with no
    // step. In its warped mode the steps are the mouse's own: left as they are (the game's pointer
    // is the desktop's, which never warps).
    void PonteiroNaEscala(int dx, int dy, int dz, int dw, int botoes) {
        if ((dx != 0 || dy != 0) && !_xwin.mouse_warped) {
            dx = Geometria::PixelDaImagem(_mouse_x + dx, quadro.x, quadro.escala) - _mouse_x;
            dy = Geometria::PixelDaImagem(_mouse_y + dy, quadro.y, quadro.escala) - _mouse_y;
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
        imagem = XCreatePixmap(d, _xwin.window, Tela::LARGURA, Tela::ALTURA, _xwin.window_depth);
        origem = XRenderCreatePicture(d, imagem, formato, 0, nullptr);
        destino = XRenderCreatePicture(d, _xwin.window, formato, 0, nullptr);
        XRenderSetPictureFilter(d, origem, FilterNearest, nullptr, 0);
        recusaAnterior = XSetErrorHandler(GanchoRecusa);
        redesenhoDaBiblioteca = _xwin_window_redrawer;
        _xwin_window_redrawer = GanchoRedesenha;
        ponteiroDaBiblioteca = _xwin_mouse_interrupt;
        if (ponteiroDaBiblioteca) _xwin_mouse_interrupt = GanchoPonteiro;
        compondo = true;
    }

    void Reduz(int n) {
        const XFixed um = XDoubleToFixed(1), fracao = XDoubleToFixed(1.0 / n);
        XTransform reduz = {{{fracao, 0, 0}, {0, fracao, 0}, {0, 0, um}}};
        XRenderSetPictureTransform(_xwin.display, origem, &reduz);
    }

    // Any size from the picture's up, so that the window manager may maximize it or make it
    // fullscreen.
    void DicasRedimensionavel(int largura, int altura) {
        if (XSizeHints* dicas = XAllocSizeHints()) {
            dicas->flags = PMinSize | PBaseSize;
            dicas->min_width = Tela::LARGURA;
            dicas->min_height = Tela::ALTURA;
            dicas->base_width = largura;
            dicas->base_height = altura;
            XSetWMNormalHints(_xwin.display, _xwin.wm_window, dicas);
            XFree(dicas);
        }
    }

    Retangulo NaRaiz() {
        Display* d = _xwin.display;
        int x = 0, y = 0;
        Window filho = None;
        XTranslateCoordinates(d, _xwin.wm_window, RootWindow(d, _xwin.screen), 0, 0, &x, &y,
                              &filho);
        return {x, y, larguraJanela, alturaJanela};
    }

    // The window's size as the X server has it now, whatever was asked.
    Retangulo TamanhoDado() {
        Window raiz = None;
        int x = 0, y = 0;
        unsigned int largura = Tela::LARGURA, altura = Tela::ALTURA, borda = 0, profundidade = 0;
        XGetGeometry(_xwin.display, _xwin.wm_window, &raiz, &x, &y, &largura, &altura, &borda,
                     &profundidade);
        return {x, y, static_cast<int>(largura), static_cast<int>(altura)};
    }

    // The library maps its window with a fixed size: a window manager that maximizes it (or makes
    // it fullscreen) as it maps it, by a rule of its own, keeps that size, and does not look again
    // when the window's size hints let go of it. The same states asked for once more, off and on,
    // give the window the size they mean.
    void PedeOEstadoDeNovo() {
        Display* d = _xwin.display;
        const Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
        for (const char* nome : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
                                 "_NET_WM_STATE_MAXIMIZED_HORZ"}) {
            const Atom a = XInternAtom(d, nome, False);
            if (!ListaDeAtomosContem(d, _xwin.wm_window, estado, {a})) continue;
            for (long acao : {ESTADO_TIRAR, ESTADO_POR}) {
                XEvent e{};
                e.xclient.type = ClientMessage;
                e.xclient.window = _xwin.wm_window;
                e.xclient.message_type = estado;
                e.xclient.format = 32;
                e.xclient.data.l[0] = acao;
                e.xclient.data.l[1] = static_cast<long>(a);
                e.xclient.data.l[3] = ESTADO_DE_APLICACAO;
                XSendEvent(d, RootWindow(d, _xwin.screen), False,
                           SubstructureRedirectMask | SubstructureNotifyMask, &e);
            }
        }
    }

    // The frame the window manager draws around the window (left, right, top, bottom), if it says.
    void Moldura(int bordas[4]) {
        std::fill(bordas, bordas + 4, 0);
        Display* d = _xwin.display;
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        const Atom extensao = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
        if (XGetWindowProperty(d, _xwin.wm_window, extensao, 0, 4, False, XA_CARDINAL, &tipo,
                               &formato, &n, &resto, &dados) == Success &&
            dados != nullptr && formato == 32 && n == 4) {
            const long* v = reinterpret_cast<const long*>(dados);
            for (int i = 0; i < 4; ++i) bordas[i] = static_cast<int>(std::clamp(v[i], 0L, 1000L));
        }
        if (dados) XFree(dados);
    }

    // The scale for a monitor: the asked one where it fits, else the largest that does.
    int EscalaPara(const Retangulo& m, bool avisar) {
        if (pedida == Ampliacao::AUTOMATICA) return Geometria::EscalaQueCabe(m.largura, m.altura);
        const int cabe = Geometria::MaiorQueCabe(m.largura, m.altura);
        if (pedida <= cabe) return pedida;
        if (avisar)
            std::fprintf(stderr,
                         "Mar Aberto: --scale %d needs a %dx%d window, larger than this monitor "
                         "(%dx%d); the window is at scale %d (%dx%d), the largest that fits, so "
                         "that every part of it can be reached.\n",
                         pedida, pedida * Tela::LARGURA, pedida * Tela::ALTURA, m.largura, m.altura,
                         cabe, cabe * Tela::LARGURA, cabe * Tela::ALTURA);
        return cabe;
    }

    // Black where the window is larger than the picture.
    void PintaMargens() {
        const int n = quadro.escala;
        const int x1 = quadro.x + n * Tela::LARGURA, y1 = quadro.y + n * Tela::ALTURA;
        const auto L = [](int v) { return static_cast<unsigned short>(std::max(0, v)); };
        const XRectangle margens[] = {
            {0, 0, L(larguraJanela), L(quadro.y)},
            {0, static_cast<short>(y1), L(larguraJanela), L(alturaJanela - y1)},
            {0, 0, L(quadro.x), L(alturaJanela)},
            {static_cast<short>(x1), 0, L(larguraJanela - x1), L(alturaJanela)},
        };
        const XRenderColor preto{0, 0, 0, 0xFFFF};
        XRenderFillRectangles(_xwin.display, PictOpSrc, destino, &preto, margens, 4);
    }

    void Enquadra(int largura, int altura) {
        const Enquadramento novo = Geometria::Enquadrar(largura, altura);
        if (novo.escala == quadro.escala && novo.x == quadro.x && novo.y == quadro.y &&
            largura == larguraJanela && altura == alturaJanela)
            return;
        if (novo.escala != quadro.escala) Reduz(novo.escala);
        // The library draws into a window of its own inside the one the window manager handles.
        if (_xwin.window != _xwin.wm_window)
            XResizeWindow(_xwin.display, _xwin.window, static_cast<unsigned>(largura),
                          static_cast<unsigned>(altura));
        quadro = novo;
        larguraJanela = largura;
        alturaJanela = altura;
        PintaMargens();
        Redesenha(0, 0, Tela::LARGURA, Tela::ALTURA);
    }

    void RedesenhaTudo() {
        if (!Identidade()) PintaMargens();
        Redesenha(0, 0, Tela::LARGURA, Tela::ALTURA);
    }

    // The window at scale n, its centre kept, on the monitor.
    void Redimensiona(int n, const Retangulo& m) {
        const int largura = n * Tela::LARGURA, altura = n * Tela::ALTURA;
        int moldura[4];
        Moldura(moldura);
        const Retangulo novo = Geometria::Centrar(NaRaiz(), largura, altura, m, moldura);
        DicasRedimensionavel(largura, altura);
        // A place asked for is the frame's corner (the window's gravity is the usual north-west).
        XMoveResizeWindow(_xwin.display, _xwin.wm_window, novo.x - moldura[0], novo.y - moldura[2],
                          largura, altura);
        Enquadra(largura, altura);
    }

    void setpedida(int n) { pedida = n; }

    int getescala() { return quadro.escala; }

    Enquadramento getenquadramento() { return quadro; }

    bool podeenquadrar() { return compondo; }

    void Ampliar() {
        if (!comTela || _xwin.window == None) return;
        XLOCK();
        const std::vector<Retangulo> monitores = Monitores::Ler();
        monitor = monitores[std::max(0, Geometria::MonitorDe(monitores, NaRaiz()))];
        const bool pode = PodeCompor();
        const int n = EscalaPara(monitor, pode);
        if (pode) {
            PreparaComposicao();
            // No background: what the window showed stays until the next composite, never a black
            // flash; the margins are painted by the game.
            XSetWindowBackgroundPixmap(_xwin.display, _xwin.window, None);
            // Until the first motion the library believes the pointer at the picture's centre, as
            // at 1x; the warp it would make to put it there would use the picture's pixels as the
            // window's.
            _xwin.mouse_warped = 0;
            const Retangulo dado = TamanhoDado();
            const bool pedido = dado.largura == Tela::LARGURA && dado.altura == Tela::ALTURA;
            if (TamanhoDoGerenciador(_xwin.display, _xwin.wm_window) || !pedido) {
                DicasRedimensionavel(dado.largura, dado.altura);
                tamanhoDoDesktop = !pedido;
                if (pedido) PedeOEstadoDeNovo();
                Enquadra(dado.largura, dado.altura);
            } else {
                Redimensiona(n, monitor);
            }
        }
        XUNLOCK();
        if (n > 1 && !pode && pedida != Ampliacao::AUTOMATICA)
            std::fprintf(stderr,
                         "Mar Aberto: this display cannot scale the window (it needs XRender and "
                         "true colour); the window stays 800x600.\n");
    }

    void Enquadrar(int largura, int altura) {
        if (!compondo) return;
        XLOCK();
        Enquadra(largura, altura);
        XUNLOCK();
    }

    void PintarMargens() {
        if (!compondo) return;
        XLOCK();
        PintaMargens();
        XUNLOCK();
    }

    void Redesenhar() {
        if (!compondo) return;
        XLOCK();
        RedesenhaTudo();
        XUNLOCK();
    }

    void Reposicionar() {
        if (!compondo) return;
        XLOCK();
        const std::vector<Retangulo> monitores = Monitores::Ler();
        const int i = Geometria::MonitorDe(monitores, NaRaiz());
        if (i >= 0 && !(monitores[i] == monitor) && !tamanhoDoDesktop) {
            monitor = monitores[i];
            const int n = EscalaPara(monitor, false);
            if (larguraJanela != n * Tela::LARGURA || alturaJanela != n * Tela::ALTURA)
                Redimensiona(n, monitor);
        }
        XUNLOCK();
    }
};

JanelaAmpliada::JanelaAmpliada(QuadroCompartilhado& q, bool tela)
    : dados(std::make_unique<Dados>()) {
    dados->compartilhado = &q;
    dados->comTela = tela;
}

JanelaAmpliada::~JanelaAmpliada() = default;

void JanelaAmpliada::setpedida(int n) {
    dados->setpedida(n);
}
int JanelaAmpliada::getescala() const {
    return dados->getescala();
}
Enquadramento JanelaAmpliada::getenquadramento() const {
    return dados->getenquadramento();
}
bool JanelaAmpliada::podeenquadrar() const {
    return dados->podeenquadrar();
}
void JanelaAmpliada::Ampliar() {
    dados->Ampliar();
}
void JanelaAmpliada::Enquadrar(int largura, int altura) {
    dados->Enquadrar(largura, altura);
}
void JanelaAmpliada::PintarMargens() {
    dados->PintarMargens();
}
void JanelaAmpliada::Redesenhar() {
    dados->Redesenhar();
}
void JanelaAmpliada::Reposicionar() {
    dados->Reposicionar();
}

JanelaAmpliada::PartesDaFigura::PartesDaFigura(JanelaAmpliada& j) : janela(j) {
    if (!janela.dados->comTela) return;
    XLOCK();
    ++janela.dados->partesDaFigura;
}

JanelaAmpliada::PartesDaFigura::~PartesDaFigura() {
    if (!janela.dados->comTela) return;
    --janela.dados->partesDaFigura;
    XUNLOCK();
}

int JanelaAmpliada::EscalaQueCabe(int larguraDesktop, int alturaDesktop) {
    return Geometria::EscalaQueCabe(larguraDesktop, alturaDesktop);
}

}  // namespace maraberto
