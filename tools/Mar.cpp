// The open sea: deep water in slow patches, broken swell lines, wave crests with foam, glints.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Pincel.h"
#include "Pinturas.h"

using namespace pincel;

namespace pinturas {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr Rgb FUNDO{8, 46, 96};
constexpr Rgb RASO{24, 92, 150};
constexpr Rgb SOMBRA{4, 30, 70};
constexpr Rgb BRILHO{86, 166, 212};
constexpr Rgb ESPUMA{214, 238, 250};

// A smooth field made of waves that each fit a whole number of times into the tile, so the
// field wraps exactly; in [0, 1].
class Ondulacao {
public:
    Ondulacao(uint32_t semente, int termos, int frequenciaMaxima) {
        Sorteio s(semente);
        for (int i = 0; i < termos; ++i) {
            Termo t;
            t.fx = s.Entre(-frequenciaMaxima, frequenciaMaxima);
            t.fy = s.Entre(1, frequenciaMaxima);
            t.fase = s.Real() * 2 * PI;
            t.peso = 1.0 / (1 + std::abs(t.fx) + t.fy);
            soma += t.peso;
            termosDaSoma.push_back(t);
        }
    }
    double Em(double x, double y) const {
        double v = 0;
        for (const Termo& t : termosDaSoma)
            v += t.peso * std::sin(2 * PI * (t.fx * x / MAR_LARGURA + t.fy * y / CICLO) + t.fase);
        return 0.5 + 0.5 * v / soma;
    }

private:
    struct Termo {
        int fx, fy;
        double fase, peso;
    };
    std::vector<Termo> termosDaSoma;
    double soma = 0;
};

// The swell: 9 long waves to a cycle, bent by a slow field.
constexpr int ONDAS_POR_CICLO = 9;

struct Mare {
    Ondulacao manchas{11, 9, 3};
    Ondulacao torcao{23, 6, 2};
    Ondulacao cruzada{37, 5, 4};
    Ruido grao{41, MAR_LARGURA, CICLO, 40, 45, 2};
    double Fase(double x, double y) const {
        return 2 * PI * (double(ONDAS_POR_CICLO) * y / CICLO + 1.2 * torcao.Em(x, y));
    }
};

// Water colour before the crests: patches of deeper and lighter water, crossed by the swell.
Rgb Agua(const Mare& mare, double x, double y) {
    const double m = mare.manchas.Em(x, y);
    Rgb c = Mistura(FUNDO, RASO, Suave(0.2, 0.85, m));
    const double fase = mare.Fase(x, y);
    const double onda = std::pow((std::sin(fase) + 1) / 2, 8);
    const double cava = std::pow((std::sin(fase - 1.2) + 1) / 2, 3);
    c = Mistura(c, SOMBRA, 0.35 * cava);
    // A weaker swell from another quarter and a fine grain keep the water from looking glazed.
    const double outra =
        2 * PI * (5.0 * y / CICLO + 2.0 * x / MAR_LARGURA + 0.8 * mare.cruzada.Em(x, y));
    c = Mistura(c, BRILHO, 0.10 * std::pow((std::sin(outra) + 1) / 2, 4));
    c = Escala(c, 0.94 + 0.12 * mare.grao.Em(x, y));
    return Mistura(c, BRILHO, 0.42 * onda * (0.4 + 0.6 * m));
}

// The row nearest `y`, within `alcance`, where the swell at column x peaks.
double NaCrista(const Mare& mare, double x, double y, int alcance) {
    double melhor = y, valor = -2;
    for (int d = -alcance; d <= alcance; ++d) {
        const double v = std::sin(mare.Fase(x, y + d));
        if (v > valor) {
            valor = v;
            melhor = y + d;
        }
    }
    return melhor;
}

void PintaEnvolto(BITMAP* b, int x, int y, Rgb c, double alfa) {
    // A crest that crosses the tile's top or bottom edge wraps round it.
    for (int volta = -1; volta <= 1; ++volta) Funde(b, x, y + volta * CICLO, c, alfa);
}

// One breaking crest along the swell: foam on top, light beneath, a dark trough in front.
void Crista(BITMAP* b, const Mare& mare, Sorteio& sorte, double cx, double cy, double meio,
            double forca) {
    double yCentro = NaCrista(mare, cx, cy, CICLO / ONDAS_POR_CICLO / 2);
    for (int sentido = -1; sentido <= 1; sentido += 2) {
        double y = yCentro;
        for (int passo = (sentido < 0 ? 0 : 1); passo <= meio; ++passo) {
            const int x = static_cast<int>(cx) + sentido * passo;
            const double antes = y;
            y = NaCrista(mare, x, y, 2);
            // Where the swell turns steeply the crest would jump to its neighbour: it ends there.
            if (std::abs(y - antes) > 1.5 || std::sin(mare.Fase(x, y)) < 0.97) break;
            const double u = passo / meio;
            const double corpo = std::sqrt(std::max(0.0, 1 - u * u));
            const int espessura = static_cast<int>(std::lround(1 + 3.5 * corpo * forca));
            const int topo = static_cast<int>(std::lround(y));
            PintaEnvolto(b, x, topo - 1, BRILHO, 0.35 * corpo);
            for (int k = 0; k < espessura; ++k) {
                // Thin foam breaks up towards the crest's ends.
                const double a = (0.6 + 0.4 * forca) * corpo;
                if (sorte.Real() < 0.15 * (1 - corpo)) continue;
                PintaEnvolto(b, x, topo + k, ESPUMA, a);
            }
            PintaEnvolto(b, x, topo + espessura, BRILHO, 0.6 * corpo);
            PintaEnvolto(b, x, topo + espessura + 1, SOMBRA, 0.5 * corpo);
            PintaEnvolto(b, x, topo + espessura + 2, SOMBRA, 0.3 * corpo);
        }
    }
}

void Brilho(BITMAP* b, int x, int y, double forca) {
    const int braco = forca > 0.7 ? 2 : 1;
    for (int volta = -1; volta <= 1; ++volta) {
        const int yy = y + volta * CICLO;
        Funde(b, x, yy, {240, 250, 255}, 0.9 * forca);
        for (int d = 1; d <= braco; ++d) {
            const double a = 0.7 * forca / d;
            Funde(b, x - d, yy, ESPUMA, a);
            Funde(b, x + d, yy, ESPUMA, a);
            Funde(b, x, yy - d, ESPUMA, a * 0.7);
            Funde(b, x, yy + d, ESPUMA, a * 0.7);
        }
    }
}

}  // namespace

