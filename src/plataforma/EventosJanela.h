#ifndef MAR_ABERTO_EVENTOSJANELA_H
#define MAR_ABERTO_EVENTOSJANELA_H

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

struct _xEvent;

namespace maraberto {
class JanelaAmpliada;

// What the desktop does to the window: resized (by the game, or made fullscreen or maximized by
// the window manager), moved to another monitor, uncovered, its monitor changed (RandR). The
// library's handler makes nothing of it. The library's connection already selects the window's
// structure and exposure (the library and Visibilidade ask for them), and the game's own thread
// reads that connection: each such event is noted as Xlib reads it, whichever call reads it, and
// acted on once a pass.
class EventosJanela {
public:
    // Lays the window out as the desktop changes it.
    explicit EventosJanela(JanelaAmpliada& j) : ampliada(j) {}
    // Once the window is shown, before it is laid out: the notes begin, and RandR's changes of
    // the screen's layout are asked for on the library's connection.
    void Abrir();
    // Acts on what came since the last pass; true when the window's size changed.
    bool Atender();
    // Whether nothing noted waits to be acted on.
    bool Sossegado() const;

    // What a pass's events ask of the window: its last size, if it changed, whether a part of
    // it was uncovered, and whether the monitors changed.
    struct Resumo {
        bool mudou = false, exposta = false, monitores = false;
        int largura = 0, altura = 0;
    };
    // Adds one event to it; janela is the frame the window manager sizes, eventoRandr the first
    // of RandR's events (-1 without RandR). True for RandR's own.
    static bool Somar(Resumo& r, const _XEvent& e, unsigned long janela, int eventoRandr);

    // Xlib's hook on those events, which it calls with no pointer of the game's
    // (Plataforma::Dona), with its own lock held: the event is only noted here.
    int Converteu(_XDisplay* d, _XEvent* e, _xEvent* fio);

private:
    JanelaAmpliada& ampliada;
    static constexpr int TIPOS_X = 128;  // the event types a hook may replace, extensions' too
    unsigned long janela = 0;
    int eventoRandr = -1;  // the first of RandR's events, where the server has it
    mutable std::mutex guarda;
    Resumo notado;         // under guarda
    bool comTela = false;  // under guarda: a screen change to hand to Xlib
    XEvent telaMudou{};    // the last RandR screen change, as Xlib converted it
    std::atomic<bool> novidade{false};
    int (*conversores[TIPOS_X])(_XDisplay*, _XEvent*, _xEvent*) = {};
};

}  // namespace maraberto

#endif
