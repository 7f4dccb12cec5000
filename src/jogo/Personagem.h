#ifndef MAR_ABERTO_PERSONAGEM_H
#define MAR_ABERTO_PERSONAGEM_H

#include <memory>

#include "jogo/Constantes.h"

struct BITMAP;

namespace maraberto {
class QuadroReduzido;

// A character of the level: a sprite sheet, a place, the frame in use and four blocking flags.
class Personagem {
public:
    Personagem() {}
    ~Personagem();  // not virtual: characters are members, never deleted through the base

    // The sheet (not owned); its frames are shrunk once here, for every pass to draw.
    void setimg(BITMAP* i);
    void setbuffer(BITMAP* b) { buffer = b; }
    void setx(short v) { x = v; }
    void sety(short v) { y = v; }
    void seth(short v) { h = v; }
    void setl(short v) { l = v; }
    void setvx(short v) { vx = v; }
    void setvy(short v) { vy = v; }
    void setsx(short v) { sx = v; }
    void setsy(short v) { sy = v; }
    void setdirecao(short v) { direcao = v; }

    BITMAP* getimg() const { return img; }
    BITMAP* getbuffer() const { return buffer; }
    short getx() const { return x; }
    short gety() const { return y; }
    short geth() const { return h; }
    short getl() const { return l; }
    short getvx() const { return vx; }
    short getvy() const { return vy; }
    short getsx() const { return sx; }
    short getsy() const { return sy; }
    short getdirecao() const { return direcao; }
    bool getbloqcima() const { return bloqcima; }
    bool getbloqbaixo() const { return bloqbaixo; }
    bool getbloqdireita() const { return bloqdireita; }
    bool getbloqesquerda() const { return bloqesquerda; }

    // All a drawn frame of the character depends on: the sheet, the rectangle in it and the place.
    struct Pose {
        const BITMAP* img;
        short x, y, sx, sy, l, h;
        bool operator==(const Pose& o) const;
    };
    Pose getpose() const { return {img, x, y, sx, sy, l, h}; }

    // Start values: size, place, steps and the start frame.
    void Posicionar(const Partida& p);

    void Desenha() const { Desenha(getpose()); }
    // The character as it stood in p (its sheet's frames, p's rectangle and place).
    void Desenha(const Pose& p) const;
    virtual void Movimento() = 0;

protected:
    void TrocaQuadro(const Quadro& q);
    // The prepared frame of p's rectangle; null for one set by hand that is none of them.
    const QuadroReduzido* QuadroDe(const Pose& p) const;

    BITMAP* img = nullptr;
    BITMAP* buffer = nullptr;
    short x = 0;
    short y = 0;
    short h = 0;
    short l = 0;
    short vx = 0;
    short vy = 0;
    short sx = 0;
    short sy = 0;
    short direcao = Quadros::VERTICAL;
    bool bloqcima = false;
    bool bloqbaixo = false;
    bool bloqdireita = false;
    bool bloqesquerda = false;

private:
    struct Reduzidos;
    // The four frames of img shrunk (down, up, right, left); a copy of the character shares them.
    std::shared_ptr<const Reduzidos> reduzidos;
};

}  // namespace maraberto

#endif
