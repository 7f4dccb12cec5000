#ifndef MAR_ABERTO_VAOS_H
#define MAR_ABERTO_VAOS_H

#include <vector>

struct BITMAP;

namespace maraberto {

// Where a picture with mask pixels lets what lies under it show: on each of its rows, the runs of
// mask pixels, worked out once for the picture. A layer drawn under it only there is copied where
// it will be seen, not also where the picture then covers it.
class Vaos {
public:
    // The runs of cobertura's mask pixels; none for null.
    void Calcular(BITMAP* cobertura);
    void Limpar();

    // What blit(origem, destino, 0, 0, ox, oy, origem->w, origem->h) draws, but only where the
    // picture of the runs, placed at (cx, cy), is mask or absent. Only for two bitmaps of one
    // depth in memory: false, and nothing drawn, otherwise.
    bool CopiaPor(BITMAP* origem, int ox, int oy, BITMAP* destino, int cx, int cy) const;

private:
    struct Vao {
        int inicio, fim;  // [inicio, fim) of the picture's row
    };
    struct Trecho {
        BITMAP* origem;
        BITMAP* destino;
        int ox, oy, bytes;
    };
    static void Copia(const Trecho& t, int y, int x0, int x1);
    void CopiaLinha(const Trecho& t, int y, int cx, int cy) const;

    int largura = 0;
    std::vector<int> primeiro;  // per row, its first run in vaos; one more at the end
    std::vector<Vao> vaos;
};

}  // namespace maraberto

#endif