BITMAP* LadrilhoDoMar() {
    BITMAP* b = create_bitmap(MAR_LARGURA, CICLO);
    const Mare mare;
    for (int y = 0; y < CICLO; ++y)
        for (int x = 0; x < MAR_LARGURA; ++x) Pinta(b, x, y, Agua(mare, x, y));

    // Crests scattered over a jittered grid, so they cover the water evenly but not in rows.
    Sorteio sorte(2024);
    constexpr int COLUNAS = 8, LINHAS = 9;
    const double cw = double(MAR_LARGURA) / COLUNAS, ch = double(CICLO) / LINHAS;
    for (int j = 0; j < LINHAS; ++j)
        for (int i = 0; i < COLUNAS; ++i)
            for (int n = 0; n < 2; ++n) {
                const double cx = (i + sorte.Real()) * cw;
                const double cy = (j + sorte.Real()) * ch;
                const double meio = 10 + sorte.Real() * (n == 0 ? 26 : 12);
                Crista(b, mare, sorte, cx, cy, meio, 0.35 + 0.65 * sorte.Real());
            }
    for (int n = 0; n < 80; ++n) {
        const int x = sorte.Entre(0, MAR_LARGURA - 1), y = sorte.Entre(0, CICLO - 1);
        Brilho(b, x, y, 0.3 + 0.7 * sorte.Real());
    }
    return b;
}

BITMAP* PintaMar(BITMAP* ladrilho) {
    BITMAP* b = create_bitmap(MAR_LARGURA, MAR_ALTURA);
    // Every row is the tile's row y mod CICLO: rows 615 to 1214 equal rows 1200 to 1799.
    for (int y = 0; y < MAR_ALTURA; ++y) blit(ladrilho, b, 0, y % CICLO, 0, y, MAR_LARGURA, 1);
    return b;
}

}  // namespace pinturas
