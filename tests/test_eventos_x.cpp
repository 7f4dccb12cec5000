// The X server's and the kernel's events as the platform reads them, fed to it without a display.
// Google Test first: Xlib's macros (None, Bool, ...) would break its headers.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <sys/inotify.h>

#include <vector>

#include "plataforma/EventosJanela.h"
#include "plataforma/Manetes.h"
#include "plataforma/MapaTeclado.h"
#include "plataforma/Monitores.h"
#include "plataforma/QuadroCompartilhado.h"
#include "plataforma/Visibilidade.h"

using namespace maraberto;

namespace {
// Made-up ids, as no server is asked about them: the tests need them only to differ from one
// another.
constexpr Window JANELA = 0x400001, MOLDURA = 0x600007, OUTRA = 0x800003;
constexpr Atom ESTADO = 301, OUTRO_ATOMO = 302;

XEvent Evento(int tipo, Window w) {
    XEvent e{};
    e.type = tipo;
    e.xany.window = w;
    return e;
}

// Of a window that changed: not the one the event was sent to (its parent may be).
XEvent DaJanela(int tipo, Window w) {
    // The receiving window is OUTRA on purpose: code that read xany.window instead of the event's
    // own window field would miss the change to JANELA or MOLDURA.
    XEvent e = Evento(tipo, OUTRA);
    if (tipo == MapNotify) e.xmap.window = w;
    if (tipo == UnmapNotify) e.xunmap.window = w;
    if (tipo == DestroyNotify) e.xdestroywindow.window = w;
    return e;
}

XEvent Visto(Window w, int estado) {
    XEvent e = Evento(VisibilityNotify, w);
    e.xvisibility.state = estado;
    return e;
}

XEvent Propriedade(Window w, Atom a) {
    XEvent e = Evento(PropertyNotify, w);
    e.xproperty.atom = a;
    return e;
}

// Here the receiver and the window resized are both w, so these rows do not tell the two fields
// apart as DaJanela does.
XEvent Configurado(Window w, int largura, int altura) {
    XEvent e = Evento(ConfigureNotify, w);
    e.xconfigure.window = w;
    e.xconfigure.width = largura;
    e.xconfigure.height = altura;
    return e;
}
}  // namespace

// Ler gets the window, its frame and the atom of the state property, and gives one signal per
// event. Partly covered counts as uncovered, since something still shows. A change to the frame
// matters as much as one to the window, while the same event about OUTRA must give NADA, or
// another program's window would change what is believed of this one.
TEST(EventosX, WhatEachEventTellsOfWhetherTheWindowIsSeen) {
    using S = Visibilidade::Sinal;
    const struct {
        const char* nome;
        XEvent e;
        S sinal;
    } casos[] = {
        {"uncovered", Visto(JANELA, VisibilityUnobscured), S::DESCOBERTA},
        {"a corner under a chat window still shows", Visto(JANELA, VisibilityPartiallyObscured),
         S::DESCOBERTA},
        {"wholly covered", Visto(JANELA, VisibilityFullyObscured), S::COBERTA},
        {"another window covered", Visto(OUTRA, VisibilityFullyObscured), S::NADA},
        {"the frame mapped", DaJanela(MapNotify, MOLDURA), S::MAPEADA},
        {"the window unmapped", DaJanela(UnmapNotify, JANELA), S::DESMAPEADA},
        {"another window unmapped", DaJanela(UnmapNotify, OUTRA), S::NADA},
        {"the frame destroyed", DaJanela(DestroyNotify, MOLDURA), S::DESTRUIDA},
        {"another window destroyed", DaJanela(DestroyNotify, OUTRA), S::NADA},
        {"the window manager's state changed", Propriedade(MOLDURA, ESTADO), S::ESTADO},
        {"another property", Propriedade(MOLDURA, OUTRO_ATOMO), S::NADA},
        {"another window's state", Propriedade(OUTRA, ESTADO), S::NADA},
        {"resized", Configurado(JANELA, 1600, 1200), S::NADA},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Visibilidade::Ler(c.e, JANELA, MOLDURA, ESTADO), c.sinal) << c.nome;
}

