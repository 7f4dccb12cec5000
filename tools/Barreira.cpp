// The harbour of screen 1: stone quays on the left, top and bottom, where the craft are stopped,
// and the harbour mouth open to the right, marked by a red and a green light.
#include <algorithm>
#include <cmath>

#include "Pincel.h"
#include "Pinturas.h"

using namespace pincel;

namespace pinturas {

namespace {

constexpr Campo AGUA = Fase::CAMPO_TELA1;  // the water the players may cross
constexpr int ULTIMA_COLUNA = Tela::LARGURA - 1;

constexpr Rgb LINHA_DAGUA{30, 44, 40};
constexpr Rgb CANTARIA{178, 172, 160};
constexpr Rgb JUNTA{96, 92, 86};
constexpr Rgb LAJE{132, 126, 114};
constexpr Rgb FAIXA{222, 178, 44};
constexpr Rgb FERRO{42, 46, 54};

// Distance from the water, 0 on the water itself: the walls meet in square corners.
int DistanciaDaAgua(int x, int y) {
    const int dx = std::max(0, AGUA.esquerda - x);
    const int dy = std::max({0, AGUA.cima - y, y - AGUA.baixo});
    return std::max(dx, dy);
}

// Which side of the water the pixel lies on: its position along that quay's edge.
int AoLongo(int x, int y) {
    const int dx = AGUA.esquerda - x;
    const int dy = std::max(AGUA.cima - y, y - AGUA.baixo);
    return dx > dy ? y : x;
}

uint32_t Mistura32(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Variacao(int a, int b) {
    return (Mistura32(a, b) & 0xffff) / 65535.0;
}

// The worn edge stones along the water, each its own shade, lit along the outer rim.
Rgb Cantaria(int x, int y, int d, const Ruido& grao) {
    const int pedra = (AoLongo(x, y) + 1000) / 46;
    const int naPedra = (AoLongo(x, y) + 1000) % 46;
    const double tom = 0.9 + 0.18 * Variacao(pedra, d > 11 ? 1 : 2) + 0.1 * (grao.Em(x, y) - 0.5);
    Rgb c = Escala(CANTARIA, tom);
    if (naPedra < 2) c = JUNTA;
    if (d <= 5) c = Mistura(c, {236, 232, 222}, 0.45);
    return c;
}

// The paving of the quay: slabs in running bond, stained and weathered.
Rgb Laje(int x, int y, const Ruido& grao, const Ruido& manchas) {
    constexpr int LW = 42, LH = 28;
    const int linha = y / LH;
    const int desvio = (linha % 2) * (LW / 2);
    const int coluna = (x + desvio) / LW;
    const int lx = (x + desvio) % LW, ly = y % LH;
    if (lx < 2 || ly < 2) return Escala(JUNTA, 0.9 + 0.1 * grao.Em(x, y));
    const double tom = 0.86 + 0.2 * Variacao(coluna, linha) + 0.14 * (grao.Em(x, y) - 0.5);
    Rgb c = Escala(LAJE, tom);
    c = Mistura(c, {92, 96, 80}, 0.35 * Suave(0.55, 0.8, manchas.Em(x, y)));
    if (lx == 2 || ly == 2) c = Escala(c, 1.1);  // the lit upper rim of each slab
    return c;
}

// The quay's face drops to the water: wet, weedy stone below the capstones.
Rgb Paredao(int x, int y, int d) {
    const int pedra = (AoLongo(x, y) + 1000 + (d > 4 ? 15 : 0)) / 30;
    Rgb c = Escala({82, 84, 76}, 0.85 + 0.2 * Variacao(pedra, d > 4));
    c = Mistura(c, LINHA_DAGUA, d <= 2 ? 0.8 : 0.25);
    if ((AoLongo(x, y) + 1000 + (d > 4 ? 15 : 0)) % 30 == 0 || d == 4) c = Escala(c, 0.7);
    return c;
}

Rgb Cais(int x, int y, const Ruido& grao, const Ruido& manchas) {
    const int d = DistanciaDaAgua(x, y);
    if (d <= 7) return Paredao(x, y, d);
    if (d <= 22) return Cantaria(x, y, d - 4, grao);
    if (d <= 24) return Escala(JUNTA, 0.8);
    if (d <= 28) {
        // A yellow edge line, worn through in places.
        const double gasto = grao.Em(x * 3, y * 3);
        return gasto > 0.72 ? Mistura(FAIXA, LAJE, 0.6) : Escala(FAIXA, 0.9 + 0.2 * gasto);
    }
    return Laje(x, y, grao, manchas);
}

void Sombra(BITMAP* b, int cx, int cy, int raio) {
    for (int y = cy - raio; y <= cy + raio; ++y)
        for (int x = cx - raio; x <= cx + raio; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d <= raio) Funde(b, x, y, {20, 20, 24}, 0.45 * (1 - d / (raio + 1)));
        }
}

void Disco(BITMAP* b, int cx, int cy, int raio, Rgb c) {
    for (int y = cy - raio; y <= cy + raio; ++y)
        for (int x = cx - raio; x <= cx + raio; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= raio * raio + raio / 2)
                Pinta(b, x, y, c);
}

// A mooring post seen from above: an iron cap with a lit side and its shadow on the stones.
void Cabeco(BITMAP* b, int cx, int cy) {
    Sombra(b, cx + 4, cy + 4, 12);
    Disco(b, cx, cy, 9, {24, 26, 30});
    Disco(b, cx, cy, 7, FERRO);
    Disco(b, cx - 2, cy - 2, 3, {104, 110, 120});
}

// An old tyre hung on the quay's face as a fender: only the part over the stone shows.
void Defensa(BITMAP* b, int cx, int cy) {
    for (int y = cy - 10; y <= cy + 10; ++y)
        for (int x = cx - 10; x <= cx + 10; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > 10 || d < 4 || DistanciaDaAgua(x, y) == 0) continue;
            const double luz = (cx - x + cy - y) / 20.0;  // lit from the top left
            Pinta(b, x, y, Escala({34, 34, 38}, 1 + 0.5 * std::max(0.0, luz) * (d < 7 ? 1 : 0.4)));
        }
}

// A wooden crate: planks, a darker frame, a cross brace.
void Caixote(BITMAP* b, int x, int y, int lado) {
    Sombra(b, x + lado / 2 + 5, y + lado / 2 + 5, lado / 2 + 4);
    rectfill(b, x, y, x + lado, y + lado, Cor({70, 44, 22}));
    for (int py = y + 3; py <= y + lado - 3; ++py)
        for (int px = x + 3; px <= x + lado - 3; ++px) {
            const int tabua = (py - y - 3) / 8;
            Rgb c = Escala({168, 118, 62}, 0.9 + 0.15 * Variacao(tabua, x));
            if ((py - y - 3) % 8 == 0) c = {110, 74, 38};
            Pinta(b, px, py, c);
        }
    for (int k = 0; k <= lado; ++k)
        for (int w = -1; w <= 1; ++w) {
            Pinta(b, x + k + w, y + k, {96, 62, 30});
            Pinta(b, x + lado - k + w, y + k, {96, 62, 30});
        }
    rect(b, x, y, x + lado, y + lado, Cor({52, 32, 16}));
}

// A barrel standing up: lid with iron hoops.
void Barril(BITMAP* b, int cx, int cy) {
    Sombra(b, cx + 4, cy + 4, 14);
    Disco(b, cx, cy, 12, {60, 36, 18});
    Disco(b, cx, cy, 10, {150, 96, 48});
    circle(b, cx, cy, 10, Cor({64, 64, 70}));
    circle(b, cx, cy, 6, Cor({120, 78, 40}));
    Disco(b, cx - 3, cy - 3, 2, {190, 140, 80});
}

// A coil of rope lying on the quay.
void Rolo(BITMAP* b, int cx, int cy) {
    Sombra(b, cx + 3, cy + 3, 13);
    for (int r = 12; r >= 3; --r) {
        const Rgb c = (r % 3 == 0) ? Rgb{150, 120, 70} : Rgb{206, 176, 118};
        circle(b, cx, cy, r, Cor(c));
    }
}

// The light at the end of a breakwater, seen from above: a white tower ringed in its colour,
// the gallery rail and the lamp glowing.
void Farol(BITMAP* b, int cx, int cy, Rgb cor) {
    Sombra(b, cx + 6, cy + 6, 34);
    Disco(b, cx, cy, 33, {90, 88, 84});
    Disco(b, cx, cy, 30, {236, 234, 226});
    for (int r = 29; r > 14; --r) {
        const Rgb c = (r >= 22 && r <= 26) ? cor : Rgb{236, 234, 226};
        circle(b, cx, cy, r, Cor(Escala(c, 0.9 + 0.1 * (r - 14) / 15.0)));
    }
    circle(b, cx, cy, 15, Cor({30, 32, 36}));
    circle(b, cx, cy, 14, Cor({30, 32, 36}));
    Disco(b, cx, cy, 12, {60, 62, 66});
    for (int y = cy - 11; y <= cy + 11; ++y)
        for (int x = cx - 11; x <= cx + 11; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d <= 10)
                Pinta(b, x, y,
                      Mistura({255, 250, 200}, Mistura(cor, {255, 255, 255}, 0.3), d / 10));
        }
}

}  // namespace

