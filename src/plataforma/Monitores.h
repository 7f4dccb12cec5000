#ifndef MAR_ABERTO_MONITORES_H
#define MAR_ABERTO_MONITORES_H

#include <vector>

#include "plataforma/Geometria.h"

struct _XRRMonitorInfo;

namespace maraberto {

// The monitors of the X screen the window is on, as RandR 1.5 names them (a laptop's panel beside
// a monitor is one X screen of both): the whole screen as one monitor where RandR cannot tell.
class Monitores {
public:
    // With the library's lock held.
    static std::vector<Retangulo> Ler();
    // The n monitors RandR gave (none: nullptr), those of no size left out; the whole screen of
    // that size where none is left.
    static std::vector<Retangulo> DosMonitores(const _XRRMonitorInfo* m, int n, int largura,
                                               int altura);
};

}  // namespace maraberto

#endif
