#ifndef MAR_ABERTO_MUDANCAS_H
#define MAR_ABERTO_MUDANCAS_H

#include <array>

#include "plataforma/Geometria.h"
#include "plataforma/Janela.h"

struct BITMAP;

namespace maraberto {

// What a new picture changes of the one shown: a few rectangles, each a band of changed rows with
// the columns that changed in any of them. Rectangles, not whole rows: two boats moving over a
// still sea change two small patches, and at a scale of the window every pixel sent is composited
// again by the server.
class Mudancas {
public:
    static constexpr int MAXIMO = 8;
    // Rows this close together go into one rectangle: each rectangle is a request of its own.
    static constexpr int LACUNA_LINHAS = 16;

    // Compares the top left largura x altura of two bitmaps of one depth.
    void Comparar(BITMAP* novo, BITMAP* mostrado, int largura, int altura);

    // The whole top left largura x altura as one part (pictures of two depths cannot be compared,
    // and a picture drawn anew over a cleared or another one is all changed).
    void Tudo(int largura = Tela::LARGURA, int altura = Tela::ALTURA);
    // No change yet; then what a picture drawn over the last one says it changed, rectangle by
    // rectangle (past the last room, a rectangle widens the last one to cover both; one within
    // another adds nothing).
    void Nada() { quantos = 0; }
    void Soma(const Retangulo& r);
    void Soma(const Mudancas& m);
    // Columns x0 to x1 (past the end) of row y changed, rows given top to bottom: into the last
    // rectangle when it ends close above, as a compare finds them.
    void SomaLinha(int y, int x0, int x1);

    int getquantos() const { return quantos; }
    const Retangulo& get(int i) const { return partes[i]; }

private:
    std::array<Retangulo, MAXIMO> partes{};
    int quantos = 0;
    int fimDaUltima = 0;  // the row after the last changed row of the last rectangle
};

}  // namespace maraberto

#endif
