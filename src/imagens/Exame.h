#ifndef MAR_ABERTO_EXAME_H
#define MAR_ABERTO_EXAME_H

#include <cstdint>
#include <string>

namespace maraberto {

// What the check found in the bytes of a picture read so far.
struct Exame {
    std::string falha;          // the fault and its fix; empty when the bytes are safe to load
    bool faltou = false;        // it ran out of bytes: more of the file could settle it
    std::uint64_t alcance = 0;  // the most bytes of the file the reader could take
    bool exato = true;          // alcance is the picture's exact end, not an RLE stream's bound
};

}  // namespace maraberto

#endif