// Somar adds one event at a time to the same Resumo, so a whole pass ends in one answer. In the
// long row 1600x1200 is replaced by 2400x1800, and the 10x10 of OUTRA between them is ignored.
TEST(EventosX, APassOfWindowEventsAsksForTheLastSizeTheMarginsAndTheMonitors) {
    // The server hands out an extension's event numbers at run time, so Somar takes RandR's first
    // one as an argument; 89 is a sample.
    constexpr int RANDR = 89;  // RRScreenChangeNotify on this connection; RRNotify follows it
    const XEvent telaMudou = Evento(RANDR, OUTRA), monitorMudou = Evento(RANDR + 1, OUTRA);
    const struct {
        const char* nome;
        std::vector<XEvent> eventos;
        bool mudou, exposta, monitores;
        int largura, altura;
    } casos[] = {
        {"nothing", {}, false, false, false, 0, 0},
        {"uncovered", {Evento(Expose, JANELA)}, false, true, false, 0, 0},
        {"resized twice and uncovered: the last size",
         {Configurado(MOLDURA, 1600, 1200), Evento(Expose, JANELA), Configurado(OUTRA, 10, 10),
          Configurado(MOLDURA, 2400, 1800)},
         true,
         true,
         false,
         2400,
         1800},
        {"another window resized", {Configurado(OUTRA, 10, 10)}, false, false, false, 0, 0},
        {"the screen's layout changed", {telaMudou}, false, false, true, 0, 0},
        {"a monitor changed", {monitorMudou}, false, false, true, 0, 0},
    };
    for (const auto& c : casos) {
        EventosJanela::Resumo r;
        for (const XEvent& e : c.eventos) {
            // The result is true for RandR's two events alone, even though they carry OUTRA: they
            // are known by type, not by window. Resizes and exposures are summed yet return false.
            const bool daRandr = e.type == RANDR || e.type == RANDR + 1;
            EXPECT_EQ(EventosJanela::Somar(r, e, MOLDURA, RANDR), daRandr) << c.nome;
        }
        EXPECT_EQ(r.mudou, c.mudou) << c.nome;
        EXPECT_EQ(r.exposta, c.exposta) << c.nome;
        EXPECT_EQ(r.monitores, c.monitores) << c.nome;
        // Without a resize there is no size to compare, so the zeros in those rows are not
        // checked.
        if (c.mudou) {
            EXPECT_EQ(r.largura, c.largura) << c.nome;
            EXPECT_EQ(r.altura, c.altura) << c.nome;
        }
    }
}

// A monitor with no width is dropped even though its height is 1440. If that leaves the list
// empty, or there was none to begin with, the screen's own size becomes the one rectangle, so
// there is at least one monitor to place a window on.
TEST(EventosX, RandRsMonitorsWithoutTheEmptyOnesElseTheWholeScreen) {
    XRRMonitorInfo m[3]{};
    m[0].x = 0, m[0].y = 0, m[0].width = 1920, m[0].height = 1080;
    m[1].x = 1920, m[1].y = 0, m[1].width = 0, m[1].height = 1440;  // switched off
    m[2].x = 0, m[2].y = 1080, m[2].width = 2560, m[2].height = 1440;
    EXPECT_EQ(Monitores::DosMonitores(m, 3, 2560, 2520),
              (std::vector<Retangulo>{{0, 0, 1920, 1080}, {0, 1080, 2560, 1440}}));
    // Starting at m + 1 with a count of 1 passes just the monitor that is switched off.
    EXPECT_EQ(Monitores::DosMonitores(m + 1, 1, 2560, 2520),
              (std::vector<Retangulo>{{0, 0, 2560, 2520}}));
    EXPECT_EQ(Monitores::DosMonitores(nullptr, 0, 1024, 768),
              (std::vector<Retangulo>{{0, 0, 1024, 768}}));
}

