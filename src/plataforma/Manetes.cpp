#include "plataforma/Manetes.h"

#include <allegro.h>
#include <xalleg.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "plataforma/Janela.h"
#include "plataforma/Plataforma.h"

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

// The axes the driver makes sticks of, from the count a device reports: it reads the count as a
// signed char and keeps no more than its sticks hold.
int EixosNaBiblioteca(int relatados) {
    const int lidos = static_cast<signed char>(relatados);
    return std::clamp(lidos, 0, MAX_JOYSTICK_STICKS * MAX_JOYSTICK_AXIS);
}

}  // namespace

Manetes::Cruz Manetes::CruzDoMapa(const unsigned char* mapa, int tamanho, int relatados) {
    const int naBiblioteca = EixosNaBiblioteca(relatados);
    Cruz cruz;
    for (int i = 0; i < std::min(relatados, tamanho); ++i) {
        const Eixo e = LugarNaBiblioteca(i, naBiblioteca);
        if (mapa[i] == ABS_HAT0X) cruz.x = {e.stick, e.eixo};
        if (mapa[i] == ABS_HAT0Y) cruz.y = {e.stick, e.eixo};
    }
    return cruz;
}

namespace {

// The d-pad's axes and the Start button, from the kernel's maps of the device.
void LeMapas(Manete& m) {
    unsigned char eixos = 0, botoes = 0;
    unsigned char mapaEixos[ABS_CNT] = {};
    unsigned short mapaBotoes[KEY_MAX - BTN_MISC + 1] = {};
    if (ioctl(m.fd, JSIOCGAXES, &eixos) == 0 && ioctl(m.fd, JSIOCGAXMAP, mapaEixos) == 0) {
        const Manetes::Cruz cruz = Manetes::CruzDoMapa(mapaEixos, ABS_CNT, eixos);
        m.cruzX = {cruz.x.stick, cruz.x.eixo};
        m.cruzY = {cruz.y.stick, cruz.y.eixo};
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

bool Direcao(const JOYSTICK_INFO& j, const Eixo& e, bool positivo) {
    if (e.stick < 0 || e.stick >= j.num_sticks || e.eixo >= j.stick[e.stick].num_axis) return false;
    const JOYSTICK_AXIS_INFO& a = j.stick[e.stick].axis[e.eixo];
    return positivo ? a.d2 : a.d1;
}

// The controls pressed since the game's last reading, each bit a Controle: a press and its
// release between two passes are held for the next one. Set by the watch as it reads the
// devices; with no watch the pads are read as the game reads them, and nothing comes between.
constexpr Manetes::Controle CONTROLES[] = {
    Manetes::Controle::Cima,     Manetes::Controle::Baixo,    Manetes::Controle::Direita,
    Manetes::Controle::Esquerda, Manetes::Controle::Primeiro, Manetes::Controle::Inicio,
};

unsigned Bit(Manetes::Controle c) {
    return 1u << static_cast<int>(c);
}

constexpr const char* PASTA_DEV = "/dev";
constexpr const char* PASTA_INPUT = "/dev/input";
constexpr const char* PASTA_INPUT_NOME = "input";
constexpr uint32_t MUDANCAS = IN_CREATE | IN_ATTRIB | IN_MOVED_TO;
// With no watch on the devices' folders (no inotify), a look this often.
constexpr int SEM_AVISOS_MS = 1000;
// The watch's stack: its deepest call is the library's driver install.
constexpr size_t PILHA_DA_VIGIA = 256 * 1024;
// What the game waits at its end for the watch to let the library go.
constexpr int ESPERA_FIM_MS = 100;

}  // namespace

void Entrou();
void Saiu();

// The pads' state and the watch's, shared by the game's thread and the watch (which holds its
// share while it runs: one that a device keeps waiting past the game's end never outlives it).
struct Manetes::Dados {
    Manete manetes[Manetes::MAXIMO];
    bool procurado = false;  // the driver was tried once; with no pad it may have failed
    long ultimaLeitura = 0;  // microseconds, monotonic
    std::atomic<unsigned> tocados[Manetes::MAXIMO];
    unsigned seguros[Manetes::MAXIMO] = {};    // held at the last read of the devices
    unsigned daLeitura[Manetes::MAXIMO] = {};  // what the game's reading took of tocados
    // --- The watch: a thread that alone touches the devices and the library's joystick state once
    // it runs. It holds the lock while it does; the game's passes only try the lock, and read the
    // pads as nothing held while a device keeps the watch waiting.
    std::mutex trava;
    std::atomic<bool> vigiando{false};
    std::atomic<bool> pedido{false};  // a look asked for by the game
    std::atomic<bool> parar{false};
    std::atomic<bool> parado{false};
    std::atomic<bool> comFoco{true};
    int acorda = -1;                 // an eventfd the game writes to wake the watch
    int noticias = -1;               // an eventfd the watch writes to wake the game
    std::vector<char> ultimoEstado;  // what the pads held as the game was last told
    bool semLeitura = false;         // a reading since the pass began found the watch busy
    int avisos = -1;                 // inotify: devices made, given their permissions, or moved in
    int naPastaDev = -1, naPastaInput = -1;
    bool tentado = false;  // the watch was tried once

    bool AtivaAgora(int n) {
        return n >= 0 && n < Manetes::MAXIMO && n < num_joysticks && !manetes[n].perdida;
    }

    // A pad has come that the driver would find and that does not work now. The driver numbers pads
    // by the first run of devices that open, so a pad after a gap stays unseen (and one still
    // working after a gap would be lost by looking again); and each look costs the library some
    // memory.
    bool ChegouManete() {
        for (int i = 0; i < Manetes::MAXIMO && Presente(i); ++i)
            if (!AtivaAgora(i)) return true;
        return false;
    }

    // Installs the driver, or installs it again when a pad has been plugged in where none works:
    // every pad is then opened again with its state.
    void Procura() {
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
        for (int i = 0; i < Manetes::MAXIMO; ++i) {
            manetes[i] = Manete();
            if (conhecidos && i < num_joysticks) {
                manetes[i].fd = novos[i];
                LeMapas(manetes[i]);
            }
        }
        ultimaLeitura = 0;
    }

    // The driver ignores a read that fails, and the pad's last state would stay held for good.
    void MarcaPerdidas() {
        for (Manete& m : manetes) {
            if (m.fd < 0 || m.perdida) continue;
            pollfd p{m.fd, 0, 0};
            if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                m.perdida = true;
        }
    }

    // Held on pad n in the library's state, which the caller has read under the lock.
    bool Estado(int n, Manetes::Controle c) {
        if (!AtivaAgora(n)) return false;
        const JOYSTICK_INFO& j = joy[n];
        const Manete& m = manetes[n];
        const Eixo x{0, 0}, y{0, 1};  // the left stick, or the d-pad of a pad with no stick
        switch (c) {
            case Manetes::Controle::Cima:
                return Direcao(j, y, false) || Direcao(j, m.cruzY, false);
            case Manetes::Controle::Baixo:
                return Direcao(j, y, true) || Direcao(j, m.cruzY, true);
            case Manetes::Controle::Esquerda:
                return Direcao(j, x, false) || Direcao(j, m.cruzX, false);
            case Manetes::Controle::Direita:
                return Direcao(j, x, true) || Direcao(j, m.cruzX, true);
            case Manetes::Controle::Primeiro:
                return j.num_buttons > 0 && j.button[0].b;
            case Manetes::Controle::Inicio:
                return m.inicio < j.num_buttons && j.button[m.inicio].b;
        }
        return false;
    }

    // After each read of the devices, under the lock.
    void MarcaToques() {
        for (int n = 0; n < Manetes::MAXIMO; ++n) {
            unsigned agora = 0;
            for (Manetes::Controle c : CONTROLES)
                if (Estado(n, c)) agora |= Bit(c);
            tocados[n] |= agora & ~seguros[n];
            seguros[n] = agora;
        }
    }

    // With no watch (no display): read on the asker's thread, at most once a half-pass.
    void Ler() {
        if (num_joysticks == 0) return;
        const long agora = Agora();
        if (agora - ultimaLeitura < MEIO_PASSO_US) return;
        ultimaLeitura = agora;
        poll_joystick();
        MarcaPerdidas();
    }

    void Acorda() {
        const std::uint64_t um = 1;
        if (acorda >= 0 && write(acorda, &um, sizeof um) < 0) {
            // Full counter: the watch is awake anyway.
        }
    }

    // What the pads hold as the game reads them: their directions past the dead zone, their
    // buttons, the presses not yet read, and which pads are there.
    std::vector<char> Resumo() {
        std::vector<char> e{static_cast<char>(num_joysticks)};
        for (int n = 0; n < Manetes::MAXIMO && n < num_joysticks; ++n) {
            const JOYSTICK_INFO& j = joy[n];
            e.push_back(manetes[n].perdida);
            e.push_back(static_cast<char>(tocados[n].load()));
            for (int s = 0; s < j.num_sticks; ++s)
                for (int a = 0; a < j.stick[s].num_axis; ++a)
                    e.push_back(
                        static_cast<char>(j.stick[s].axis[a].d1 * 2 + j.stick[s].axis[a].d2));
            for (int b = 0; b < j.num_buttons; ++b) e.push_back(static_cast<char>(j.button[b].b));
        }
        return e;
    }

    // A still game sleeps until news: a stick's noise within the dead zone is none.
    void Noticia() {
        std::vector<char> agora = Resumo();
        if (agora == ultimoEstado) return;
        ultimoEstado.swap(agora);
        const std::uint64_t um = 1;
        if (noticias >= 0 && write(noticias, &um, sizeof um) < 0) {
            // Full counter: the game is told anyway.
        }
    }

    void VigiaPastas() {
        avisos = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (avisos < 0) return;
        naPastaInput = inotify_add_watch(avisos, PASTA_INPUT, MUDANCAS);
        // No /dev/input yet (no input device at all): it is made with the first one.
        if (naPastaInput < 0) naPastaDev = inotify_add_watch(avisos, PASTA_DEV, IN_CREATE);
    }

    // The names of the folder's news: whether any is a pad's device (or the folder itself, made).
    bool LeAvisos() {
        bool deManete = false;
        alignas(inotify_event) char dados[4096];
        ssize_t lidos;
        while ((lidos = read(avisos, dados, sizeof dados)) > 0) {
            for (char* p = dados; p < dados + lidos;) {
                const inotify_event* e = reinterpret_cast<const inotify_event*>(p);
                const char* nome = e->len > 0 ? e->name : "";
                if (Manetes::AvisoDeManete(e->mask, e->wd, nome, naPastaInput)) deManete = true;
                if (e->wd == naPastaDev && std::strcmp(nome, PASTA_INPUT_NOME) == 0 &&
                    naPastaInput < 0) {
                    naPastaInput = inotify_add_watch(avisos, PASTA_INPUT, MUDANCAS);
                    deManete = true;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return deManete;
    }

    void Vigia() {
        {
            std::lock_guard<std::mutex> l(trava);
            Procura();
            Noticia();
        }
        std::vector<pollfd> fds;
        while (!parar) {
            fds.assign({{acorda, POLLIN, 0}, {avisos, POLLIN, 0}});
            {
                std::lock_guard<std::mutex> l(trava);
                for (const Manete& m : manetes)
                    if (m.fd >= 0 && !m.perdida) fds.push_back({m.fd, POLLIN, 0});
            }
            // Woken only by news: the folders, a pad's input, the game; a look a second with no
            // watch.
            const int espera = naPastaInput >= 0 || naPastaDev >= 0 ? -1 : SEM_AVISOS_MS;
            const int prontos = poll(fds.data(), fds.size(), espera);
            if (parar) break;
            bool procurar = pedido.exchange(false) || prontos == 0;
            if (fds[0].revents) {
                std::uint64_t n;
                if (read(acorda, &n, sizeof n) < 0) {
                    // Nothing to take: another read took it.
                }
            }
            if (fds[1].revents && LeAvisos()) procurar = true;
            bool ler = false, perdida = false;
            for (size_t i = 2; i < fds.size(); ++i) {
                perdida = perdida || (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL));
                ler = ler || (fds[i].revents & POLLIN);
            }
            std::lock_guard<std::mutex> l(trava);
            if (ler) poll_joystick();
            if (perdida || ler) MarcaPerdidas();
            if (ler) MarcaToques();
            if (procurar) {
                Procura();
                ultimoEstado.clear();  // the pads opened again: told whatever they hold
            }
            Noticia();
        }
        parado = true;
    }

    void ParaAVigia() {
        parar = true;
        Acorda();
        for (int ms = 0; ms < ESPERA_FIM_MS && !parado; ++ms) usleep(1000);
    }

    // The library calls these when its window gains or loses the keyboard's focus; until the first,
    // the focus is where the server says it is now.
    void SegueOFoco() {
        if (set_display_switch_callback(SWITCH_IN, Entrou) != 0 ||
            set_display_switch_callback(SWITCH_OUT, Saiu) != 0)
            return;
        Window foco = None;
        int volta = 0;
        XLOCK();
        XGetInputFocus(_xwin.display, &foco, &volta);
        // With the focus following the pointer (no window manager), keys go to the window under it.
        if (foco == PointerRoot) {
            Window raiz, filha;
            int rx, ry, x, y;
            unsigned int botoes;
            XQueryPointer(_xwin.display, DefaultRootWindow(_xwin.display), &raiz, &filha, &rx, &ry,
                          &x, &y, &botoes);
            foco = filha;
        }
        XUNLOCK();
        comFoco = foco != None && (foco == _xwin.window || foco == _xwin.wm_window);
    }

    // With no thread (no memory for its stack), the pads are read on the game's thread as before.
    static bool ComecaAVigiar(const std::shared_ptr<Dados>& eu) {
        Dados& d = *eu;
        d.acorda = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (d.acorda < 0) return false;
        d.noticias = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        d.VigiaPastas();
        d.SegueOFoco();
        pthread_attr_t atributos;
        pthread_attr_init(&atributos);
        pthread_attr_setdetachstate(&atributos, PTHREAD_CREATE_DETACHED);
        pthread_attr_setstacksize(&atributos, PILHA_DA_VIGIA);
        pthread_t fio;
        d.vigiando = true;
        auto* parte = new std::shared_ptr<Dados>(eu);  // the watch's share, let go as it ends
        if (pthread_create(&fio, &atributos, Fio, parte) != 0) {
            delete parte;
            d.vigiando = false;
        }
        pthread_attr_destroy(&atributos);
        return d.vigiando;
    }

    static void* Fio(void* parte) {
        const std::unique_ptr<std::shared_ptr<Dados>> dados(
            static_cast<std::shared_ptr<Dados>*>(parte));
        (*dados)->Vigia();
        return nullptr;
    }
};

// The library calls these when its window gains or loses the keyboard's focus, with no pointer
// of the game's (Plataforma::Dona).
void Entrou() {
    Plataforma::Dona()->getmanetes().setfoco(true);
}
void Saiu() {
    Plataforma::Dona()->getmanetes().setfoco(false);
}

Manetes::Manetes(bool tela) : dados(std::make_shared<Dados>()), comTela(tela) {}

Manetes::~Manetes() = default;

void Manetes::setfoco(bool foco) {
    dados->comFoco = foco;
}

void Manetes::Vigiar() {
    Dados& d = *dados;
    d.semLeitura = false;
    if (d.vigiando && d.noticias >= 0) {
        std::uint64_t n;
        if (read(d.noticias, &n, sizeof n) < 0) {
            // No news since the last pass.
        }
    }
    if (d.vigiando || !comTela || d.tentado) return;
    d.tentado = true;
    Dados::ComecaAVigiar(dados);
}

void Manetes::Procurar() {
    Dados& d = *dados;
    if (d.vigiando) {
        d.pedido = true;
        d.Acorda();
        return;
    }
    if (comTela) {
        Vigiar();
        if (d.vigiando) return;
    }
    d.Procura();
}

int Manetes::getdescritor() const {
    return dados->vigiando ? dados->noticias : -1;
}

bool Manetes::Sossegado() const {
    return !dados->semLeitura;
}

void Manetes::Parar() {
    if (dados->vigiando) dados->ParaAVigia();
}

bool Manetes::Ativa(int n) {
    std::unique_lock<std::mutex> l(dados->trava, std::try_to_lock);
    return l.owns_lock() && dados->AtivaAgora(n);
}

bool Manetes::Tomar() {
    unsigned algum = 0;
    for (int n = 0; n < MAXIMO; ++n) algum |= dados->daLeitura[n] = dados->tocados[n].exchange(0);
    return algum != 0;
}

void Manetes::EsquecerToques() {
    for (unsigned& d : dados->daLeitura) d = 0;
}

bool Manetes::Segura(int n, Controle c) {
    Dados& d = *dados;
    if (!d.comFoco) return false;
    if (n >= 0 && n < MAXIMO && (d.daLeitura[n] & Bit(c))) return true;
    std::unique_lock<std::mutex> l(d.trava, std::try_to_lock);
    if (!l.owns_lock()) {
        d.semLeitura = true;
        return false;
    }
    if (!d.vigiando) d.Ler();
    return d.Estado(n, c);
}

bool Manetes::AvisoDeManete(unsigned mascara, int vigia, const char* nome, int naPastaInput) {
    if (mascara & IN_Q_OVERFLOW) return true;
    return vigia == naPastaInput && std::strncmp(nome, "js", 2) == 0;
}

}  // namespace maraberto
