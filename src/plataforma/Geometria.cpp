/*
 * Integer arithmetic that places the picture in the window and the window on a monitor. Enquadrar
 * gives the scale and offsets that PixelDaImagem undoes for one axis; MonitorDe picks the
 * rectangle that Centrar can keep the window within. Nothing here holds state.
 */
#include "plataforma/Geometria.h"

#include <algorithm>

#include "plataforma/Janela.h"

namespace maraberto {

namespace {
// Division rounding down, for n above 0. Plain division truncates towards zero: -3 / 2 gives -1,
// while this gives -((3 + 1) / 2) = -2.
int Abaixo(int v, int n) {
    return v >= 0 ? v / n : -((-v + n - 1) / n);
}

long long Sobreposicao(const Retangulo& a, const Retangulo& b) {
    // Each side stops at 0; otherwise two negative gaps would multiply into a positive area.
    const long long l =
        std::max(0, std::min(a.x + a.largura, b.x + b.largura) - std::max(a.x, b.x));
    const long long h = std::max(0, std::min(a.y + a.altura, b.y + b.altura) - std::max(a.y, b.y));
    return l * h;
}

// The start on one axis that keeps [inicio, inicio + tamanho) within [minimo, maximo) if it can;
// a window larger than the monitor keeps its first edge on it.
int Dentro(int inicio, int tamanho, int minimo, int maximo) {
    return std::max(minimo, std::min(inicio, maximo - tamanho));
}
}  // namespace

Enquadramento Geometria::Enquadrar(int largura, int altura) {
    // A 1700 x 1300 window gives scale 2 and offsets 50, 50. Below 800 x 600 the scale stays 1 and
    // the offsets go negative, cropping both sides.
    const int n = std::max(1, std::min(largura / Tela::LARGURA, altura / Tela::ALTURA));
    return {n, Abaixo(largura - n * Tela::LARGURA, 2), Abaixo(altura - n * Tela::ALTURA, 2)};
}

int Geometria::PixelDaImagem(int janela, int deslocamento, int escala) {
    // Rounding down keeps margins outside the picture: window pixel 49 with offset 50 and scale 2
    // gives -1, not 0.
    return Abaixo(janela - deslocamento, escala);
}

int Geometria::MonitorDe(const std::vector<Retangulo>& monitores, const Retangulo& janela) {
    if (monitores.empty()) return -1;
    const Retangulo centro{janela.x + janela.largura / 2, janela.y + janela.altura / 2, 1, 1};
    // The smallest that holds it: a monitor drawn inside another is the finer description.
    int menor = -1;
    const auto Area = [&](int i) { return Sobreposicao(monitores[i], monitores[i]); };
    for (std::size_t i = 0; i < monitores.size(); ++i)
        if (Sobreposicao(monitores[i], centro) > 0 &&
            (menor < 0 || Area(static_cast<int>(i)) < Area(menor)))
            menor = static_cast<int>(i);
    if (menor >= 0) return menor;
    // The strict comparison keeps the earlier monitor on a tie, and the first when none overlaps.
    int melhor = 0;
    for (std::size_t i = 1; i < monitores.size(); ++i)
        if (Sobreposicao(monitores[i], janela) > Sobreposicao(monitores[melhor], janela))
            melhor = static_cast<int>(i);
    return melhor;
}

Retangulo Geometria::Centrar(const Retangulo& janela, int largura, int altura,
                             const Retangulo& monitor, const int moldura[4]) {
    const int x = janela.x + Abaixo(janela.largura - largura, 2);
    const int y = janela.y + Abaixo(janela.altura - altura, 2);
    // The framed rectangle is what gets fitted; adding the left and top edges back returns to the
    // window's own corner.
    return {Dentro(x - moldura[0], largura + moldura[0] + moldura[1], monitor.x,
                   monitor.x + monitor.largura) +
                moldura[0],
            Dentro(y - moldura[2], altura + moldura[2] + moldura[3], monitor.y,
                   monitor.y + monitor.altura) +
                moldura[2],
            largura, altura};
}

int Geometria::EscalaQueCabe(int largura, int altura) {
    // Scale 2 needs 1334 lines: 1334 * 90 / 100 = 1200, while 1333 gives 1199 and stays at 1.
    const int alturaUtil = altura * Ampliacao::ALTURA_UTIL_PORCENTO / 100;
    const int n = std::min(largura / Tela::LARGURA, alturaUtil / Tela::ALTURA);
    return std::clamp(n, 1, Ampliacao::MAXIMA);
}

int Geometria::MaiorQueCabe(int largura, int altura) {
    const int n = std::min(largura / Tela::LARGURA, altura / Tela::ALTURA);
    return std::clamp(n, 1, Ampliacao::MAXIMA);
}

}  // namespace maraberto
