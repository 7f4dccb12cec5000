// Loaded into the game with LD_PRELOAD: two pads with no hardware. /dev/input/jsN is served from
// the FIFO $MAR_MANETES/jsN, which the test writes struct js_event records into; the joystick
// ioctls answer as the kernel's joydev does for a common pad (8 axes: two sticks, two triggers,
// the d-pad last; 11 buttons with Start eighth). A pad is unplugged by closing the FIFO's writer:
// reads then fail with ENODEV and poll reports a hang-up, as for a pad pulled out; removing the
// FIFO too makes the next open fail, as the device node goes. A watch of /dev/input (inotify)
// watches $MAR_MANETES instead, so a FIFO made there is a pad plugged in. Faulty pads on request:
// $MAR_MANETES_EIXOS axes reported (the map still holds the kernel's 64); the pad numbered
// $MAR_MANETES_MUDA_ABRIR never returns from open, $MAR_MANETES_MUDA_LER from a read.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/joystick.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int DESCRITORES = 4096;
constexpr int MANETES = 8;
constexpr unsigned char EIXOS[] = {ABS_X,  ABS_Y,  ABS_Z,     ABS_RX,
                                   ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
constexpr unsigned short BOTOES[] = {BTN_A,      BTN_B,     BTN_X,    BTN_Y,      BTN_TL,    BTN_TR,
                                     BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR};

bool nosso[DESCRITORES];

template <typename F>
F Real(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// The pad number of /dev/input/jsN or /dev/jsN, or -1.
int ManeteDe(const char* caminho) {
    int n = -1;
    char resto = 0;
    if (std::sscanf(caminho, "/dev/input/js%d%c", &n, &resto) == 1 ||
        std::sscanf(caminho, "/dev/js%d%c", &n, &resto) == 1)
        return n >= 0 && n < MANETES ? n : -1;
    return -1;
}

int manetesDe[DESCRITORES];

// The number in an environment variable, or -1.
int Numero(const char* variavel) {
    const char* valor = std::getenv(variavel);
    return valor ? std::atoi(valor) : -1;
}

// A device that never answers: the call waits for good (a signal still ends the process).
[[noreturn]] void Muda() {
    for (;;) pause();
}

int Abre(const char* caminho, int flags, mode_t modo, const char* real) {
    using Open = int (*)(const char*, int, ...);
    const int n = ManeteDe(caminho);
    const char* pasta = std::getenv("MAR_MANETES");
    if (n < 0 || pasta == nullptr) return Real<Open>(real)(caminho, flags, modo);
    if (n == Numero("MAR_MANETES_MUDA_ABRIR")) Muda();
    char fifo[4096];
    std::snprintf(fifo, sizeof fifo, "%s/js%d", pasta, n);
    const int fd = Real<Open>(real)(fifo, flags, modo);
    if (fd >= 0 && fd < DESCRITORES) {
        nosso[fd] = true;
        manetesDe[fd] = n;
    }
    return fd;
}

bool Nosso(int fd) {
    return fd >= 0 && fd < DESCRITORES && nosso[fd];
}

}  // namespace

extern "C" int open(const char* caminho, int flags, ...) {
    va_list va;
    va_start(va, flags);
    const mode_t modo = (flags & O_CREAT) ? va_arg(va, mode_t) : 0;
    va_end(va);
    return Abre(caminho, flags, modo, "open");
}

extern "C" int open64(const char* caminho, int flags, ...) {
    va_list va;
    va_start(va, flags);
    const mode_t modo = (flags & O_CREAT) ? va_arg(va, mode_t) : 0;
    va_end(va);
    return Abre(caminho, flags, modo, "open64");
}

extern "C" int close(int fd) {
    if (Nosso(fd)) nosso[fd] = false;
    return Real<int (*)(int)>("close")(fd);
}

extern "C" ssize_t read(int fd, void* dados, size_t n) {
    if (Nosso(fd) && manetesDe[fd] == Numero("MAR_MANETES_MUDA_LER")) Muda();
    const ssize_t lidos = Real<ssize_t (*)(int, void*, size_t)>("read")(fd, dados, n);
    // No writer left: the pad was pulled out.
    if (lidos == 0 && n > 0 && Nosso(fd)) {
        errno = ENODEV;
        return -1;
    }
    return lidos;
}

extern "C" int ioctl(int fd, unsigned long pedido, ...) {
    va_list va;
    va_start(va, pedido);
    void* arg = va_arg(va, void*);
    va_end(va);
    if (!Nosso(fd)) return Real<int (*)(int, unsigned long, void*)>("ioctl")(fd, pedido, arg);
    if (pedido == JSIOCGVERSION) {
        *static_cast<unsigned int*>(arg) = JS_VERSION;
    } else if (pedido == JSIOCGAXES) {
        const int eixos = Numero("MAR_MANETES_EIXOS");
        *static_cast<unsigned char*>(arg) = eixos >= 0 ? eixos : sizeof EIXOS;
    } else if (pedido == JSIOCGBUTTONS) {
        *static_cast<unsigned char*>(arg) = sizeof BOTOES / sizeof BOTOES[0];
    } else if (pedido == JSIOCGAXMAP) {
        std::memset(arg, 0, ABS_CNT);
        std::memcpy(arg, EIXOS, sizeof EIXOS);
    } else if (pedido == JSIOCGBTNMAP) {
        std::memset(arg, 0, (KEY_MAX - BTN_MISC + 1) * sizeof(unsigned short));
        std::memcpy(arg, BOTOES, sizeof BOTOES);
    } else {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

extern "C" int inotify_add_watch(int fd, const char* caminho, uint32_t mascara) {
    using Vigia = int (*)(int, const char*, uint32_t);
    const char* pasta = std::getenv("MAR_MANETES");
    if (pasta != nullptr && std::strcmp(caminho, "/dev/input") == 0) caminho = pasta;
    return Real<Vigia>("inotify_add_watch")(fd, caminho, mascara);
}
