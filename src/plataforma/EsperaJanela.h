#ifndef MAR_ABERTO_ESPERAJANELA_H
#define MAR_ABERTO_ESPERAJANELA_H

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

struct _XDisplay;
union _XEvent;
struct _xEvent;

namespace maraberto {

// The library's wait for its window to be shown (set_gfx_mode), given an end. The library asks
// the window manager to map the window and then waits for the map with no limit; a window
// manager that never maps it would hold the start-up for good, and a window destroyed by another
// program meanwhile would not be noticed there. Around that call: the window destroyed ends the
// game as a lost display (exit code 3), and a window not shown within Janela's limit ends the
// library's wait, so that the start-up can say why and stop.
class EsperaJanela {
public:
    // Just before set_gfx_mode, with the library's display open.
    void Comecar();
    // Just after it: false when the wait was cut and the window is still not shown.
    bool Terminar();
    // Why the start-up stops then, naming the window manager (its _NET_WM_NAME where it gives
    // one).
    static std::string Mensagem();
    // The message for a window manager of that name ("" when it gives none), limit in seconds.
    static std::string Mensagem(const std::string& gerente, int segundos);

    // Xlib's hook on the window's MapNotify and DestroyNotify, which it calls with no pointer of
    // the game's (Plataforma::Dona): what the event tells of the window.
    int Converteu(_XDisplay* d, _XEvent* e, _xEvent* fio);

private:
    static void* Conta(void* eu);
    void CortaAEspera();

    std::atomic<bool> mostrada{false};
    std::atomic<bool> cortada{false};
    std::mutex trava;
    std::condition_variable acabou;
    bool terminou = false;
    pthread_t relogio{};
    bool contando = false;
    bool vigiando = false;                                            // the converters are in place
    static constexpr int TIPOS_X = 36;                                // Xlib's LASTEvent
    int (*anteriores[TIPOS_X])(_XDisplay*, _XEvent*, _xEvent*) = {};  // the converters replaced
};

}  // namespace maraberto

#endif
