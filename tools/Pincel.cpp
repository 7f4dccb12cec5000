/*
 * Turns colours, noise and words into pixels on Allegro bitmaps. Blending goes through Funde,
 * which reads a pixel, mixes it with Mistura and hands it to Pinta, where Cor shifts it off the
 * mask colour. Ruido hashes lattice points, so a place has the same value in whatever order it is
 * asked; Sorteio advances a state, so its results depend on call order. Text becomes a mask in
 * Letras, gains a rim in Engorda and is layered by Escreve. Colours are packed for Allegro's
 * current depth, which must be set before the bitmaps are made.
 */
#include "Pincel.h"

#include <algorithm>
#include <cmath>

namespace pincel {

namespace {
int Limita(int v) {
    return std::clamp(v, 0, 255);
}
}  // namespace

Rgb Mistura(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {Limita(static_cast<int>(std::lround(a.r + (b.r - a.r) * t))),
            Limita(static_cast<int>(std::lround(a.g + (b.g - a.g) * t))),
            Limita(static_cast<int>(std::lround(a.b + (b.b - a.b) * t)))};
}

// A factor above 1 can overshoot, so the result is clamped: 250 at 1.06 gives 265, stored as 255.
Rgb Escala(Rgb c, double f) {
    return {Limita(static_cast<int>(std::lround(c.r * f))),
            Limita(static_cast<int>(std::lround(c.g * f))),
            Limita(static_cast<int>(std::lround(c.b * f)))};
}

Rgb Le(BITMAP* b, int x, int y) {
    const int p = getpixel(b, x, y);
    return {getr(p), getg(p), getb(p)};
}

bool EhRosa(BITMAP* b, int x, int y) {
    const Rgb c = Le(b, x, y);
    return c.r == ROSA.r && c.g == ROSA.g && c.b == ROSA.b;
}

int Cor(Rgb c) {
    // Kept off the mask colour even after a 15- or 16-bit desktop drops the low bits.
    if (c.r >= 248 && c.g < 8 && c.b >= 248) c.g = 8;
    return makecol(Limita(c.r), Limita(c.g), Limita(c.b));
}

void Pinta(BITMAP* b, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) return;
    putpixel(b, x, y, Cor(c));
}

void Funde(BITMAP* b, int x, int y, Rgb c, double alfa) {
    // The bounds come first because EhRosa reads the pixel.
    if (x < 0 || y < 0 || x >= b->w || y >= b->h || EhRosa(b, x, y)) return;
    Pinta(b, x, y, Mistura(Le(b, x, y), c, alfa));
}

void EnchePixel(BITMAP* b, Rgb c) {
    // Bypasses Cor, which would turn a mask-colour fill into (255, 8, 255).
    clear_to_color(b, makecol(c.r, c.g, c.b));
}

// The edges may be given in falling order: Suave(1, 0.3, x) is 1 up to x = 0.3 and drops to 0 at x
// = 1. Equal edges would divide by zero.
double Suave(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

uint32_t Sorteio::Proximo() {
    // Zero would map to itself for ever, which is why the constructor replaces a zero seed.
    estado ^= estado << 13;
    estado ^= estado >> 17;
    estado ^= estado << 5;
    return estado;
}

double Sorteio::Real() {
    // The top 24 bits over 2^24, so the largest result is still below 1.
    return (Proximo() >> 8) / 16777216.0;
}

int Sorteio::Entre(int menor, int maior) {
    // Needs maior >= menor. Entre(-3, 3) has a span of 7, so the remainder 0 to 6 lands on -3 to
    // 3.
    return menor + static_cast<int>(Proximo() % static_cast<uint32_t>(maior - menor + 1));
}

Ruido::Ruido(uint32_t s, int l, int h, int cx, int cy, int o)
    : semente(s), largura(l), altura(h), celulasX(cx), celulasY(cy), oitavas(o) {}

namespace {
double Valor(uint32_t semente, int i, int j) {
    uint32_t h = semente ^ (static_cast<uint32_t>(i) * 0x8da6b343u) ^
                 (static_cast<uint32_t>(j) * 0xd8163841u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // Divides by 2^24 - 1, so unlike Sorteio::Real this can reach exactly 1.
    return (h >> 8) / 16777215.0;
}
}  // namespace

double Ruido::Camada(int oitava, double u, double v) const {
    // Whole numbers of cells across the picture: the lattice wraps exactly at its edges.
    const int nx = celulasX << oitava, ny = celulasY << oitava;
    const double gx = u * nx, gy = v * ny;
    // floor, not a bare cast, keeps cells even left of zero: -0.25 belongs to cell -1, with
    // fraction 0.75.
    const int i = static_cast<int>(std::floor(gx)), j = static_cast<int>(std::floor(gy));
    const double fx = gx - i, fy = gy - j;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto em = [&](int a, int b) {
        // The second % brings negatives into range: with nx = 40, -1 becomes 39. The seed shift
        // gives octaves different lattices.
        return Valor(semente + oitava * 7919u, ((a % nx) + nx) % nx, ((b % ny) + ny) % ny);
    };
    const double topo = em(i, j) + (em(i + 1, j) - em(i, j)) * sx;
    const double base = em(i, j + 1) + (em(i + 1, j + 1) - em(i, j + 1)) * sx;
    return topo + (base - topo) * sy;
}

// Dividing by the summed weights keeps the result in [0, 1]: layers of 0.8 and 0.2 give (0.8 +
// 0.1) / 1.5 = 0.6. At least one octave is needed, or this is 0 / 0.
double Ruido::Em(double x, double y) const {
    const double u = x / largura, v = y / altura;
    double soma = 0, peso = 1, total = 0;
    for (int o = 0; o < oitavas; ++o) {
        soma += Camada(o, u, v) * peso;
        total += peso;
        peso *= 0.5;
    }
    return soma / total;
}

int LarguraTexto(const std::string& texto, int escala) {
    return text_length(font, texto.c_str()) * escala;
}

namespace {

// The word's pixels at the chosen size: the built-in font, rendered small and stretched up.
std::vector<bool> Letras(const std::string& texto, int escala, int& w, int& h) {
    const int pw = text_length(font, texto.c_str()), ph = text_height(font);
    BITMAP* pequeno = create_bitmap(pw, ph);
    // create_bitmap leaves the memory uncleared, and the text's background of -1 paints only the
    // glyphs.
    clear_to_color(pequeno, makecol(0, 0, 0));
    textout_ex(pequeno, font, texto.c_str(), 0, 0, makecol(255, 255, 255), -1);
    w = pw * escala;
    h = ph * escala;
    BITMAP* grande = create_bitmap(w, h);
    stretch_blit(pequeno, grande, 0, 0, pw, ph, 0, 0, w, h);
    std::vector<bool> m(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m[static_cast<size_t>(y) * w + x] = getr(getpixel(grande, x, y)) > 127;
    destroy_bitmap(grande);
    destroy_bitmap(pequeno);
    return m;
}

// The letters grown by a round brush of radius r, on a grid with a margin of r all round.
std::vector<bool> Engorda(const std::vector<bool>& m, int w, int h, int r) {
    const int gw = w + 2 * r, gh = h + 2 * r;
    std::vector<bool> g(static_cast<size_t>(gw) * gh);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m[static_cast<size_t>(y) * w + x]) continue;
            // The limit r * r + r rounds the brush: for r = 2 it is 6, so (2, 1) is in and (2, 2)
            // is out. The margin keeps all these writes inside the grid.
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r + r)
                        g[static_cast<size_t>(y + r + dy) * gw + (x + r + dx)] = true;
        }
    return g;
}

}  // namespace

