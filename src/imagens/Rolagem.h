#ifndef MAR_ABERTO_ROLAGEM_H
#define MAR_ABERTO_ROLAGEM_H

#include <cstddef>
#include <vector>

struct BITMAP;

namespace maraberto {

// Where each row of a picture differs from the row above it, worked out once for the picture: what
// the picture drawn a few rows lower or higher changes of a window, with no compare of the pixels
// drawn. Much of the sea is alike from row to row, so its scroll changes far less than its rows.
class Rolagem {
public:
    // The columns [inicio, fim) of a row; none when fim <= inicio.
    struct Faixa {
        int inicio, fim;
    };

    void Calcular(BITMAP* img);
    bool SaoDe(const BITMAP* b) const { return b != nullptr && calculadoDe == b; }
    void Limpar();  // gives their memory back

    // The columns in which the picture's row b may differ from its row a: every column where any
    // row from a + 1 to b differs from the one above it. A row outside the picture (the buffer
    // under it shows there) may differ in every column.
    Faixa Entre(int a, int b) const {
        // One row apart, as the sea moves on nearly every step: the lower row's own.
        const int baixo = a > b ? a : b;
        if ((a - b == 1 || b - a == 1) && baixo - 1 >= 0 && baixo < static_cast<int>(faixas.size()))
            return faixas[static_cast<std::size_t>(baixo)];
        return EntreVarias(a, b);
    }

private:
    Faixa EntreVarias(int a, int b) const;

    const BITMAP* calculadoDe = nullptr;
    int largura = 0;
    std::vector<Faixa> faixas;  // per row, where it differs from the one above (none for row 0)
};

}  // namespace maraberto

#endif