// Cutting the left or top edge must shrink the size as well as move the origin: x -30 with width
// 100 becomes x 0 with width 70. On the far side, x 700 with width 200 would end at 900, so 100
// remain of an 800-wide image.
TEST(EventosX, ThePartOfAPutThatLiesOnTheImage) {
    const struct {
        Retangulo parte, fica;
    } casos[] = {
        {{10, 20, 100, 50}, {10, 20, 100, 50}},
        {{700, 550, 200, 100}, {700, 550, 100, 50}},
        {{-30, -40, 100, 100}, {0, 0, 70, 60}},
        {{-30, 0, 900, 700}, {0, 0, 800, 600}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QuadroCompartilhado::Recorte(c.parte, 800, 600), c.fica)
            << c.parte.x << "," << c.parte.y;
    // Wholly outside, no exact rectangle is promised, just a width or height of zero or less,
    // which the user of the result has to test for. Both cases touch the edge: x 800 is the first
    // column past the image, and y -10 with height 10 ends at row 0.
    for (const Retangulo fora : {Retangulo{800, 0, 10, 10}, Retangulo{0, -10, 10, 10}}) {
        const Retangulo r = QuadroCompartilhado::Recorte(fora, 800, 600);
        EXPECT_TRUE(r.largura <= 0 || r.altura <= 0) << fora.x << "," << fora.y;
    }
}

TEST(EventosX, AnotherKeyboardMapIsAnnouncedByTheCoreEventOrXkbs) {
    constexpr int XKB = 85;
    const auto Central = [](int pedido) {
        XEvent e = Evento(MappingNotify, None);
        e.xmapping.request = pedido;
        return e;
    };
    // XKB's events all arrive under one event number, with the kind in xkb_type. XEvent has no
    // member for them, so the same storage is viewed as an XkbEvent.
    const auto DoXkb = [](int tipo) {
        XEvent e = Evento(XKB, None);
        reinterpret_cast<XkbEvent&>(e).any.xkb_type = tipo;
        return e;
    };
    struct Caso {
        const char* nome;
        XEvent e;
        // The event number of XKB on this connection, or -1 where there is no XKB; the core event
        // must still be enough then.
        int xkb;
        bool muda;
    };
    const Caso casos[] = {
        {"the core event of the keyboard", Central(MappingKeyboard), XKB, true},
        {"the same with no XKB", Central(MappingKeyboard), -1, true},
        {"the core event of the modifiers", Central(MappingModifier), XKB, false},
        {"XKB's new keyboard (a layout switched)", DoXkb(XkbNewKeyboardNotify), XKB, true},
        {"XKB's changed map", DoXkb(XkbMapNotify), XKB, true},
        {"XKB's state (a modifier down)", DoXkb(XkbStateNotify), XKB, false},
        {"an XKB event with no XKB", DoXkb(XkbMapNotify), -1, false},
        {"a key", Evento(KeyPress, JANELA), XKB, false},
    };
    // Modifier and state events must not count as a new map, or pressing Shift would look like a
    // change of layout.
    for (const Caso& c : casos) EXPECT_EQ(MapaTeclado::MudaOTeclado(c.e, c.xkb), c.muda) << c.nome;
}

// A notice counts when it comes from the INPUT watch and names a js device. Attribute changes
// count too, because a device can appear before its permissions let it be opened. An overflow has
// no watch (-1) and no name, so it must be accepted before those are checked: one of the lost
// notices may have been a pad's.
TEST(EventosX, APadsDeviceOrLostNoticesMakeTheWatchLook) {
    constexpr int INPUT = 2, DEV = 1;
    const struct {
        const char* nome;
        unsigned mascara;
        int vigia;
        const char* arquivo;
        bool olha;
    } casos[] = {
        {"a pad plugged in", IN_CREATE, INPUT, "js0", true},
        {"its permissions given", IN_ATTRIB, INPUT, "js1", true},
        {"a keyboard's device", IN_CREATE, INPUT, "event3", false},
        {"a js name in /dev itself", IN_CREATE, DEV, "js0", false},
        {"notices lost: the queue overflowed", IN_Q_OVERFLOW, -1, "", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Manetes::AvisoDeManete(c.mascara, c.vigia, c.arquivo, INPUT), c.olha) << c.nome;
}
