// The one colour type of the tests: three channels, written to a bitmap at its depth and read
// back through getr/getg/getb. Free of GoogleTest, so that programs beside the tests share it.
#ifndef MAR_ABERTO_TESTES_COR_H
#define MAR_ABERTO_TESTES_COR_H

#include <allegro.h>

#include <ostream>

namespace apoio {

struct Cor {
    int r, g, b;
    bool operator==(const Cor& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Cor& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& os, const Cor& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The pixel value of the colour at the library's current depth, or at the one given.
inline int Codigo(Cor c) {
    return makecol(c.r, c.g, c.b);
}
inline int Codigo(Cor c, int profundidade) {
    return makecol_depth(profundidade, c.r, c.g, c.b);
}

inline Cor CorEm(BITMAP* b, int x, int y) {
    const int p = getpixel(b, x, y);
    return {getr(p), getg(p), getb(p)};
}

constexpr Cor PRETO{0, 0, 0};
constexpr Cor ROSA{255, 0, 255};

}  // namespace apoio

#endif
