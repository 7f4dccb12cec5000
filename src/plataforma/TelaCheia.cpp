#include "plataforma/TelaCheia.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include "plataforma/Cortina.h"
#include "plataforma/Janela.h"
#include "plataforma/JanelaAmpliada.h"
#include "plataforma/Plataforma.h"
#include "plataforma/PropriedadeX.h"

namespace maraberto {

namespace {
constexpr int SOLTA = 0x80;
// What a _NET_WM_STATE request asks, and who asks it: an application.
constexpr long TIRAR = 0, POR = 1, DE_APLICACAO = 1;
constexpr int CODIGOS_X = 256;
}  // namespace

// Fullscreen's state, and what acts on it.
struct TelaCheia::Dados {
    JanelaAmpliada* ampliada = nullptr;
    Cortina* cortina = nullptr;
    bool comTela = false;  // a window to make fullscreen

    // The library's keyboard hooks, which come with no pointer of the game's (Plataforma::Dona).
    static void GanchoTecla(int codigo) {
        Plataforma& p = *Plataforma::Dona();
        Dados& d = *p.gettelacheia().dados;
        d.Tecla(codigo);
        // The Enter of an Alt+Enter is no tap of the game's either.
        if (!d.Tomada(codigo & ~SOLTA)) p.gettoques().Tecla(codigo);
    }
    static void GanchoCodigo(int baixa, int codigo) {
        Dados& d = *Plataforma::Dona()->gettelacheia().dados;
        if (codigo >= 0 && codigo < CODIGOS_X) d.codigosBaixos[codigo] = baixa != 0;
    }

    bool pedida = false;
    std::atomic<bool> alternar{false};
    std::atomic<bool> enterTomado{false};
    bool f11Baixa = false;
    bool avisou = false;
    // A toggle under the curtain: since when, and whether the window changed meanwhile.
    bool esperando = false, mudouNaEspera = false;
    std::chrono::steady_clock::time_point pedidaEm;
    // The X keys down, as the events tell it: which of them X counts as Alt is asked at an Enter.
    bool codigosBaixos[CODIGOS_X] = {};

    // Either Alt: a key down on the modifier X reports as Alt (mod1), left or right, whichever
    // scancode the library gives it (its AltGr for the right one). AltGr proper (ISO_Level3_Shift)
    // is on another modifier. A key the library has let go of (the focus gone) is not down.
    bool AltSegura() {
        Display* d = _xwin.display;
        if (!comTela) return key[KEY_ALT] != 0;
        XModifierKeymap* mapa = XGetModifierMapping(d);
        if (mapa == nullptr) return key[KEY_ALT] != 0;
        bool segura = false;
        const int porModificador = mapa->max_keypermod;
        for (int i = 0; i < porModificador && !segura; ++i) {
            const int codigo = mapa->modifiermap[Mod1MapIndex * porModificador + i];
            if (codigo <= 0 || codigo >= CODIGOS_X || !codigosBaixos[codigo]) continue;
            const int tecla = _xwin.keycode_to_scancode[codigo];
            segura = tecla > 0 && tecla < KEY_MAX && key[tecla] != 0;
        }
        XFreeModifiermap(mapa);
        return segura;
    }

    bool Contem(Window janela, const char* propriedade, Atom procurado) {
        Display* d = _xwin.display;
        return ListaDeAtomosContem(d, janela, XInternAtom(d, propriedade, False), {procurado});
    }

    bool GerenciadorAceita(Atom cheia) {
        Display* d = _xwin.display;
        const Window raiz = RootWindow(d, _xwin.screen);
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        const bool ha =
            XGetWindowProperty(d, raiz, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                               False, XA_WINDOW, &tipo, &formato, &n, &resto, &dados) == Success &&
            dados != nullptr && n == 1;
        if (dados) XFree(dados);
        return ha && Contem(raiz, "_NET_SUPPORTED", cheia);
    }

    // The curtain taken away and the window drawn whole in the same requests: the screen goes from
    // the picture in its old place to the picture in its new one.
    void Descobre() {
        esperando = false;
        XLOCK();
        cortina->Abrir();
        ampliada->Redesenhar();
        XFlush(_xwin.display);
        XUNLOCK();
    }

