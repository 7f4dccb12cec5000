// The game's icon: the two players' boats racing up the game's own sea, inside a rounded square.
// It is painted once at a large size and shrunk by area to each size the desktop asks for, so
// even the smallest keeps soft edges and the boats' colours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Pincel.h"
#include "Pinturas.h"

using namespace pincel;

namespace pinturas {

namespace {

constexpr int LADO = 512;  // the painting; every icon is shrunk from it
constexpr double MARGEM = 16;
constexpr double RAIO = 88;  // of the square's corners
constexpr double ARO = 12;   // the dark rim inside the square's edge
constexpr Rgb COR_ARO{8, 24, 46};
constexpr Rgb SOMBRA{4, 14, 28};
constexpr double ALFA_SOMBRA = 0.4;
constexpr int DESVIO_SOMBRA = 10;
constexpr int MAR_X = 150, MAR_Y = 40;  // the part of the sea tile shown

// Where each boat's nose-up frame goes: side by side, player one a little ahead.
constexpr int BARCO_L = 2 * Quadros::CIMA.l, BARCO_H = 2 * Quadros::CIMA.h;
constexpr int VAO = 44;
constexpr int BARCO1_X = (LADO - 2 * BARCO_L - VAO) / 2, BARCO1_Y = (LADO - BARCO_H) / 2 - 26;
constexpr int BARCO2_X = BARCO1_X + BARCO_L + VAO, BARCO2_Y = BARCO1_Y + 52;

// A colour with its coverage, premultiplied, so that shrinking weighs colours by how much shows.
struct Rgba {
    double r, g, b, a;
};

struct Imagem {
    int l, h;
    std::vector<Rgba> p;
    Imagem(int largura, int altura)
        : l(largura), h(altura), p(static_cast<size_t>(largura) * altura, Rgba{0, 0, 0, 0}) {}
    Rgba& Em(int x, int y) { return p[static_cast<size_t>(y) * l + x]; }
};

// Signed distance from the rounded square's edge: negative inside.
double DistanciaDaBorda(double x, double y) {
    const double meio = LADO / 2.0, meiaLargura = meio - MARGEM - RAIO;
    const double qx = std::abs(x - meio) - meiaLargura, qy = std::abs(y - meio) - meiaLargura;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           RAIO;
}

void Barco(BITMAP* tela, BITMAP* folha, int x0, int y0) {
    for (int y = 0; y < BARCO_H; ++y)
        for (int x = 0; x < BARCO_L; ++x)
            if (!EhRosa(folha, Quadros::CIMA.sx + x, Quadros::CIMA.sy + y))
                Funde(tela, x0 + x + DESVIO_SOMBRA, y0 + y + DESVIO_SOMBRA, SOMBRA, ALFA_SOMBRA);
    for (int y = 0; y < BARCO_H; ++y)
        for (int x = 0; x < BARCO_L; ++x)
            if (!EhRosa(folha, Quadros::CIMA.sx + x, Quadros::CIMA.sy + y))
                Pinta(tela, x0 + x, y0 + y, Le(folha, Quadros::CIMA.sx + x, Quadros::CIMA.sy + y));
}

Imagem Pintura(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2) {
    BITMAP* tela = create_bitmap(LADO, LADO);
    blit(ladrilho, tela, MAR_X, MAR_Y, 0, 0, LADO, LADO);
    Barco(tela, folha1, BARCO1_X, BARCO1_Y);
    Barco(tela, folha2, BARCO2_X, BARCO2_Y);
    Imagem im(LADO, LADO);
    for (int y = 0; y < LADO; ++y)
        for (int x = 0; x < LADO; ++x) {
            const double d = DistanciaDaBorda(x + 0.5, y + 0.5);
            const double a = std::clamp(0.5 - d, 0.0, 1.0);
            const Rgb c = Mistura(Le(tela, x, y), COR_ARO, Suave(-ARO - 1, -ARO + 1, d));
            im.Em(x, y) = {c.r * a, c.g * a, c.b * a, a};
        }
    destroy_bitmap(tela);
    return im;
}

// Shrinks n samples, `passo` apart from `de`, to m samples `passoPara` apart from `para`: each
// new sample is the mean of the stretch of old ones it covers, parts of samples included.
void Encolhe(const Rgba* de, int n, int passo, Rgba* para, int m, int passoPara) {
    const double s = double(n) / m;
    for (int i = 0; i < m; ++i) {
        const double inicio = i * s, fim = inicio + s;
        Rgba soma{0, 0, 0, 0};
        for (int k = static_cast<int>(inicio); k < n && k < fim; ++k) {
            const double w = std::min(fim, k + 1.0) - std::max(inicio, double(k));
            const Rgba& o = de[static_cast<ptrdiff_t>(k) * passo];
            soma = {soma.r + w * o.r, soma.g + w * o.g, soma.b + w * o.b, soma.a + w * o.a};
        }
        para[static_cast<ptrdiff_t>(i) * passoPara] = {soma.r / s, soma.g / s, soma.b / s,
                                                       soma.a / s};
    }
}

Imagem Reduz(Imagem& im, int lado) {
    Imagem larga(lado, im.h), final(lado, lado);
    for (int y = 0; y < im.h; ++y) Encolhe(&im.Em(0, y), im.l, 1, &larga.Em(0, y), lado, 1);
    for (int x = 0; x < lado; ++x)
        Encolhe(&larga.Em(x, 0), im.h, larga.l, &final.Em(x, 0), lado, final.l);
    return final;
}

int Canal(double premultiplicado, double a) {
    return std::clamp(static_cast<int>(std::lround(premultiplicado / a)), 0, 255);
}

}  // namespace

BITMAP* PintaIcone(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2, int lado) {
    Imagem pintura = Pintura(ladrilho, folha1, folha2);
    Imagem im = Reduz(pintura, lado);
    BITMAP* b = create_bitmap_ex(32, lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            const Rgba& c = im.Em(x, y);
            const int a = std::clamp(static_cast<int>(std::lround(c.a * 255)), 0, 255);
            putpixel(b, x, y,
                     a == 0 ? makeacol32(0, 0, 0, 0)
                            : makeacol32(Canal(c.r, c.a), Canal(c.g, c.a), Canal(c.b, c.a), a));
        }
    return b;
}

namespace {
// Two of these name each colour of the XPM: 4096 names, more than the pixels of a window icon.
constexpr char LETRAS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.#";
constexpr int N_LETRAS = sizeof LETRAS - 1;
constexpr int MEIO_OPACO = 128;  // an XPM pixel is opaque or not: at least half covered shows
// The window manager's copy of the icon costs the game one request to the X server for each of
// its colours as the window is made: 16 levels a channel keep them to a few hundred.
constexpr int PASSO_CANAL = 17;

int Nivel(int canal) {
    return (canal + PASSO_CANAL / 2) / PASSO_CANAL * PASSO_CANAL;
}

std::string NomeDaCor(size_t i) {
    return {LETRAS[i / N_LETRAS % N_LETRAS], LETRAS[i % N_LETRAS]};
}
// _NET_WM_ICON's layout: for each size its width, its height, then its pixels as ARGB, row by
// row, not premultiplied: the same values as the desktop icon's PNG at that size.
void EscreveArgb(std::FILE* f, const std::vector<BITMAP*>& icones) {
    size_t total = 0;
    for (BITMAP* b : icones) total += 2 + size_t(b->w) * b->h;
    std::fprintf(f, "const unsigned long ICONE_ARGB[] = {\n");
    for (BITMAP* b : icones) {
        std::fprintf(f, "    %d, %d,\n", b->w, b->h);
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const int c = getpixel(b, x, y);
                std::fprintf(f, "%s0x%02x%02x%02x%02xul,%s", x % 8 == 0 ? "    " : " ", geta32(c),
                             getr32(c), getg32(c), getb32(c), x % 8 == 7 ? "\n" : "");
            }
        if (b->w % 8 != 0) std::fprintf(f, "\n");
    }
    std::fprintf(f, "};\n\nconst unsigned long ICONE_ARGB_TAMANHO = %zu;\n\n", total);
}
}  // namespace

