// Key press to the first changed pixel of the game's window: presses one of player one's arrows
// through XTest, reads the whole window through shared memory as fast as the server answers, and
// times the first read that differs from the picture before the press. Right and Left take turns,
// so the player swings by a few pixels and never reaches a wall; each press is released once its
// change is seen, and the next waits until the window is still again, then a random part of a
// pass, so that presses fall at every moment of the game's cycle.
//   latencia-tecla WINDOW TRIALS
// The window is read at whatever size it has (any scale).
// Needs DISPLAY on a 24-bit screen with the game in play on screen 1 over a sea that does not
// change as it scrolls (every row the same), so that only the player moves. Prints one line per
// 100 trials, then "resultado mediana=MS p99=MS n=N falhas=F" for scripts.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The window's size, read at the start: 800 x 600 at 1x, its multiple at a scale.
int LARGURA = 800, ALTURA = 600;
constexpr double LIMITE_MS = 500;  // a press whose change takes longer counts as lost
constexpr double QUIETO_MS = 40;   // still for this long: the player has stopped
constexpr double PASSO_MS = 1000.0 / 120;

double AgoraMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void DormeMs(double ms) {
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms * 1e6) % 1000000000L};
    nanosleep(&t, nullptr);
}

// A rectangle of the window's pixels, read through shared memory.
class Janela {
public:
    Janela(Display* d, Window w, int x0, int y0, int largura, int altura)
        : dpy(d), janela(w), x(x0), y(y0) {
        img = XShmCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)),
                              DefaultDepth(dpy, DefaultScreen(dpy)), ZPixmap, nullptr, &shm,
                              largura, altura);
        if (img == nullptr) Falha("XShmCreateImage");
        shm.shmid = shmget(IPC_PRIVATE, img->bytes_per_line * img->height, IPC_CREAT | 0600);
        shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        if (!XShmAttach(dpy, &shm)) Falha("XShmAttach");
        XSync(dpy, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach
        bytes = static_cast<std::size_t>(img->bytes_per_line) * img->height;
    }
    ~Janela() {
        XShmDetach(dpy, &shm);
        shmdt(shm.shmaddr);
    }
    const char* Le() {
        if (!XShmGetImage(dpy, janela, img, x, y, AllPlanes)) Falha("XShmGetImage");
        return img->data;
    }
    std::size_t getbytes() const { return bytes; }
    int getlinha() const { return img->bytes_per_line; }
    int getpixel() const { return img->bits_per_pixel / 8; }

private:
    static void Falha(const char* o) {
        std::fprintf(stderr, "%s failed\n", o);
        std::exit(2);
    }
    Display* dpy;
    Window janela;
    int x, y;
    XShmSegmentInfo shm{};
    XImage* img = nullptr;
    std::size_t bytes = 0;
};

// Waits until two reads QUIETO_MS apart agree, and leaves that picture in antes.
void EsperaQuieto(Janela& j, std::vector<char>& antes) {
    for (;;) {
        std::memcpy(antes.data(), j.Le(), antes.size());
        DormeMs(QUIETO_MS);
        if (std::memcmp(antes.data(), j.Le(), antes.size()) == 0) return;
    }
}