    void Avisa(const char* porque) {
        if (avisou) return;
        avisou = true;
        std::fprintf(stderr,
                     "Mar Aberto: fullscreen is not available: %s; the window stays as it is.\n",
                     porque);
    }

    void setpedida(bool tela) { pedida = tela; }

    void Preparar() {
        if (!comTela) return;
        keyboard_lowlevel_callback = GanchoTecla;
        _xwin_keyboard_callback = GanchoCodigo;
        if (pedida) Alternar(false);
    }

    void Tecla(int codigo) {
        const bool solta = (codigo & SOLTA) != 0;
        const int tecla = codigo & ~SOLTA;
        if (tecla == KEY_F11) {
            if (!solta && !f11Baixa) alternar = true;
            f11Baixa = !solta;
        } else if (tecla == KEY_ENTER || tecla == KEY_ENTER_PAD) {
            if (solta) {
                enterTomado = false;
            } else if (!enterTomado && AltSegura()) {
                enterTomado = true;
                alternar = true;
            }
        }
    }

    bool Tomada(int tecla) { return (tecla == KEY_ENTER || tecla == KEY_ENTER_PAD) && enterTomado; }

    void Atender() {
        // A release the window never saw (the focus gone meanwhile) lets go of Enter as well.
        if (enterTomado && !key[KEY_ENTER] && !key[KEY_ENTER_PAD]) enterTomado = false;
        if (alternar.exchange(false)) Alternar(true);
    }

    void Acompanhar(bool mudou) {
        if (!esperando) return;
        const bool tarde = std::chrono::steady_clock::now() - pedidaEm >=
                           std::chrono::milliseconds(Alternancia::ESPERA_MAXIMA_MS);
        if (mudou) mudouNaEspera = true;
        if (tarde || (mudouNaEspera && !mudou)) Descobre();
    }

    bool getesperando() { return esperando; }

    // Asks the window manager for fullscreen on or off (cobrir: under the curtain). Without a
    // window manager that supports it, or where the picture cannot be scaled, nothing changes and
    // stderr says why, once.
    void Alternar(bool cobrir) {
        if (!comTela || _xwin.wm_window == None) return;
        if (!ampliada->podeenquadrar()) {
            Avisa("this display cannot scale the picture (it needs XRender and true colour)");
            return;
        }
        XLOCK();
        Display* d = _xwin.display;
        const Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
        const Atom cheia = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        const bool aceita = GerenciadorAceita(cheia);
        if (aceita) {
            // Up before the request leaves: whatever the window manager does is first seen laid
            // out.
            if (cobrir) cortina->Fechar();
            esperando = cortina->getfechada();
            mudouNaEspera = false;
            pedidaEm = std::chrono::steady_clock::now();
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = _xwin.wm_window;
            e.xclient.message_type = estado;
            e.xclient.format = 32;
            e.xclient.data.l[0] = Contem(_xwin.wm_window, "_NET_WM_STATE", cheia) ? TIRAR : POR;
            e.xclient.data.l[1] = static_cast<long>(cheia);
            e.xclient.data.l[3] = DE_APLICACAO;
            XSendEvent(d, RootWindow(d, _xwin.screen), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &e);
            XFlush(d);
        }
        XUNLOCK();
        if (!aceita) Avisa("no window manager that supports _NET_WM_STATE_FULLSCREEN is running");
    }
};

TelaCheia::TelaCheia(JanelaAmpliada& j, Cortina& c, bool tela) : dados(std::make_unique<Dados>()) {
    dados->ampliada = &j;
    dados->cortina = &c;
    dados->comTela = tela;
}

TelaCheia::~TelaCheia() = default;

void TelaCheia::setpedida(bool tela) {
    dados->setpedida(tela);
}
void TelaCheia::Preparar() {
    dados->Preparar();
}
void TelaCheia::Atender() {
    dados->Atender();
}
void TelaCheia::Acompanhar(bool mudou) {
    dados->Acompanhar(mudou);
}
bool TelaCheia::getesperando() const {
    return dados->getesperando();
}
bool TelaCheia::Tomada(int tecla) const {
    return dados->Tomada(tecla);
}
void TelaCheia::Tecla(int codigo) {
    dados->Tecla(codigo);
}

}  // namespace maraberto
