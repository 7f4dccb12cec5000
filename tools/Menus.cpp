// The three menu backgrounds: the same sea as the level under dark glass panels, the words in
// the library's font scaled up, each option inside its mouse zone and right of its cursor.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pincel.h"
#include "Pinturas.h"

using namespace pincel;

namespace pinturas {

namespace {

constexpr Rgb VIDRO{6, 22, 44};
constexpr Rgb ARO{150, 214, 236};
constexpr Estilo TITULO{{255, 238, 150}, {238, 146, 38}, {12, 20, 40}, 4, 6};
constexpr Estilo OPCAO{{255, 255, 255}, {150, 220, 246}, {8, 20, 40}, 3, 4};
constexpr Estilo TEXTO{{240, 246, 250}, {196, 226, 240}, {8, 20, 40}, 2, 3};
constexpr Estilo DESTAQUE{{255, 230, 130}, {240, 170, 60}, {8, 20, 40}, 2, 3};
constexpr Estilo DICA{{150, 200, 220}, {120, 176, 204}, {8, 20, 40}, 2, 0};
constexpr int CX = Tela::LARGURA / 2;

// The sea, a little darker, and darker still towards the corners so the words stand out.
BITMAP* FundoDoMar(BITMAP* ladrilho, int desde) {
    BITMAP* b = create_bitmap(Tela::LARGURA, Tela::ALTURA);
    for (int y = 0; y < Tela::ALTURA; ++y)
        blit(ladrilho, b, 0, (y + desde) % CICLO, 0, y, Tela::LARGURA, 1);
    const double rx = Tela::LARGURA / 2.0, ry = Tela::ALTURA / 2.0;
    for (int y = 0; y < Tela::ALTURA; ++y)
        for (int x = 0; x < Tela::LARGURA; ++x) {
            const double u = (x - rx) / rx, v = (y - ry) / ry;
            Pinta(b, x, y, Escala(Le(b, x, y), 0.86 - 0.3 * (u * u + v * v) / 2));
        }
    return b;
}

// A word that must lie inside its mouse zone. The painter stops the build rather than write a
// menu whose words miss their zones.
Caixa Palavra(BITMAP* b, const char* palavra, int x, int y, const Zona& z) {
    const Caixa c = Escreve(b, palavra, x, y, 5, OPCAO);
    if (c.x1 < z.x1 || c.x2 > z.x2 || c.y1 < z.y1 || c.y2 > z.y2) {
        std::fprintf(stderr, "%s: (%d,%d)-(%d,%d) is outside its zone\n", palavra, c.x1, c.y1, c.x2,
                     c.y2);
        std::exit(1);
    }
    return c;
}

// A root menu option: inside its zone, and clear of its cursor on the left.
void Opcao(BITMAP* b, const char* palavra, int x, int y, const Zona& z, const Ponto& cursor) {
    if (Palavra(b, palavra, x, y, z).x1 < cursor.x + Cursor::LARGURA) {
        std::fprintf(stderr, "%s: overlaps its cursor\n", palavra);
        std::exit(1);
    }
}

// A frame of a sheet shrunk by `divisor`, each pixel the average of the block it stands for, so
// the small boats keep their colours; a block mostly of mask colour stays clear.
void Miniatura(BITMAP* folha, const Quadro& q, int w, int h, int divisor, BITMAP* b, int x, int y) {
    for (int my = 0; my < h / divisor; ++my)
        for (int mx = 0; mx < w / divisor; ++mx) {
            int r = 0, g = 0, bl = 0, n = 0;
            for (int dy = 0; dy < divisor; ++dy)
                for (int dx = 0; dx < divisor; ++dx) {
                    const int sx = q.sx + mx * divisor + dx, sy = q.sy + my * divisor + dy;
                    if (EhRosa(folha, sx, sy)) continue;
                    const Rgb c = Le(folha, sx, sy);
                    r += c.r;
                    g += c.g;
                    bl += c.b;
                    ++n;
                }
            if (n * 2 < divisor * divisor) continue;
            Pinta(b, x + mx, y + my, {r / n, g / n, bl / n});
        }
}

// The foam a boat heading up leaves behind its stern: two spreading arms and a churned middle,
// fading as it falls behind.
void Esteira(BITMAP* b, int cx, int popa, int comprimento) {
    const Ruido bolhas(cx, Tela::LARGURA, Tela::ALTURA, 160, 120, 2);
    for (int k = 0; k < comprimento; ++k) {
        const double t = double(k) / comprimento;
        const double abre = 8 + k * 0.45, largura = 2.5 + k * 0.05;
        const double forca = (1 - t) * (1 - t);
        const int y = popa + k;
        for (int x = cx - static_cast<int>(abre) - 12; x <= cx + abre + 12; ++x) {
            const double dx = std::abs(x - cx);
            const double braco = std::exp(-std::pow((dx - abre) / largura, 2));
            const double meio = std::exp(-std::pow(dx / (7 + k * 0.1), 2)) * Suave(1, 0.3, t);
            const double espuma = std::max(braco, meio) * forca;
            const double grao = bolhas.Em(x, y);
            if (espuma * (0.6 + grao) > 0.35)
                Funde(b, x, y, {222, 242, 252}, std::min(0.9, espuma * (0.5 + grao)));
        }
    }
}

void BarcoNaAgua(BITMAP* b, BITMAP* folha, int x, int y) {
    const Quadro& q = Quadros::CIMA;
    Esteira(b, x + q.l / 2, y + q.h - 8, 170);
    Miniatura(folha, q, 2 * q.l, 2 * q.h, 2, b, x, y);
}

}  // namespace

BITMAP* PintaMenuRaiz(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2) {
    BITMAP* b = FundoDoMar(ladrilho, 0);
    BarcoNaAgua(b, folha1, 612, 226);
    BarcoNaAgua(b, folha2, 700, 266);

    EscreveCentrado(b, "MAR ABERTO", CX, 46, 9, TITULO);
    EscreveCentrado(b, "TWO BOATS. ONE OPEN SEA.", CX, 140, 3, TEXTO);

    Painel(b, 70, 252, 566, 462, 18, VIDRO, 0.55, ARO);
    Opcao(b, "PLAY", 272, 277, Raiz::ZONA_JOGAR, Raiz::CURSOR_JOGAR);
    Opcao(b, "CREDITS", 210, 342, Raiz::ZONA_CREDITOS, Raiz::CURSOR_CREDITOS);
    Opcao(b, "EXIT", 296, 406, Raiz::ZONA_ENCERRAR, Raiz::CURSOR_ENCERRAR);

    EscreveCentrado(b, "UP / DOWN AND ENTER, OR CLICK", CX, 540, 2, DICA);
    return b;
}

BITMAP* PintaMenuCreditos(BITMAP* ladrilho, BITMAP* folha1, BITMAP* folha2) {
    BITMAP* b = FundoDoMar(ladrilho, 200);
    EscreveCentrado(b, "CREDITS", CX, 28, 6, TITULO);
    Painel(b, 40, 96, 760, 520, 18, VIDRO, 0.6, ARO);

    EscreveCentrado(b, "MAR ABERTO: A BOAT GAME", CX, 118, 3, TEXTO);
    EscreveCentrado(b, "FOR TWO AT ONE KEYBOARD", CX, 150, 3, TEXTO);
    EscreveCentrado(b, "MADE BY THE MAR ABERTO CONTRIBUTORS", CX, 198, 2, TEXTO);
    EscreveCentrado(b, "BUILT ON THE ALLEGRO 4 GAME LIBRARY", CX, 224, 2, TEXTO);

    EscreveCentrado(b, "CONTROLS", CX, 272, 4, DESTAQUE);
    const Quadro& q = Quadros::DIREITA;
    Miniatura(folha1, q, 2 * q.l, 2 * q.h, 4, b, 96, 324);
    Escreve(b, "PLAYER 1: ARROW KEYS", 212, 330, 3, TEXTO);
    Miniatura(folha2, q, 2 * q.l, 2 * q.h, 4, b, 96, 378);
    Escreve(b, "PLAYER 2: W A S D", 212, 384, 3, TEXTO);
    Escreve(b, "ESC: LEAVE PLAY", 212, 438, 3, TEXTO);

    const Zona& z = Creditos::ZONA_VOLTAR;
    Painel(b, z.x1 + 2, z.y1 + 1, z.x2 - 2, z.y2 - 1, 12, VIDRO, 0.75, ARO);
    EscreveCentrado(b, "BACK", (z.x1 + z.x2) / 2, z.y1 + 6, 4, OPCAO);
    return b;
}

BITMAP* PintaMenuSair(BITMAP* ladrilho) {
    BITMAP* b = FundoDoMar(ladrilho, 400);
    Painel(b, 50, 150, 750, 562, 22, VIDRO, 0.6, ARO);
    EscreveCentrado(b, "LEAVE THE GAME?", CX, 214, 5, TITULO);
    EscreveCentrado(b, "YES: BACK TO THE MAIN MENU", CX, 296, 3, TEXTO);
    EscreveCentrado(b, "NO: KEEP PLAYING", CX, 336, 3, TEXTO);

    // Two buttons of one size, each inside its zone and over its cursor place.
    const Zona& sim = Confirmacao::ZONA_SIM;
    const Zona& nao = Confirmacao::ZONA_NAO;
    const int meio = Cursor::LARGURA / 2;
    const int simX = Confirmacao::CURSOR_SIM.x + meio, naoX = Confirmacao::CURSOR_NAO.x + meio;
    Painel(b, simX - 75, sim.y1 + 2, simX + 75, sim.y2 - 4, 12, VIDRO, 0.75, ARO);
    Painel(b, naoX - 75, sim.y1 + 2, naoX + 75, sim.y2 - 4, 12, VIDRO, 0.75, ARO);
    // Each word sits above its cursor, which is drawn just under the button.
    Palavra(b, "YES", simX - 57, sim.y1 + 9, sim);
    Palavra(b, "NO", naoX - 37, sim.y1 + 9, nao);
    return b;
}

}  // namespace pinturas
