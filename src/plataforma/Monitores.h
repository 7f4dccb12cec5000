#ifndef MAR_ABERTO_MONITORES_H
#define MAR_ABERTO_MONITORES_H

#include <vector>

#include "plataforma/Geometria.h"

namespace maraberto {

// The monitors of the X screen the window is on, as RandR 1.5 names them (a laptop's panel beside
// a monitor is one X screen of both): the whole screen as one monitor where RandR cannot tell.
class Monitores {
public:
    // With the library's lock held.
    static std::vector<Retangulo> Ler();
};

}  // namespace maraberto

#endif
