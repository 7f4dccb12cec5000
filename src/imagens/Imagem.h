#ifndef MAR_ABERTO_IMAGEM_H
#define MAR_ABERTO_IMAGEM_H

#include <memory>

struct BITMAP;

namespace maraberto {

struct LiberaBitmap {
    void operator()(BITMAP* b) const;
};

// A bitmap with one owner, which frees it: whoever holds the Imagem holds the picture.
using Imagem = std::unique_ptr<BITMAP, LiberaBitmap>;

// A bitmap of its own with b's pixels, at b's depth; empty when b is null or memory is short.
Imagem Copia(BITMAP* b);

}  // namespace maraberto

#endif
