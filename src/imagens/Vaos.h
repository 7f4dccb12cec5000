#ifndef MAR_ABERTO_VAOS_H
#define MAR_ABERTO_VAOS_H

#include <vector>

struct BITMAP;

namespace maraberto {

// Where a picture with mask pixels lets what lies under it show: on each of its rows, the runs of
// mask pixels, worked out once for the picture. The layer under it and the picture are then drawn
// in one go, each pixel copied once from whichever of the two shows there: not the whole layer
// first and the picture over most of it, nor the picture's runs decoded pixel by pixel.
class Vaos {
public:
    // The runs of cobertura's mask pixels; none for null.
    void Calcular(BITMAP* cobertura);
    // Whether the runs are those of b, worked out already.
    bool SaoDe(const BITMAP* b) const { return b != nullptr && calculadoDe == b; }
    void Limpar();  // gives their memory back

    // What blit(baixo, destino, 0, 0, bx, by, baixo->w, baixo->h) and then the masked draw of
    // cima (the picture of the runs) at (cx, cy) draw. Only for bitmaps of one depth in memory:
    // false, and nothing drawn, otherwise.
    bool Compoe(BITMAP* baixo, int bx, int by, BITMAP* cima, int cx, int cy, BITMAP* destino) const;
    // The columns [inicio, fim) from the first run of the picture's row to the end of its last:
    // where the layer under it may show on that row. False when none does.
    bool Extensao(int linha, int& inicio, int& fim) const;

private:
    struct Vao {
        int inicio, fim;  // [inicio, fim) of the picture's row
    };
    // A picture placed on the destination.
    struct Camada {
        BITMAP* img;
        int x, y;
    };
    static void Copia(const Camada& de, BITMAP* destino, int y, int x0, int x1);
    void CompoeLinha(const Camada& baixo, const Camada& cima, BITMAP* destino, int y) const;

    const BITMAP* calculadoDe = nullptr;
    int largura = 0;
    std::vector<int> primeiro;  // per row, its first run in vaos; one more at the end
    std::vector<Vao> vaos;
};

}  // namespace maraberto

#endif
