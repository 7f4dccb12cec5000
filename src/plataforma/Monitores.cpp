/*
 * Asks RandR for the active monitors of the X screen and turns them into rectangles in that
 * screen's coordinates. Ler talks to X and frees what it was given; DosMonitores works only on the
 * array and sizes passed to it, with no display.
 */
#include "plataforma/Monitores.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/extensions/Xrandr.h>

namespace maraberto {

namespace {
bool TemMonitores(Display* d) {
    int evento = 0, erro = 0, maior = 0, menor = 0;
    // Monitor requests came with RandR 1.5: at 1.4 this is false, and Ler falls back to the whole
    // screen.
    return XRRQueryExtension(d, &evento, &erro) && XRRQueryVersion(d, &maior, &menor) &&
           (maior > 1 || (maior == 1 && menor >= 5));
}
}  // namespace

std::vector<Retangulo> Monitores::Ler() {
    Display* d = _xwin.display;
    const int largura = DisplayWidth(d, _xwin.screen), altura = DisplayHeight(d, _xwin.screen);
    int n = 0;
    XRRMonitorInfo* m =
        TemMonitores(d) ? XRRGetMonitors(d, RootWindow(d, _xwin.screen), True, &n) : nullptr;
    std::vector<Retangulo> monitores = DosMonitores(m, n, largura, altura);
    if (m) XRRFreeMonitors(m);
    return monitores;
}

std::vector<Retangulo> Monitores::DosMonitores(const XRRMonitorInfo* m, int n, int largura,
                                               int altura) {
    std::vector<Retangulo> monitores;
    for (int i = 0; m != nullptr && i < n; ++i)
        if (m[i].width > 0 && m[i].height > 0)
            monitores.push_back({m[i].x, m[i].y, m[i].width, m[i].height});
    if (monitores.empty()) monitores.push_back({0, 0, largura, altura});
    return monitores;
}

}  // namespace maraberto