Caixa Escreve(BITMAP* b, const std::string& texto, int x, int y, int escala, const Estilo& e) {
    int w = 0, h = 0;
    const std::vector<bool> m = Letras(texto, escala, w, h);
    const int r = e.espessura;
    const std::vector<bool> aro = Engorda(m, w, h, r);
    const int gw = w + 2 * r, gh = h + 2 * r;
    // Starts inside out so the first marked pixel sets all four sides; text without ink returns it
    // that way. Positions count even where painting is clipped. Rim 3 and shadow 4 reach 3 pixels
    // left of the ink and 7 right.
    Caixa caixa{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    auto marca = [&](int px, int py) {
        caixa = {std::min(caixa.x1, px), std::min(caixa.y1, py), std::max(caixa.x2, px),
                 std::max(caixa.y2, py)};
    };
    if (e.sombra > 0)
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx)
                if (aro[static_cast<size_t>(gy) * gw + gx]) {
                    const int px = x - r + gx + e.sombra, py = y - r + gy + e.sombra;
                    Funde(b, px, py, {0, 8, 20}, 0.55);
                    marca(px, py);
                }
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            if (aro[static_cast<size_t>(gy) * gw + gx]) {
                Pinta(b, x - r + gx, y - r + gy, e.contorno);
                marca(x - r + gx, y - r + gy);
            }
    // The glyphs' ink spans rows 0 to 6 of the 8: the gradient runs over those.
    const double altoTinta = 7.0 * escala;
    // Letters go last, over the rim, and need no marking since the rim mask contains them. At size
    // 5 the divisor is 35, so row 34 is 0.97 of the way to baixo.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (m[static_cast<size_t>(py) * w + px])
                Pinta(b, x + px, y + py, Mistura(e.cima, e.baixo, py / altoTinta));
    return caixa;
}

Caixa EscreveCentrado(BITMAP* b, const std::string& texto, int centroX, int y, int escala,
                      const Estilo& e) {
    // The font leaves one empty column after each glyph: centre the ink, not the cells.
    const int largura = LarguraTexto(texto, escala) - escala;
    // "BACK" at size 4 is 128 wide, less 4 for the empty column, so it starts 62 left of centreX.
    return Escreve(b, texto, centroX - largura / 2, y, escala, e);
}

void Painel(BITMAP* b, int x1, int y1, int x2, int y2, int raio, Rgb tinta, double alfa,
            Rgb borda) {
    // Both sides must span at least 2 * raio, or the clamps below get crossed limits.
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // Distance outside the rounded corner's circle, if the pixel lies in a corner box.
            const int cx = std::clamp(x, x1 + raio, x2 - raio);
            const int cy = std::clamp(y, y1 + raio, y2 - raio);
            // With raio 12, columns x1 to x1 + 2 on a straight side have d of 12 to 10 and form
            // the rim; x1 + 3 has 9 and takes the tint. The corner pixel has d near 17 and is
            // skipped.
            const double d = std::hypot(x - cx, y - cy);
            if (d > raio + 0.5) continue;
            // raio - d is the depth inside the edge, in corners and along the sides alike.
            if (d > raio - 3.0)
                Funde(b, x, y, borda, 0.85);
            else
                Funde(b, x, y, tinta, alfa);
        }
}

}  // namespace pincel
