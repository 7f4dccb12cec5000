// Watches the sea in the game's window and counts how it moves: one column of the window is read
// every few milliseconds and matched against the sea picture, which tells where the sea stands.
// Each pass of play moves the sea by 0 or 1 px (7 passes in 15 move it); a pass whose frame never
// reached the window shows up as a step of 2 px or more.
//   vigia-mar SEA_BMP WINDOW SECONDS [EVERY_MS [COLUMN [SCALE]]]
// SCALE: the window shows the picture that many times larger (--scale); one window pixel of each
// picture pixel is read.
// Needs DISPLAY on a 24-bit screen with the game in play on screen 1 or 2. Prints the steps by
// size, the share of the sea's moves shown as 1 px steps, and the pace they give (passes a
// second), then one line "resultado ..." for scripts.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The game's numbers for the sea (src/Constantes.h, which cannot sit beside Xlib: both name a
// Cursor).
namespace Mar {
constexpr int Y_INICIAL = -1200;
constexpr int Y_SALTO = -615;
constexpr int CICLO_RV = 15;
}  // namespace Mar
constexpr int CICLO = Mar::Y_SALTO - Mar::Y_INICIAL;  // 585 positions, then the jump back
constexpr int ALTURA = 600;
constexpr int RV_CICLO = 1000;  // the counter that picks the moving passes runs 0 to 999

// Whether pass n of the counter's cycle moves the sea: 7 passes in 15, as the game's rule.
bool Move(int n) {
    return (n % RV_CICLO) % Mar::CICLO_RV < 7;
}

// The pace from when the sea's moves were seen. The k-th move seen is the k-th moving pass
// after the counter's value at the start, which is not known: each start is tried, and the one
// whose pass numbers lie most nearly on a line with the times wins. The line's slope is the
// time of a pass. A step of several px is dated by its last move, the pass whose frame it was.
double Ritmo(const std::vector<double>& tempos) {
    if (tempos.size() < 50) return 0;
    double melhorErro = -1, melhorRitmo = 0;
    for (int inicio = 0; inicio < RV_CICLO; ++inicio) {
        double m = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        int n = inicio;
        for (double t : tempos) {
            while (!Move(n)) ++n;
            const double x = n++;
            if (t < 0) continue;  // a move never shown
            m += 1, sx += x, sy += t, sxx += x * x, sxy += x * t, syy += t * t;
        }
        const double vx = sxx - sx * sx / m, vxy = sxy - sx * sy / m, vy = syy - sy * sy / m;
        const double erro = vy - vxy * vxy / vx;  // the residual of the least-squares line
        if (melhorErro < 0 || erro < melhorErro) melhorErro = erro, melhorRitmo = vx / vxy;
    }
    return melhorRitmo;
}

double Agora() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The sea picture's column, as 0xRRGGBB per row.
std::vector<unsigned> ColunaDoMar(const char* arquivo, int coluna) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP* b = load_bitmap(arquivo, nullptr);
    if (b == nullptr || b->h < ALTURA - Mar::Y_INICIAL || coluna >= b->w) {
        std::fprintf(stderr, "cannot read a sea picture of 800 x 1800 from %s\n", arquivo);
        std::exit(2);
    }
    std::vector<unsigned> v(b->h);
    for (int y = 0; y < b->h; ++y) {
        const int p = getpixel(b, coluna, y);
        v[y] = (getr(p) << 16) | (getg(p) << 8) | getb(p);
    }
    destroy_bitmap(b);
    return v;
}

int Canal(unsigned long pixel, unsigned long mascara) {
    int desloca = 0;
    while (mascara && ((mascara >> desloca) & 1) == 0) ++desloca;
    return static_cast<int>((pixel & mascara) >> desloca);
}

// Matches a column of the window against the sea. Position p (0 to 584) is the sea's top at
// y = Y_INICIAL + p; screen row s then shows sea row s - Y_INICIAL - p. Walls, players and the
// pointer cover some rows: the position that matches the most rows wins, if it matches enough.
class Casador {
public:
    explicit Casador(std::vector<unsigned> quadros) : mar(std::move(quadros)) {}

    int Iguais(const std::vector<unsigned>& tela, int p) const {
        int n = 0;
        const int base = -Mar::Y_INICIAL - p;
        for (int s = 0; s < ALTURA; ++s) n += tela[s] == mar[s + base];
        return n;
    }

    // The position, or -1. Looks first just ahead of the last one, where the sea will be.
    int Posicao(const std::vector<unsigned>& tela, int anterior) {
        if (anterior >= 0) {
            for (int d = 0; d <= 8; ++d) {
                const int p = (anterior + d) % CICLO;
                if (Iguais(tela, p) >= MINIMO) return p;
            }
        }
        int melhor = -1, melhorN = 0;
        for (int p = 0; p < CICLO; ++p) {
            const int n = Iguais(tela, p);
            if (n > melhorN) melhor = p, melhorN = n;
        }
        return melhorN >= MINIMO ? melhor : -1;
    }

