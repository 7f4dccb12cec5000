#include "plataforma/Manetes.h"

#include <allegro.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "plataforma/Janela.h"

namespace maraberto {

namespace {

// Where the library puts one axis of the kernel's: stick and axis in joy[].stick[].
struct Eixo {
    int stick = -1, eixo = -1;
};

constexpr int SEGUNDO_BOTAO = 1;

struct Manete {
    int fd = -1;  // the library's descriptor of the device, when known
    Eixo cruzX, cruzY;
    int inicio = SEGUNDO_BOTAO;  // the Start button's number, where the pad has one
    bool perdida = false;
};

Manete manetes[Manetes::MAXIMO];
bool procurado = false;  // the driver was tried once; with no pad it may have failed
long ultimaLeitura = 0;  // microseconds, monotonic

constexpr long MEIO_PASSO_US = 1000000L / Ritmo::PASSOS_POR_SEGUNDO / 2;

long Agora() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}

// The descriptors open now (Linux), to tell which ones the driver opens.
std::set<int> Abertos() {
    std::set<int> fds;
    DIR* d = opendir("/proc/self/fd");
    if (d == nullptr) return fds;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') fds.insert(std::atoi(e->d_name));
    fds.erase(dirfd(d));
    closedir(d);
    return fds;
}

// The driver makes a stick of each pair of the kernel's axes, in order, and a one-axis stick of
// an odd last one.
Eixo LugarNaBiblioteca(int kernel, int eixos) {
    for (int s = 0, a = 0; s < MAX_JOYSTICK_STICKS && a < eixos; ++s) {
        const int largura = (a == eixos - 1) ? 1 : 2;
        if (kernel < a + largura) return {s, kernel - a};
        a += largura;
    }
    return {};
}

// The d-pad's axes and the Start button, from the kernel's maps of the device.
void LeMapas(Manete& m) {
    unsigned char eixos = 0, botoes = 0;
    unsigned char mapaEixos[ABS_CNT] = {};
    unsigned short mapaBotoes[KEY_MAX - BTN_MISC + 1] = {};
    if (ioctl(m.fd, JSIOCGAXES, &eixos) == 0 && ioctl(m.fd, JSIOCGAXMAP, mapaEixos) == 0) {
        for (int i = 0; i < eixos; ++i) {
            if (mapaEixos[i] == ABS_HAT0X) m.cruzX = LugarNaBiblioteca(i, eixos);
            if (mapaEixos[i] == ABS_HAT0Y) m.cruzY = LugarNaBiblioteca(i, eixos);
        }
    }
    if (ioctl(m.fd, JSIOCGBUTTONS, &botoes) == 0 && ioctl(m.fd, JSIOCGBTNMAP, mapaBotoes) == 0) {
        for (int i = 0; i < botoes && i < MAX_JOYSTICK_BUTTONS; ++i)
            if (mapaBotoes[i] == BTN_START) m.inicio = i;
    }
}

// Whether the device the driver would open as pad n is there now.
bool Presente(int n) {
    for (const char* formato : {"/dev/input/js%d", "/dev/js%d"}) {
        char caminho[32];
        std::snprintf(caminho, sizeof caminho, formato, n);
        const int fd = open(caminho, O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            close(fd);
            return true;
        }
    }
    return false;
}

// A pad has come that the driver would find and that does not work now. The driver numbers pads
// by the first run of devices that open, so a pad after a gap stays unseen (and one still working
// after a gap would be lost by looking again); and each look costs the library some memory.
bool ChegouManete() {
    for (int i = 0; i < Manetes::MAXIMO && Presente(i); ++i)
        if (!Manetes::Ativa(i)) return true;
    return false;
}

void Ler() {
    if (num_joysticks == 0) return;
    const long agora = Agora();
    if (agora - ultimaLeitura < MEIO_PASSO_US) return;
    ultimaLeitura = agora;
    poll_joystick();
    // The driver ignores a read that fails, and the pad's last state would stay held for good.
    for (Manete& m : manetes) {
        if (m.fd < 0 || m.perdida) continue;
        pollfd p{m.fd, 0, 0};
        if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) m.perdida = true;
    }
}

bool Direcao(const JOYSTICK_INFO& j, const Eixo& e, bool positivo) {
    if (e.stick < 0 || e.stick >= j.num_sticks || e.eixo >= j.stick[e.stick].num_axis) return false;
    const JOYSTICK_AXIS_INFO& a = j.stick[e.stick].axis[e.eixo];
    return positivo ? a.d2 : a.d1;
}

}  // namespace

void Manetes::Procurar() {
    if (procurado) {
        if (!ChegouManete()) return;
        remove_joystick();
    }
    const std::set<int> antes = Abertos();
    install_joystick(JOY_TYPE_AUTODETECT);
    procurado = true;
    std::vector<int> novos;
    for (int fd : Abertos())
        if (!antes.count(fd)) novos.push_back(fd);
    // Opened in order, each takes the lowest free number: pad 0's is the lowest.
    const bool conhecidos = static_cast<int>(novos.size()) == num_joysticks;
    for (int i = 0; i < MAXIMO; ++i) {
        manetes[i] = Manete();
        if (conhecidos && i < num_joysticks) {
            manetes[i].fd = novos[i];
            LeMapas(manetes[i]);
        }
    }
    ultimaLeitura = 0;
}

bool Manetes::Ativa(int n) {
    return n >= 0 && n < MAXIMO && n < num_joysticks && !manetes[n].perdida;
}

bool Manetes::Segura(int n, Controle c) {
    Ler();
    if (!Ativa(n)) return false;
    const JOYSTICK_INFO& j = joy[n];
    const Manete& m = manetes[n];
    const Eixo x{0, 0}, y{0, 1};  // the left stick, or the d-pad of a pad with no stick
    switch (c) {
        case Controle::Cima:
            return Direcao(j, y, false) || Direcao(j, m.cruzY, false);
        case Controle::Baixo:
            return Direcao(j, y, true) || Direcao(j, m.cruzY, true);
        case Controle::Esquerda:
            return Direcao(j, x, false) || Direcao(j, m.cruzX, false);
        case Controle::Direita:
            return Direcao(j, x, true) || Direcao(j, m.cruzX, true);
        case Controle::Primeiro:
            return j.num_buttons > 0 && j.button[0].b;
        case Controle::Inicio:
            return m.inicio < j.num_buttons && j.button[m.inicio].b;
    }
    return false;
}

}  // namespace maraberto
