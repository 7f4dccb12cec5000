/*
 * Gathers the rectangles where two pictures differ, at most MAXIMO of them. Comparar scans the
 * rows from the top and hands each changed span to SomaLinha, which joins it to the last rectangle
 * or opens another; Soma takes rectangles already known. They share partes and quantos, so a new
 * list begins with Nada or Tudo.
 */
#include "plataforma/Mudancas.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace maraberto {

namespace {
// Eight bytes at a time first: a changed row is usually equal over most of its length.
int PrimeiroDiferente(const unsigned char* a, const unsigned char* b, int n) {
    int i = 0;
    for (std::uint64_t u, v; i + 8 <= n; i += 8) {
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        // The difference lies within these eight bytes: the byte loop finds it, and also covers a
        // tail shorter than eight.
        if (u != v) break;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

int UltimoDiferente(const unsigned char* a, const unsigned char* b, int n) {
    int i = n;
    for (std::uint64_t u, v; i >= 8; i -= 8) {
        std::memcpy(&u, a + i - 8, 8);
        std::memcpy(&v, b + i - 8, 8);
        if (u != v) break;
    }
    // From a count of bytes to the index of the last one; equal rows end at -1.
    --i;
    while (i >= 0 && a[i] == b[i]) --i;
    return i;
}
}  // namespace

void Mudancas::SomaLinha(int y, int x0, int x1) {
    // With row 10 the last changed, fimDaUltima is 11: row 26 (15 away) still joins, row 27 (16
    // away) does not.
    const bool perto = quantos > 0 && y - fimDaUltima < LACUNA_LINHAS;
    if (!perto && quantos < MAXIMO) {
        partes[quantos++] = {x0, y, x1 - x0, 1};
        fimDaUltima = y + 1;
        return;
    }
    // Past the last of the rectangles, the rest of the changes widen it.
    Retangulo& r = partes[quantos - 1];
    // The far edges are taken before x and y move, as they are worked out from the old ones.
    const int fimX = std::max(r.x + r.largura, x1), fimY = std::max(r.y + r.altura, y + 1);
    r.x = std::min(r.x, x0);
    r.y = std::min(r.y, y);
    r.largura = fimX - r.x;
    r.altura = fimY - r.y;
    fimDaUltima = std::max(fimDaUltima, y + 1);
}

void Mudancas::Tudo(int largura, int altura) {
    partes[0] = {0, 0, largura, altura};
    quantos = largura > 0 && altura > 0 ? 1 : 0;
}

void Mudancas::Soma(const Retangulo& r) {
    if (r.largura <= 0 || r.altura <= 0) return;
    // Within a part already there (a boat in the sea's band): nothing more to draw or send.
    for (int i = 0; i < quantos; ++i) {
        const Retangulo& p = partes[i];
        if (r.x >= p.x && r.y >= p.y && r.x + r.largura <= p.x + p.largura &&
            r.y + r.altura <= p.y + p.altura)
            return;
    }
    if (quantos < MAXIMO) {
        partes[quantos++] = r;
        fimDaUltima = r.y + r.altura;
        return;
    }
    Retangulo& u = partes[quantos - 1];
    const int x1 = std::max(u.x + u.largura, r.x + r.largura);
    const int y1 = std::max(u.y + u.altura, r.y + r.altura);
    u.x = std::min(u.x, r.x);
    u.y = std::min(u.y, r.y);
    u.largura = x1 - u.x;
    u.altura = y1 - u.y;
}

void Mudancas::Soma(const Mudancas& m) {
    for (int i = 0; i < m.quantos; ++i) Soma(m.partes[i]);
}

void Mudancas::Comparar(BITMAP* novo, BITMAP* mostrado, int largura, int altura) {
    Nada();
    // Rounded up to whole bytes: a depth of 15 gives 2.
    const int bpp = (bitmap_color_depth(novo) + 7) / 8;
    const int bytes = largura * bpp;
    for (int y = 0; y < altura; ++y) {
        const unsigned char* a = novo->line[y];
        const unsigned char* b = mostrado->line[y];
        if (std::memcmp(a, b, bytes) == 0) continue;
        // Bytes to pixels: at 4 bytes each, differences from byte 9 to byte 14 give x0 = 2 and x1
        // = 4, columns 2 and 3.
        const int x0 = PrimeiroDiferente(a, b, bytes) / bpp;
        const int x1 = UltimoDiferente(a, b, bytes) / bpp + 1;
        SomaLinha(y, x0, x1);
    }
}

}  // namespace maraberto