BITMAP* PintaBarreira() {
    BITMAP* b = create_bitmap(Tela::LARGURA, Tela::ALTURA);
    EnchePixel(b, ROSA);
    const Ruido grao(7, Tela::LARGURA, Tela::ALTURA, 60, 45, 3);
    const Ruido manchas(13, Tela::LARGURA, Tela::ALTURA, 6, 5, 4);
    for (int y = 0; y < Tela::ALTURA; ++y)
        for (int x = 0; x < Tela::LARGURA; ++x)
            if (DistanciaDaAgua(x, y) > 0) Pinta(b, x, y, Cais(x, y, grao, manchas));

    // Mooring posts along each quay, between the edge line and the paving.
    for (int x = 150; x < 700; x += 130) {
        Cabeco(b, x, AGUA.cima - 44);
        Cabeco(b, x + 40, AGUA.baixo + 46);
    }
    for (int y = 160; y < 460; y += 130) Cabeco(b, AGUA.esquerda - 44, y);
    for (int x = 215; x < 700; x += 130) {
        Defensa(b, x, AGUA.cima - 5);
        Defensa(b, x + 40, AGUA.baixo + 5);
    }
    for (int y = 225; y < 460; y += 130) Defensa(b, AGUA.esquerda - 5, y);

    // Cargo on the quays, away from the edge.
    Caixote(b, 12, 10, 34);
    Caixote(b, 52, 16, 28);
    Caixote(b, 14, 52, 26);
    Barril(b, 30, 560);
    Barril(b, 58, 574);
    Barril(b, 24, 586);
    Rolo(b, 210, 30);
    Rolo(b, 470, 566);
    Rolo(b, 30, 300);
    Caixote(b, 600, 528, 30);
    Caixote(b, 360, 14, 30);

    // The harbour mouth: red to port and green to starboard for a craft coming in.
    Farol(b, ULTIMA_COLUNA - 48, AGUA.cima / 2 - 2, {200, 40, 36});
    Farol(b, ULTIMA_COLUNA - 48, (AGUA.baixo + 1 + Tela::ALTURA) / 2, {40, 160, 70});
    return b;
}

}  // namespace pinturas
