#ifndef MAR_ABERTO_GEOMETRIA_H
#define MAR_ABERTO_GEOMETRIA_H

#include <vector>

namespace maraberto {

// A rectangle of the desktop or of a window, in pixels.
struct Retangulo {
    int x, y, largura, altura;
    bool operator==(const Retangulo& o) const {
        return x == o.x && y == o.y && largura == o.largura && altura == o.altura;
    }
};

// Where the picture goes in a window of any size: the largest whole scale that fits, centred.
struct Enquadramento {
    int escala, x, y;
};

// The window's arithmetic, apart from X so that every case can be tried without a display.
class Geometria {
public:
    // The picture in a window of that size: a whole scale, at least 1, and its top-left corner.
    static Enquadramento Enquadrar(int largura, int altura);
    // The picture pixel under a window pixel, on one axis.
    static int PixelDaImagem(int janela, int deslocamento, int escala);
    // The smallest monitor that holds the window's centre; else the one it overlaps most; else the
    // first. -1 when there is none.
    static int MonitorDe(const std::vector<Retangulo>& monitores, const Retangulo& janela);
    // The window grown (or shrunk) to that size about its centre, then moved as little as it
    // takes to lie on the monitor with its frame's edges (left, right, top, bottom) as well.
    static Retangulo Centrar(const Retangulo& janela, int largura, int altura,
                             const Retangulo& monitor, const int moldura[4]);
    // The largest whole scale whose window fits a desktop of that size, room for panels left.
    static int EscalaQueCabe(int largura, int altura);
    // The largest whole scale whose window fits wholly on the monitor (at least 1).
    static int MaiorQueCabe(int largura, int altura);
};

}  // namespace maraberto

#endif
