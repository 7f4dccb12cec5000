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
    if (_xwin.display == nullptr || _xwin.wm_window == None) return;
    // _NET_WM_PID names a process only together with the machine it runs on.
    char maquina[256] = "";
    if (gethostname(maquina, sizeof maquina - 1) != 0) return;
    char* nomes[] = {maquina};
    XTextProperty texto;
    XLOCK();
    if (XStringListToTextProperty(nomes, 1, &texto)) {
        XSetWMClientMachine(_xwin.display, _xwin.wm_window, &texto);
        XFree(texto.value);
        const long pid = getpid();  // format 32 is a long to Xlib
        XChangeProperty(_xwin.display, _xwin.wm_window,
                        XInternAtom(_xwin.display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XUNLOCK();
}

}  // namespace maraberto
