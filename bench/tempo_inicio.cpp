// Start-up time: from the fork of the game to the root menu's picture on the X screen.
//   tempo-inicio GAME_BINARY GAME_FOLDER RUNS
// Needs DISPLAY on a screen where the game's window opens at (0, 0) over a black root (Xvfb -br).
// The screen is polled a few rows at a time in a tight loop, so the resolution is one poll, whose
// mean length is printed with the results.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point a, Relogio::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Rgb {
    int r, g, b;
};

// The rows of the root menu's picture that are compared: those with the most non-black pixels,
// away from the cursor places and from where the mouse pointer may sit.
struct Referencia {
    std::vector<int> linhas;
    std::vector<std::vector<Rgb>> cores;
    int largura = 0;
};

Referencia LeReferencia(const std::string& arquivo) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP* b = load_bitmap(arquivo.c_str(), nullptr);
    if (b == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", arquivo.c_str());
        std::exit(2);
    }
    struct Candidata {
        int y, vivos;
    };
    std::vector<Candidata> candidatas;
    for (int y = 10; y < b->h; y += 10) {
        if (y >= 250 && y <= 460) continue;  // the three cursor places
        int vivos = 0;
        for (int x = 0; x < b->w; ++x) {
            const int p = getpixel(b, x, y);
            if (getr(p) + getg(p) + getb(p) > 30) ++vivos;
        }
        candidatas.push_back({y, vivos});
    }
    std::sort(candidatas.begin(), candidatas.end(),
              [](const Candidata& a, const Candidata& c) { return a.vivos > c.vivos; });
    Referencia ref;
    ref.largura = b->w;
    for (size_t i = 0; i < 3 && i < candidatas.size(); ++i) {
        if (candidatas[i].vivos < b->w / 4) break;
        std::vector<Rgb> linha;
        for (int x = 0; x < b->w; ++x) {
            const int p = getpixel(b, x, candidatas[i].y);
            linha.push_back({getr(p), getg(p), getb(p)});
        }
        ref.linhas.push_back(candidatas[i].y);
        ref.cores.push_back(linha);
    }
    destroy_bitmap(b);
    if (ref.linhas.empty()) {
        std::fprintf(stderr,
                     "the root menu's picture is too dark to be told from a black screen\n");
        std::exit(2);
    }
    return ref;
}

int Canal(unsigned long pixel, unsigned long mascara) {
    if (mascara == 0) return 0;
    int desloca = 0;
    while (((mascara >> desloca) & 1) == 0) ++desloca;
    const unsigned long maximo = mascara >> desloca;
    return static_cast<int>(((pixel & mascara) >> desloca) * 255 / maximo);
}

// True when nearly all the compared pixels show the picture (the pointer may cover a few).
bool MostraReferencia(Display* d, Window raiz, const Referencia& ref) {
    long iguais = 0, total = 0;
    for (size_t i = 0; i < ref.linhas.size(); ++i) {
        XImage* img = XGetImage(d, raiz, 0, ref.linhas[i], ref.largura, 1, AllPlanes, ZPixmap);
        if (img == nullptr) return false;
        for (int x = 0; x < ref.largura; ++x) {
            const unsigned long p = XGetPixel(img, x, 0);
            const Rgb& c = ref.cores[i][x];
            // 16-bit screens keep 5 or 6 bits of a channel.
            const bool igual = std::abs(Canal(p, img->red_mask) - c.r) <= 8 &&
                               std::abs(Canal(p, img->green_mask) - c.g) <= 8 &&
                               std::abs(Canal(p, img->blue_mask) - c.b) <= 8;
            iguais += igual;
            ++total;
        }
        XDestroyImage(img);
    }
    return iguais * 100 >= total * 95;
}

struct Medida {
    double janela = -1, imagem = -1;
    long consultas = 0;
};

Medida UmaPartida(Display* d, Window raiz, const Referencia& ref, const char* jogo,
                  const char* pasta) {
    XSync(d, True);  // drop the events of earlier runs
    Medida m;
    const Relogio::time_point t0 = Relogio::now();
    const pid_t filho = fork();
    if (filho == 0) {
        if (chdir(pasta) != 0) _exit(127);
        execl(jogo, jogo, static_cast<char*>(nullptr));
        _exit(127);
    }
    Relogio::time_point fim = t0;
    while (Ms(t0, Relogio::now()) < 10000) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && m.janela < 0) m.janela = Ms(t0, Relogio::now());
        }
        ++m.consultas;
        if (MostraReferencia(d, raiz, ref)) {
            fim = Relogio::now();
            m.imagem = Ms(t0, fim);
            break;
        }
    }
    kill(filho, SIGKILL);
    waitpid(filho, nullptr, 0);
    // The window goes with the connection; wait until the screen is black again.
    while (MostraReferencia(d, raiz, ref)) usleep(10000);
    usleep(100000);
    return m;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GAME_BINARY GAME_FOLDER RUNS\n", argv[0]);
        return 2;
    }
    const char* jogo = argv[1];
    const char* pasta = argv[2];
    const int vezes = std::atoi(argv[3]);
    const Referencia ref = LeReferencia(std::string(pasta) + "/Arquivos/Imagens/Menuraiz.bmp");

    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window raiz = DefaultRootWindow(d);
    XSelectInput(d, raiz, SubstructureNotifyMask);

    std::vector<double> janelas, imagens;
    long consultas = 0;
    double tempoConsultando = 0;
    std::printf("%4s %14s %19s\n", "run", "window (ms)", "first picture (ms)");
    for (int i = 0; i < vezes; ++i) {
        const Medida m = UmaPartida(d, raiz, ref, jogo, pasta);
        if (m.imagem < 0) {
            std::fprintf(stderr, "run %d: no picture within 10 s\n", i + 1);
            return 1;
        }
        std::printf("%4d %14.1f %19.1f\n", i + 1, m.janela, m.imagem);
        janelas.push_back(m.janela);
        imagens.push_back(m.imagem);
        consultas += m.consultas;
        tempoConsultando += m.imagem;
    }
    std::printf(
        "window mapped: median %.1f ms; first picture: median %.1f ms, min %.1f, max %.1f\n",
        Mediana(janelas), Mediana(imagens), *std::min_element(imagens.begin(), imagens.end()),
        *std::max_element(imagens.begin(), imagens.end()));
    std::printf("resolution: one poll of %zu rows, %.2f ms on average\n", ref.linhas.size(),
                tempoConsultando / consultas);
    XCloseDisplay(d);
    return 0;
}
END_OF_MAIN()
