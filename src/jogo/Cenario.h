#ifndef MAR_ABERTO_CENARIO_H
#define MAR_ABERTO_CENARIO_H

#include "imagens/Figura.h"
#include "imagens/Imagem.h"
#include "imagens/Rolagem.h"
#include "imagens/Vaos.h"
#include "plataforma/Mudancas.h"

#include <vector>

struct BITMAP;

namespace maraberto {

// One layer of scenery: a picture drawn into the back buffer, with the sea's slow scroll.
class Cenario {
public:
    Cenario() {}

    void setbuffer(BITMAP* b) { buffer = b; }
    void setimg(Imagem i);   // the layer holds it from now on
    void setimg(BITMAP* i);  // the same; the picture it holds already stays
    void setx(short n) { x = n; }
    void sety(short n) { y = n; }
    void setv(short n) { v = n; }
    void setRV(short n) { RV = n; }

    BITMAP* getimg() const { return img.get(); }
    short getx() const { return x; }
    short gety() const { return y; }
    short getv() const { return v; }
    short getRV() const { return RV; }

    void Liberar();
    void Desenha() const { DesenhaEm(x, y); }
    // What Desenha and then cobertura.Desenha draw, each pixel copied once from whichever of the
    // two layers shows there; with the layer at the place given, as it stood an instant ago.
    void DesenhaSob(const Cenario& cobertura) { DesenhaSob(cobertura, x, y); }
    void DesenhaSob(const Cenario& cobertura, short emX, short emY);
    // What DesenhaSob(cobertura, emX, paraY) changes of the buffer that DesenhaSob(cobertura, emX,
    // deY) drew: the rows where the layer's pictures differ, each with the columns where they
    // may, where cobertura lets the layer show.
    void Rolou(const Cenario& cobertura, short emX, short deY, short paraY, Mudancas& m) const;
    // Whether Desenha at the layer's place writes every pixel of the buffer, opaquely.
    bool CobreOBuffer() const { return figura.Cobre(buffer, x, y); }
    void Movimento();

private:
    void DesenhaEm(short emX, short emY) const;
    void Prepara();
    bool TemVaos() const;
    // Where on the buffer's row the layer under this one shows, row by row: worked out again
    // only when the picture, its place or the buffer changed.
    const std::vector<Rolagem::Faixa>& Aberturas() const;
    Rolagem::Faixa Deixa(int linha) const;

    BITMAP* buffer = nullptr;
    Imagem img;
    Figura figura;            // how img is drawn
    mutable Vaos vaos;        // where img lets the layer under it show
    mutable Rolagem rolagem;  // where img's rows differ from the ones above
    mutable std::vector<Rolagem::Faixa> aberturas;
    mutable const BITMAP* aberturasDe = nullptr;
    mutable int aberturasEm[4] = {};  // the place and the buffer's size they were worked out for
    short x = 0;
    short y = 0;
    short v = 0;
    short RV = 0;
};

}  // namespace maraberto

#endif
