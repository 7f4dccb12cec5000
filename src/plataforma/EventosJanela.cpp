#include "plataforma/EventosJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

// Xlib's hook on the events it reads; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/JanelaAmpliada.h"
#include "plataforma/Plataforma.h"
#include "plataforma/PropriedadeX.h"

namespace maraberto {

namespace {
Bool AoConverter(Display* d, XEvent* e, xEvent* fio) {
    return Plataforma::Dona()->geteventosjanela().Converteu(d, e, fio);
}
}  // namespace

void EventosJanela::Abrir() {
    Display* d = _xwin.display;
    XLOCK();
    janela = _xwin.wm_window;
    int erro = 0;
    if (!XRRQueryExtension(d, &eventoRandr, &erro)) eventoRandr = -1;
    const int tipos[] = {ConfigureNotify, Expose, eventoRandr + RRScreenChangeNotify,
                         eventoRandr + RRNotify};
    const int quantos = eventoRandr >= 0 ? 4 : 2;
    for (int i = 0; i < quantos; ++i)
        if (tipos[i] < TIPOS_X) conversores[tipos[i]] = XESetWireToEvent(d, tipos[i], AoConverter);
    // A monitor plugged in, taken away or set to another mode: the screen's layout changes.
    if (eventoRandr >= 0)
        XRRSelectInput(
            d, RootWindow(d, _xwin.screen),
            RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    XUNLOCK();
}

// The window's own events go on to the library as before, which reads them as it always has;
// RandR's are none of the library's, and are not queued for it.
int EventosJanela::Converteu(Display* d, XEvent* e, xEvent* fio) {
    const Bool r = conversores[fio->u.u.type & 0x7f](d, e, fio);
    if (!r) return r;
    std::lock_guard<std::mutex> trava(guarda);
    const bool daRandr = Somar(notado, *e, janela, eventoRandr);
    if (notado.mudou || notado.exposta || notado.monitores) novidade = true;
    if (!daRandr) return r;
    if (e->type == eventoRandr + RRScreenChangeNotify) {
        telaMudou = *e;
        comTela = true;
    }
    return False;
}

bool EventosJanela::Atender() {
    if (!novidade.exchange(false)) return false;
    Resumo r;
    XEvent tela{};
    bool comNovaTela = false;
    {
        std::lock_guard<std::mutex> trava(guarda);
        r = notado;
        notado = Resumo();
        tela = telaMudou;
        comNovaTela = comTela;
        comTela = false;
    }
    // Xlib's idea of the screen's size, brought up to date off its lock (the hook runs inside it).
    if (comNovaTela) {
        XLOCK();
        XRRUpdateConfiguration(&tela);
        XUNLOCK();
    }
    if (r.mudou)
        ampliada.Enquadrar(r.largura, r.altura);
    else if (r.exposta)
        ampliada.PintarMargens();
    // A size the window manager chose is its to change; else the window takes the scale of the
    // monitor it is now on, whether it moved or the monitor changed under it.
    if (r.mudou || r.monitores) {
        XLOCK();
        const bool doGerenciador = TamanhoDoGerenciador(_xwin.display, janela);
        XUNLOCK();
        if (!doGerenciador) ampliada.Reposicionar();
    }
    return r.mudou;
}

bool EventosJanela::Sossegado() const {
    return !novidade;
}

bool EventosJanela::Somar(Resumo& r, const XEvent& e, unsigned long janela, int eventoRandr) {
    if (eventoRandr >= 0 &&
        (e.type == eventoRandr + RRScreenChangeNotify || e.type == eventoRandr + RRNotify)) {
        r.monitores = true;
        return true;
    }
    if (e.type == ConfigureNotify && e.xconfigure.window == janela) {
        r.mudou = true;
        r.largura = e.xconfigure.width;
        r.altura = e.xconfigure.height;
    } else if (e.type == Expose) {
        r.exposta = true;
    }
    return false;
}

}  // namespace maraberto
