// The players' speedboats seen from above, painted once nose up at twice their size on screen,
// then turned into the four frames of the sheet. Every detail is at least 4 pixels wide, so it
// survives the half-size shrink, and the outline is thick enough to hold at the cursor's size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Pincel.h"
#include "Pinturas.h"

using namespace pincel;

namespace pinturas {

namespace {

constexpr int BW = 2 * Quadros::CIMA.l;  // the boat nose up: 130 x 354
constexpr int BH = 2 * Quadros::CIMA.h;
constexpr double CX = (BW - 1) / 2.0;
constexpr double MEIA_BOCA = 58;  // half the beam
constexpr int PROA = 4;           // y of the bow's tip
constexpr int COMPRIMENTO_PROA = 170;
constexpr int POPA = 328;  // y of the transom
constexpr int RAIO_POPA = 14;

constexpr Rgb CONTORNO{22, 18, 24};

struct Cores {
    Rgb casco, friso, conves, cockpit, listra, assento, numero;
};

// Player one: red hull, white deck, a red stripe. Player two: yellow hull, dark deck, twin stripes.
const Cores JOGADOR1{{206, 40, 36}, {246, 244, 236}, {236, 234, 226}, {176, 178, 180},
                     {206, 40, 36}, {150, 34, 34},   {26, 26, 34}};
const Cores JOGADOR2{{246, 196, 30}, {30, 30, 36},   {64, 68, 78}, {44, 46, 54},
                     {246, 196, 30}, {232, 120, 26}, {26, 26, 34}};

double MeiaLargura(int y) {
    if (y < PROA || y > POPA) return -1;
    if (y < PROA + COMPRIMENTO_PROA) {
        const double t = double(y - PROA) / COMPRIMENTO_PROA;
        return MEIA_BOCA * (1 - std::pow(1 - t, 1.7));
    }
    const double afina = std::max(0.0, double(y - 250) / (POPA - 250));
    return MEIA_BOCA - 4 * afina * afina;
}

bool NoCasco(int x, int y) {
    const double hw = MeiaLargura(y);
    if (hw < 0 || std::abs(x - CX) > hw) return false;
    // The transom's corners are rounded.
    const double dx = std::abs(x - CX) - (hw - RAIO_POPA), dy = y - (POPA - RAIO_POPA);
    return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= RAIO_POPA * RAIO_POPA;
}

// Distance of each hull pixel to the water, in pixels (chamfer 3-4); 0 outside the hull.
std::vector<double> Profundidade() {
    constexpr int GRANDE = 1 << 20;
    std::vector<int> d(static_cast<size_t>(BW) * BH);
    auto em = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * BW + x]; };
    auto le = [&](int x, int y) { return (x < 0 || y < 0 || x >= BW || y >= BH) ? 0 : em(x, y); };
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) em(x, y) = NoCasco(x, y) ? GRANDE : 0;
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x)
            if (em(x, y))
                em(x, y) = std::min({em(x, y), le(x - 1, y) + 3, le(x, y - 1) + 3,
                                     le(x - 1, y - 1) + 4, le(x + 1, y - 1) + 4});
    for (int y = BH - 1; y >= 0; --y)
        for (int x = BW - 1; x >= 0; --x)
            if (em(x, y))
                em(x, y) = std::min({em(x, y), le(x + 1, y) + 3, le(x, y + 1) + 3,
                                     le(x + 1, y + 1) + 4, le(x - 1, y + 1) + 4});
    std::vector<double> r(d.size());
    for (size_t i = 0; i < d.size(); ++i) r[i] = d[i] / 3.0;
    return r;
}

void Retangulo(BITMAP* b, int x1, int y1, int x2, int y2, int raio, Rgb c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int cx = std::clamp(x, x1 + raio, x2 - raio);
            const int cy = std::clamp(y, y1 + raio, y2 - raio);
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= raio * raio) Pinta(b, x, y, c);
        }
}

