#include "plataforma/Cortina.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/extensions/shape.h>

#include <cstdio>

namespace maraberto {

namespace {
bool HaCompositor(Display* d) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "_NET_WM_CM_S%d", _xwin.screen);
    return XGetSelectionOwner(d, XInternAtom(d, nome, False)) != None;
}

// Clicks and motion reach the windows under it, as if it were not there (the Shape extension's
// input region, 1.1 and later).
void SemEntrada(Display* d, Window w) {
    int evento = 0, erro = 0, maior = 0, menor = 0;
    if (!XShapeQueryExtension(d, &evento, &erro) || !XShapeQueryVersion(d, &maior, &menor) ||
        (maior == 1 && menor < 1))
        return;
    XShapeCombineRectangles(d, w, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}
}  // namespace

void Cortina::Fechar() {
    Display* d = _xwin.display;
    if (cortina != None || HaCompositor(d)) return;
    const Window raiz = RootWindow(d, _xwin.screen);
    XSetWindowAttributes a{};
    // No background: mapped, it paints nothing, and the screen keeps its pixels.
    a.background_pixmap = None;
    a.override_redirect = True;
    cortina =
        XCreateWindow(d, raiz, 0, 0, static_cast<unsigned>(DisplayWidth(d, _xwin.screen)),
                      static_cast<unsigned>(DisplayHeight(d, _xwin.screen)), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixmap | CWOverrideRedirect, &a);
    SemEntrada(d, cortina);
    XMapRaised(d, cortina);
}

void Cortina::Abrir() {
    if (cortina == None) return;
    XDestroyWindow(_xwin.display, cortina);
    cortina = None;
}

}  // namespace maraberto
