#ifndef MAR_ABERTO_ROLAGEM_H
#define MAR_ABERTO_ROLAGEM_H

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
    Faixa Entre(int a, int b) const;

private:
    const BITMAP* calculadoDe = nullptr;
    int largura = 0;
    std::vector<Faixa> faixas;  // per row, where it differs from the one above (none for row 0)
};

}  // namespace maraberto

#endif
