#ifndef MAR_ABERTO_CURSORDOMENU_H
#define MAR_ABERTO_CURSORDOMENU_H

#include "jogo/Constantes.h"

struct BITMAP;

namespace maraberto {

// The cursor of the root menu and of the exit question: the right frame of player one's sheet,
// shrunk, drawn masked. The sheet is not owned.
class CursorDoMenu {
public:
    void setimg(BITMAP* b) { img = b; }
    BITMAP* getimg() const { return img; }

    void Desenha(BITMAP* buffer, const Ponto& p) const;

private:
    BITMAP* img = nullptr;
};

}  // namespace maraberto

#endif
