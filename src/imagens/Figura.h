#ifndef MAR_ABERTO_FIGURA_H
#define MAR_ABERTO_FIGURA_H

#include <cstddef>
#include <memory>

struct BITMAP;
struct RLE_SPRITE;

namespace maraberto {

struct LiberaRle {
    void operator()(RLE_SPRITE* s) const;
};

// A picture drawn with the masked sprite draw, done the fastest way that gives the same pixels:
// a picture with no pixel of the mask colour is copied whole, one with mask pixels is drawn from
// a run-length copy made once, which skips its transparent runs instead of testing every pixel.
// The library's per-pixel masked loop is most of the cost of a frame otherwise.
class Figura {
public:
    Figura() {}
    Figura(const Figura&) = delete;
    Figura& operator=(const Figura&) = delete;

    // Takes the picture (not owned) and prepares its drawing; null leaves nothing to draw.
    void setimg(BITMAP* b);
    BITMAP* getimg() const { return img; }
    bool getmascarada() const { return mascarada; }

    // What draw_sprite(destino, img, x, y) would draw.
    void Desenha(BITMAP* destino, int x, int y) const;
    // Whether that draw writes every pixel of destino: no mask pixel, the picture over the whole
    // of it, and no clipping rectangle smaller than it to stop the draw.
    bool Cobre(BITMAP* destino, int x, int y) const;
    void Liberar();

    static bool TemMascara(BITMAP* b);
    // What the library's run-length copy of b takes, in bytes.
    static std::size_t BytesDoRle(BITMAP* b);

private:
    static bool ReservaParaRle(BITMAP* b);

    BITMAP* img = nullptr;
    bool mascarada = false;
    std::unique_ptr<RLE_SPRITE, LiberaRle> rle;  // made once, freed with the picture's drawing
};

}  // namespace maraberto

#endif