// A seat: a dark frame, the cushion, a lighter top where the light falls.
void Assento(BITMAP* b, int x1, int y1, int x2, int y2, Rgb cor) {
    Retangulo(b, x1, y1, x2, y2, 7, CONTORNO);
    Retangulo(b, x1 + 3, y1 + 3, x2 - 3, y2 - 3, 5, cor);
    Retangulo(b, x1 + 6, y1 + 5, x2 - 8, y1 + 10, 3, Mistura(cor, {255, 255, 255}, 0.35));
}

void Motor(BITMAP* b, const Cores& c) {
    const int x1 = static_cast<int>(CX) - 22, x2 = static_cast<int>(CX) + 23;
    Retangulo(b, x1, POPA - 16, x2, BH - 4, 10, CONTORNO);
    for (int y = POPA - 12; y <= BH - 8; ++y)
        for (int x = x1 + 4; x <= x2 - 4; ++x) {
            const double t = std::abs(x - CX) / 20.0;  // rounded cowling: light down its middle
            Pinta(b, x, y, Mistura({150, 154, 164}, {58, 60, 68}, t * t));
        }
    Retangulo(b, x1 + 4, POPA - 2, x2 - 4, POPA + 4, 2, c.listra);
}

void Casco(BITMAP* b, const std::vector<double>& prof, const Cores& c) {
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) {
            const double d = prof[static_cast<size_t>(y) * BW + x];
            if (d <= 0) continue;
            Rgb cor;
            if (d < 5)
                cor = CONTORNO;
            else if (d < 14)
                cor = Escala(c.casco, 0.72 + 0.4 * (d - 5) / 9);  // the topsides curve away
            else if (d < 19)
                cor = c.friso;
            else if (d < 22)
                cor = Mistura(c.friso, CONTORNO, 0.6);
            else
                cor = c.conves;
            Pinta(b, x, y, cor);
        }
}

void ListraDaProa(BITMAP* b, const std::vector<double>& prof, const Cores& c, int jogador) {
    for (int y = PROA; y < 148; ++y)
        for (int x = 0; x < BW; ++x) {
            if (prof[static_cast<size_t>(y) * BW + x] < 22) continue;
            const double u = x - CX;
            bool pinta;
            if (jogador == 1) {
                pinta = std::abs(u) <= 7;  // one broad stripe from the tip to the windscreen
            } else {
                pinta = std::abs(u) >= 9 && std::abs(u) <= 16;  // twin stripes either side
            }
            if (pinta) Pinta(b, x, y, c.listra);
        }
}

// The windscreen: a curved band of tinted glass in a dark frame, a streak of sky in it.
void ParaBrisa(BITMAP* b, const std::vector<double>& prof) {
    for (int y = 140; y < 190; ++y)
        for (int x = 0; x < BW; ++x) {
            const double d = prof[static_cast<size_t>(y) * BW + x];
            if (d < 19) continue;
            const double u = (x - CX) / MEIA_BOCA;
            const double topo = 148 + 14 * u * u;
            const double k = y - topo;
            if (k < 0 || k >= 22) continue;
            Rgb cor = {36, 84, 116};
            if (k < 4 || k >= 18 || d < 23)
                cor = CONTORNO;
            else if (std::abs(k - 8 - 4 * u) < 2.5)
                cor = {150, 200, 226};
            Pinta(b, x, y, cor);
        }
}

void Cockpit(BITMAP* b, const Cores& c) {
    const int x1 = static_cast<int>(CX) - 34, x2 = static_cast<int>(CX) + 35;
    Retangulo(b, x1, 176, x2, 300, 10, CONTORNO);
    Retangulo(b, x1 + 4, 180, x2 - 4, 296, 7, c.cockpit);
    // The helm on the left and a seat beside it, a bench across the back.
    Assento(b, x1 + 8, 206, static_cast<int>(CX) - 5, 240, c.assento);
    Assento(b, static_cast<int>(CX) + 6, 206, x2 - 8, 240, c.assento);
    Assento(b, x1 + 8, 262, x2 - 8, 290, c.assento);
    // Steering wheel in front of the helm.
    const int rx = (x1 + 8 + static_cast<int>(CX) - 5) / 2, ry = 192;
    for (int y = ry - 9; y <= ry + 9; ++y)
        for (int x = rx - 9; x <= rx + 9; ++x) {
            const double d = std::hypot(x - rx, y - ry);
            if (d <= 9 && d >= 5) Pinta(b, x, y, CONTORNO);
        }
}

