/*
 * Lists the monitors as rectangles in the X screen's own coordinates, asking RandR first and
 * falling back to the whole screen, so the list returned is never empty.
 */
#include "plataforma/Monitores.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/extensions/Xrandr.h>

namespace maraberto {

namespace {
bool TemMonitores(Display* d) {
    int evento = 0, erro = 0, maior = 0, menor = 0;
    // Versions compare as pairs: 1.4 fails, 1.5 and 2.0 pass.
    return XRRQueryExtension(d, &evento, &erro) && XRRQueryVersion(d, &maior, &menor) &&
           (maior > 1 || (maior == 1 && menor >= 5));
}
}  // namespace

std::vector<Retangulo> Monitores::Ler() {
    Display* d = _xwin.display;
    std::vector<Retangulo> monitores;
    if (TemMonitores(d)) {
        int n = 0;
        if (XRRMonitorInfo* m = XRRGetMonitors(d, RootWindow(d, _xwin.screen), True, &n)) {
            for (int i = 0; i < n; ++i)
                if (m[i].width > 0 && m[i].height > 0)
                    monitores.push_back({m[i].x, m[i].y, m[i].width, m[i].height});
            XRRFreeMonitors(m);
        }
    }
    // Reached without RandR 1.5, on a null answer, or when no monitor had a size.
    if (monitores.empty())
        monitores.push_back({0, 0, DisplayWidth(d, _xwin.screen), DisplayHeight(d, _xwin.screen)});
    return monitores;
}

}  // namespace maraberto