// The rectangle where two reads of the whole window differ, widened by a margin: the player's
// place, read alone from then on, at a fraction of the cost of a whole read.
struct Retangulo {
    int x, y, l, h;
};
Retangulo OndeMudou(const Janela& j, const char* a, const char* b) {
    constexpr int MARGEM = 40;
    int x0 = LARGURA, y0 = ALTURA, x1 = -1, y1 = -1;
    for (int y = 0; y < ALTURA; ++y)
        for (int x = 0; x < LARGURA; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * j.getlinha() + x * j.getpixel();
            if (std::memcmp(a + i, b + i, j.getpixel()) == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return {0, 0, LARGURA, ALTURA};
    x0 = std::max(0, x0 - MARGEM), y0 = std::max(0, y0 - MARGEM);
    x1 = std::min(LARGURA - 1, x1 + MARGEM), y1 = std::min(ALTURA - 1, y1 + MARGEM);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

double Percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: latencia-tecla WINDOW TRIALS\n");
        return 2;
    }
    const Window janela = std::strtoul(argv[1], nullptr, 0);
    const int tentativas = std::atoi(argv[2]);
    Display* dpy = XOpenDisplay(nullptr);
    int ev, erro, maior, menor;
    if (dpy == nullptr || !XShmQueryExtension(dpy) ||
        !XTestQueryExtension(dpy, &ev, &erro, &maior, &menor)) {
        std::fprintf(stderr, "needs an X display with MIT-SHM and XTEST\n");
        return 2;
    }
    const KeyCode teclas[] = {XKeysymToKeycode(dpy, XK_Right), XKeysymToKeycode(dpy, XK_Left)};
    XWindowAttributes atributos;
    if (XGetWindowAttributes(dpy, janela, &atributos)) {
        LARGURA = atributos.width;
        ALTURA = atributos.height;
    }
    // A first press, untimed, finds where the player is (and turns it to lie, as the rest keep it);
    // on a busy machine its change may take a while, or a press be missed: pressed again.
    Retangulo area{0, 0, LARGURA, ALTURA};
    {
        Janela inteira(dpy, janela, 0, 0, LARGURA, ALTURA);
        std::vector<char> antes(inteira.getbytes());
        for (int vez = 0; vez < 5 && area.l == LARGURA && area.h == ALTURA; ++vez) {
            EsperaQuieto(inteira, antes);
            XTestFakeKeyEvent(dpy, teclas[0], True, CurrentTime);
            XFlush(dpy);
            DormeMs(50);
            XTestFakeKeyEvent(dpy, teclas[0], False, CurrentTime);
            XFlush(dpy);
            for (int espera = 0; espera < 10 && area.l == LARGURA && area.h == ALTURA; ++espera) {
                DormeMs(50);
                area = OndeMudou(inteira, antes.data(), inteira.Le());
            }
        }
    }
    std::printf("the player's area: %d x %d at (%d, %d)\n", area.l, area.h, area.x, area.y);
    Janela j(dpy, janela, area.x, area.y, area.l, area.h);
    std::mt19937 aleatorio(12345);
    std::uniform_real_distribution<double> fase(0, PASSO_MS);
    std::vector<char> antes(j.getbytes());
    std::vector<double> tempos;
    int falhas = 0;
    for (int n = 0; n < tentativas; ++n) {
        EsperaQuieto(j, antes);
        DormeMs(fase(aleatorio));
        const KeyCode tecla = teclas[(n + 1) % 2];
        const double t0 = AgoraMs();
        XTestFakeKeyEvent(dpy, tecla, True, CurrentTime);
        XFlush(dpy);
        double visto = -1;
        while (AgoraMs() - t0 < LIMITE_MS) {
            if (std::memcmp(antes.data(), j.Le(), antes.size()) != 0) {
                visto = AgoraMs() - t0;
                break;
            }
        }
        XTestFakeKeyEvent(dpy, tecla, False, CurrentTime);
        XFlush(dpy);
        if (visto < 0)
            ++falhas;
        else
            tempos.push_back(visto);
        if ((n + 1) % 100 == 0 && !tempos.empty()) {
            std::printf("%5d trials: median %.2f ms, p99 %.2f ms\n", n + 1, Percentil(tempos, 0.5),
                        Percentil(tempos, 0.99));
            std::fflush(stdout);
        }
    }
    if (tempos.empty()) {
        std::printf("resultado mediana=-1 p99=-1 n=0 falhas=%d\n", falhas);
        return 1;
    }
    std::printf("resultado mediana=%.3f p99=%.3f minimo=%.3f maximo=%.3f n=%zu falhas=%d\n",
                Percentil(tempos, 0.5), Percentil(tempos, 0.99), Percentil(tempos, 0),
                Percentil(tempos, 1), tempos.size(), falhas);
    return 0;  // the display closes with the process, after the shared memory is let go
}
