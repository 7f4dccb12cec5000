#ifndef MAR_ABERTO_CENARIO_H
#define MAR_ABERTO_CENARIO_H

#include "imagens/Figura.h"

struct BITMAP;

namespace maraberto {

// One layer of scenery: a picture drawn into the back buffer, with the sea's slow scroll.
class Cenario {
public:
    Cenario() {}
    ~Cenario();

    void setbuffer(BITMAP* b) { buffer = b; }
    void setimg(BITMAP* i);  // the layer owns it from now on
    void setx(short n) { x = n; }
    void sety(short n) { y = n; }
    void setv(short n) { v = n; }
    void setRV(short n) { RV = n; }

    BITMAP* getbuffer() const { return buffer; }
    BITMAP* getimg() const { return img; }
    short getx() const { return x; }
    short gety() const { return y; }
    short getv() const { return v; }
    short getRV() const { return RV; }

    void Liberar();
    void Desenha();
    // Whether Desenha at the layer's place writes every pixel of the buffer, opaquely.
    bool CobreOBuffer() const { return figura.Cobre(buffer, x, y); }
    void Movimento();

private:
    BITMAP* buffer = nullptr;
    BITMAP* img = nullptr;
    Figura figura;  // how img is drawn
    short x = 0;
    short y = 0;
    short v = 0;
    short RV = 0;
};

}  // namespace maraberto

#endif