    // Rows of the column that look alike at two positions would make the match ambiguous.
    int PiorSeparacao() const {
        std::vector<unsigned> tela(ALTURA);
        int pior = ALTURA;
        for (int p = 0; p < CICLO; ++p) {
            for (int s = 0; s < ALTURA; ++s) tela[s] = mar[s - Mar::Y_INICIAL - p];
            for (int q = 0; q < CICLO; ++q)
                if (q != p) pior = std::min(pior, ALTURA - Iguais(tela, q));
        }
        return pior;
    }

    static constexpr int MINIMO = ALTURA / 2;  // screen 1's walls leave about 410 rows of sea

private:
    std::vector<unsigned> mar;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SEA_BMP WINDOW SECONDS [EVERY_MS [COLUMN [SCALE]]]\n",
                     argv[0]);
        return 2;
    }
    const Window janela = std::strtoul(argv[2], nullptr, 0);
    const double segundos = std::atof(argv[3]);
    const double cada = (argc > 4 ? std::atof(argv[4]) : 2.0) / 1000;
    const int coluna = argc > 5 ? std::atoi(argv[5]) : 700;  // right of both players' start
    const int escala = argc > 6 ? std::max(1, std::atoi(argv[6])) : 1;
    Casador casador(ColunaDoMar(argv[1], coluna));
    const int separacao = casador.PiorSeparacao();
    if (separacao < ALTURA / 4) {
        std::fprintf(stderr, "column %d of the sea is too uniform to tell positions apart\n",
                     coluna);
        return 2;
    }

    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    std::vector<unsigned> tela(ALTURA);
    std::vector<long> passos(5, 0);  // steps of 1, 2, 3, 4, and 5 px or more
    long leituras = 0, perdidas = 0, atrasadas = 0, movimento = 0, recuos = 0;
    std::vector<double> tempos;  // when each move was seen, one entry a px
    int anterior = -1;
    const double inicio = Agora();
    double proxima = inicio;
    while (Agora() - inicio < segundos) {
        XImage* img =
            XGetImage(d, janela, coluna * escala, 0, 1, ALTURA * escala, AllPlanes, ZPixmap);
        const double quando = Agora();
        if (img == nullptr) {
            std::fprintf(stderr, "cannot read the window\n");
            return 1;
        }
        for (int s = 0; s < ALTURA; ++s) {
            const unsigned long px = XGetPixel(img, 0, s * escala);
            tela[s] = (Canal(px, img->red_mask) << 16) | (Canal(px, img->green_mask) << 8) |
                      Canal(px, img->blue_mask);
        }
        XDestroyImage(img);
        ++leituras;
        const int p = casador.Posicao(tela, anterior);
        if (p < 0) {
            ++perdidas;
        } else if (anterior >= 0 && p != anterior) {
            const int passo = (p - anterior + CICLO) % CICLO;
            if (passo > CICLO / 2) {
                ++recuos;  // never seen: the sea only moves down
            } else {
                ++passos[std::min(passo, 5) - 1];
                movimento += passo;
                // The earlier moves of a step were never shown: their time is unknown.
                for (int i = 0; i < passo; ++i) tempos.push_back(i + 1 < passo ? -1 : quando);
            }
        }
        if (p >= 0) anterior = p;
        proxima += cada;
        const double falta = proxima - Agora();
        if (falta > 0) {
            const timespec t{0, static_cast<long>(falta * 1e9)};
            nanosleep(&t, nullptr);
        } else if (falta < -cada) {
            ++atrasadas;  // a read came more than one interval late
            proxima = Agora();
        }
    }
    XCloseDisplay(d);

    const long movidos = movimento;
    const double porcento = movidos ? 100.0 * passos[0] / movidos : 0;
    const double ritmo = Ritmo(tempos);
    std::printf("%ld reads of column %d every %.1f ms over %.1f s (%ld not matched, %ld late)\n",
                leituras, coluna, cada * 1000, Agora() - inicio, perdidas, atrasadas);
    std::printf("steps of the sea: 1 px %ld, 2 px %ld, 3 px %ld, 4 px %ld, 5+ px %ld, back %ld\n",
                passos[0], passos[1], passos[2], passos[3], passos[4], recuos);
    std::printf("moves shown as 1 px steps: %.1f%% of %ld px; pace %.2f passes a second\n",
                porcento, movidos, ritmo);
    std::printf(
        "resultado um_px=%ld movidos=%ld porcento=%.2f ritmo=%.3f perdidas=%ld "
        "atrasadas=%ld leituras=%ld\n",
        passos[0], movidos, porcento, ritmo, perdidas, atrasadas, leituras);
    return 0;
}
