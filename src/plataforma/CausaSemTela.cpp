/*
 * Finds which cause to tell after a failed start. Apurar gathers the facts from the configuration,
 * the environment and a trial connection that is closed again; Mensagem turns them into one text
 * from the facts alone, without asking the system anything.
 */
#include "plataforma/CausaSemTela.h"

#include <allegro.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace maraberto {

namespace {
constexpr const char* SISTEMA_X = "XWIN";  // the library's X11 driver's id in its configuration

// Xlib's connection library writes a server's refusal to stderr itself; here it is read back.
struct Conexao {
    bool abriu = false;
    std::string recusa;
};

// While XOpenDisplay runs, descriptor 2 is the pipe for the whole process, so what another thread
// writes to stderr then lands in recusa too. With no pipe the connection is still tried, and
// recusa stays empty.
Conexao TentaConectar(const char* display) {
    Conexao c;
    int canal[2];
    // Non-blocking, since nobody reads the pipe until the attempt is over: a full one must not
    // hang it.
    const bool captura = pipe2(canal, O_CLOEXEC | O_NONBLOCK) == 0;
    int guardado = -1;
    if (captura) {
        std::fflush(stderr);
        guardado = dup(STDERR_FILENO);
        dup2(canal[1], STDERR_FILENO);
    }
    Display* d = XOpenDisplay(display);
    if (captura) {
        dup2(guardado, STDERR_FILENO);
        close(guardado);
        close(canal[1]);
        char texto[512];
        const ssize_t n = read(canal[0], texto, sizeof texto - 1);
        close(canal[0]);
        if (n > 0) c.recusa.assign(texto, n);
        while (!c.recusa.empty() && (c.recusa.back() == '\n' || c.recusa.back() == '\r'))
            c.recusa.pop_back();
    }
    if (d != nullptr) {
        c.abriu = true;
        XCloseDisplay(d);
    }
    return c;
}
}  // namespace

bool CausaSemTela::NoX() {
    return system_driver != nullptr && system_driver->id == SYSTEM_XWINDOWS;
}

CausaSemTela::Fatos CausaSemTela::Apurar() {
    Fatos f;
    const char* sistema = get_config_string("system", "system", "");
    // Case does not count, so "xwin" passes. An unset entry comes back as "" and leaves f.sistema
    // empty, which Mensagem takes as no driver chosen.
    if (sistema != nullptr && strcasecmp(sistema, SISTEMA_X) != 0) f.sistema = sistema;
    const char* display = std::getenv("DISPLAY");
    f.comDisplay = display != nullptr && *display != '\0';
    if (f.comDisplay) {
        f.display = display;
        const Conexao c = TentaConectar(display);
        f.atende = c.abriu;
        f.recusa = c.recusa;
    }
    return f;
}

// The first cause that holds is told, so the order matters: a refusal also leaves atende false,
// and tested later it would be told as a server that does not answer.
std::string CausaSemTela::Mensagem(const Fatos& f) {
    if (!f.sistema.empty())
        return "Mar Aberto cannot start: the game library's configuration chooses the system "
               "driver \"" +
               f.sistema + "\" ([system] system = " + f.sistema +
               " in ~/.allegrorc or /etc/allegrorc), and the game runs only on X11. Remove that "
               "line, or set it to XWIN.\n";
    if (!f.comDisplay)
        return "Mar Aberto needs a graphical display, and DISPLAY is not set: start the game from "
               "the desktop, or set DISPLAY to the display to use (DISPLAY=:0).\n";
    if (!f.recusa.empty()) {
        const bool cheio = f.recusa.find("Maximum number of clients") != std::string::npos;
        return "Mar Aberto cannot start: the X server at DISPLAY=" + f.display +
               " refused the connection: \"" + f.recusa + "\". " +
               (cheio ? "It already serves as many programs as it can: close some and start the "
                        "game again.\n"
                      : "Check that your user may use this display.\n");
    }
    if (!f.atende)
        return "Mar Aberto needs a graphical display, and none answers at DISPLAY=" + f.display +
               ": no X server runs there, or it cannot be reached.\n";
    // Here the trial connection opened, so the display does answer now.
    return "Mar Aberto cannot start: the game library could not start on the display at DISPLAY=" +
           f.display + ". Start the game again.\n";
}

}  // namespace maraberto
