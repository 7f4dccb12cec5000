// The painter's brushes: colours, blending, a seeded noise, and words in the library's own font.
#ifndef MAR_ABERTO_PINCEL_H
#define MAR_ABERTO_PINCEL_H

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pincel {

struct Rgb {
    int r, g, b;
};

constexpr Rgb ROSA{255, 0, 255};  // the mask colour: only ever painted on purpose

Rgb Mistura(Rgb a, Rgb b, double t);
Rgb Escala(Rgb c, double f);
Rgb Le(BITMAP* b, int x, int y);
bool EhRosa(BITMAP* b, int x, int y);
// Paints a colour; one that could come out as the mask colour is nudged off it.
void Pinta(BITMAP* b, int x, int y, Rgb c);
// Lays a colour over what is there, alfa 0 (nothing) to 1 (opaque); mask pixels stay untouched.
void Funde(BITMAP* b, int x, int y, Rgb c, double alfa);
void EnchePixel(BITMAP* b, Rgb c);  // the whole bitmap, mask colour allowed
int Cor(Rgb c);
double Suave(double a, double b, double x);  // smoothstep

// A small xorshift: the same pictures every run.
class Sorteio {
public:
    explicit Sorteio(uint32_t semente) : estado(semente ? semente : 0x9e3779b9u) {}
    uint32_t Proximo();
    double Real();                    // [0, 1)
    int Entre(int menor, int maior);  // inclusive
private:
    uint32_t estado;
};

// Value noise that wraps after `largura` x `altura` pixels, in [0, 1].
class Ruido {
public:
    Ruido(uint32_t semente, int largura, int altura, int celulasX, int celulasY, int oitavas);
    double Em(double x, double y) const;

private:
    double Camada(int oitava, double u, double v) const;
    uint32_t semente;
    double largura, altura;
    int celulasX, celulasY, oitavas;
};

// The box a painting touched, inclusive.
struct Caixa {
    int x1, y1, x2, y2;
};

// How a word is dressed: a top-to-bottom gradient, a dark rim and a soft shadow.
struct Estilo {
    Rgb cima, baixo, contorno;
    int espessura;  // rim, pixels
    int sombra;     // shadow offset, pixels (0: none)
};

int LarguraTexto(const std::string& texto, int escala);
// Writes `texto` with its glyph box's top-left corner at (x, y); returns the box it painted.
Caixa Escreve(BITMAP* b, const std::string& texto, int x, int y, int escala, const Estilo& e);
Caixa EscreveCentrado(BITMAP* b, const std::string& texto, int centroX, int y, int escala,
                      const Estilo& e);

// A rounded panel that darkens (or tints) what lies under it, with a light rim.
void Painel(BITMAP* b, int x1, int y1, int x2, int y2, int raio, Rgb tinta, double alfa, Rgb borda);

}  // namespace pincel

#endif