// The white disc for the racing number, on the foredeck.
constexpr int ROUNDEL_Y = 104;
constexpr int ROUNDEL_RAIO = 24;

void Roundel(BITMAP* b) {
    for (int y = ROUNDEL_Y - ROUNDEL_RAIO; y <= ROUNDEL_Y + ROUNDEL_RAIO; ++y)
        for (int x = 0; x < BW; ++x) {
            const double d = std::hypot(x - CX, y - ROUNDEL_Y);
            if (d <= ROUNDEL_RAIO)
                Pinta(b, x, y, d > ROUNDEL_RAIO - 4 ? CONTORNO : Rgb{250, 250, 246});
        }
}

BITMAP* BarcoDePe(const Cores& c, int jogador) {
    BITMAP* b = create_bitmap(BW, BH);
    EnchePixel(b, ROSA);
    const std::vector<double> prof = Profundidade();
    Motor(b, c);
    Casco(b, prof, c);
    ListraDaProa(b, prof, c, jogador);
    ParaBrisa(b, prof);
    Cockpit(b, c);
    Roundel(b);
    return b;
}

// Copies the boat into the sheet turned a quarter `voltas` times clockwise, corner at (ox, oy).
void Gira(BITMAP* barco, BITMAP* folha, int ox, int oy, int voltas) {
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) {
            int fx = x, fy = y;
            switch (voltas) {
                case 1:
                    fx = BH - 1 - y;
                    fy = x;
                    break;  // nose right
                case 2:
                    fx = BW - 1 - x;
                    fy = BH - 1 - y;
                    break;  // nose down
                case 3:
                    fx = y;
                    fy = BW - 1 - x;
                    break;  // nose left
                default:
                    break;
            }
            putpixel(folha, ox + fx, oy + fy, getpixel(barco, x, y));
        }
}

// Where the disc's centre lands in a frame turned `voltas` quarters clockwise.
void CentroGirado(int voltas, double& x, double& y) {
    const double bx = CX, by = ROUNDEL_Y;
    switch (voltas) {
        case 1:
            x = BH - 1 - by;
            y = bx;
            break;
        case 2:
            x = BW - 1 - bx;
            y = BH - 1 - by;
            break;
        case 3:
            x = by;
            y = BW - 1 - bx;
            break;
        default:
            x = bx;
            y = by;
            break;
    }
}

}  // namespace

BITMAP* PintaFolha(int jogador) {
    const Cores& c = jogador == 1 ? JOGADOR1 : JOGADOR2;
    BITMAP* folha = create_bitmap(Quadros::FOLHA_LARGURA_MINIMA, Quadros::FOLHA_ALTURA_MINIMA);
    EnchePixel(folha, ROSA);
    BITMAP* barco = BarcoDePe(c, jogador);
    struct Pose {
        Quadro q;
        int voltas;
    };
    const Pose poses[] = {
        {Quadros::CIMA, 0}, {Quadros::DIREITA, 1}, {Quadros::BAIXO, 2}, {Quadros::ESQUERDA, 3}};
    // The number stays upright whichever way the boat points, so players can always read it.
    const Estilo numero{c.numero, c.numero, c.numero, 0, 0};
    const std::string texto = std::to_string(jogador);
    for (const Pose& p : poses) {
        Gira(barco, folha, p.q.sx, p.q.sy, p.voltas);
        double x = 0, y = 0;
        CentroGirado(p.voltas, x, y);
        EscreveCentrado(folha, texto, p.q.sx + static_cast<int>(std::lround(x)) + 1,
                        p.q.sy + static_cast<int>(std::lround(y)) - 13, 4, numero);
    }
    destroy_bitmap(barco);
    return folha;
}

}  // namespace pinturas
