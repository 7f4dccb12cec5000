#include "plataforma/IdentidadeJanela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <unistd.h>

#include "plataforma/IconeJanela.h"
#include "plataforma/Janela.h"

// The library's window icon (an XPM), which no header of the library declares.
extern "C" void* allegro_icon;

namespace maraberto {

void IdentidadeJanela::Preparar() {
    xwin_set_window_name(Identidade::NOME, Identidade::CLASSE);
    allegro_icon = const_cast<char**>(ICONE_JANELA);
}

void IdentidadeJanela::Marcar() {
    if (_xwin.wm_window == None) return;
    Display* d = _xwin.display;
    XLOCK();
    // _NET_WM_PID names a process only together with the machine it runs on.
    char maquina[256] = "";
    char* nomes[] = {maquina};
    XTextProperty texto;
    if (gethostname(maquina, sizeof maquina - 1) == 0 &&
        XStringListToTextProperty(nomes, 1, &texto)) {
        XSetWMClientMachine(d, _xwin.wm_window, &texto);
        XFree(texto.value);
        const long pid = getpid();  // format 32 is a long to Xlib
        XChangeProperty(d, _xwin.wm_window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XChangeProperty(d, _xwin.wm_window, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ICONE_ARGB),
                    static_cast<int>(ICONE_ARGB_TAMANHO));
    XUNLOCK();
}

}  // namespace maraberto
