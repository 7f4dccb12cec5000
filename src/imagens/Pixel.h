// One pixel of a bitmap's row, read straight from memory at any depth, as the run-length copy
// and the mask test read it.
#ifndef MAR_ABERTO_PIXEL_H
#define MAR_ABERTO_PIXEL_H

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdint>
#include <cstring>

namespace maraberto {

inline int PixelDaLinha(const unsigned char* linha, int bytes, int x) {
    const unsigned char* p = linha + x * bytes;
    if (bytes == 1) return *p;
    if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    if (bytes == 3) return READ3BYTES(p);
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<int>(v);
}

}  // namespace maraberto

#endif