bool EscreveIconeXpm(const char* caminho, BITMAP* icone, const std::vector<BITMAP*>& argb) {
    // Each pixel as "#rrggbb", or None where it is mostly clear; then a name for each colour.
    std::vector<std::string> cores;
    std::map<std::string, size_t> indice;
    std::vector<size_t> pixels;
    for (int y = 0; y < icone->h; ++y)
        for (int x = 0; x < icone->w; ++x) {
            const int c = getpixel(icone, x, y);
            char cor[8] = "None";
            if (geta32(c) >= MEIO_OPACO)
                std::snprintf(cor, sizeof cor, "#%02x%02x%02x", Nivel(getr32(c)), Nivel(getg32(c)),
                              Nivel(getb32(c)));
            const auto novo = indice.emplace(cor, cores.size());
            if (novo.second) cores.push_back(cor);
            pixels.push_back(novo.first->second);
        }
    if (cores.size() > static_cast<size_t>(N_LETRAS) * N_LETRAS) return false;
    std::FILE* f = std::fopen(caminho, "w");
    if (f == nullptr) return false;
    std::fprintf(f,
                 "// Written by pinta-imagens --xpm as the game builds: the window's icon, in the\n"
                 "// XPM form the game library gives the window manager.\n"
                 "#include \"plataforma/IconeJanela.h\"\n\n"
                 "namespace maraberto {\n\n"
                 "const char* const ICONE_JANELA[] = {\n"
                 "    \"%d %d %zu 2\",\n",
                 icone->w, icone->h, cores.size());
    for (size_t i = 0; i < cores.size(); ++i)
        std::fprintf(f, "    \"%s c %s\",\n", NomeDaCor(i).c_str(), cores[i].c_str());
    for (int y = 0; y < icone->h; ++y) {
        std::string linha;
        for (int x = 0; x < icone->w; ++x) linha += NomeDaCor(pixels[size_t(y) * icone->w + x]);
        std::fprintf(f, "    \"%s\",\n", linha.c_str());
    }
    std::fprintf(f, "};\n\n");
    EscreveArgb(f, argb);
    std::fprintf(f, "}  // namespace maraberto\n");
    return std::fclose(f) == 0;
}

}  // namespace pinturas
