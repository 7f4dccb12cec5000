#ifndef MAR_ABERTO_TOQUES_H
#define MAR_ABERTO_TOQUES_H

#include <atomic>

namespace maraberto {

// The presses the window's input saw between two readings of it. The game reads what is held
// once a pass, so a key or a mouse button pressed and released in between (a remote desktop's,
// an on-screen keyboard's, a quick finger's) would never be seen. Each fresh press is kept until
// the next reading, which sees it held once; a held key's repeats are not fresh presses.
class Toques {
public:
    static constexpr int TECLAS = 128;  // the library's scancodes

    // What was pressed since the last reading.
    struct Marcas {
        bool teclas[TECLAS] = {};
        bool botao = false;  // the left button
        bool Tecla(int t) const { return t >= 0 && t < TECLAS && teclas[t]; }
        bool Algum() const {
            for (bool t : teclas)
                if (t) return true;
            return botao;
        }
    };

    // The library's mouse hook; the keyboard's comes through TelaCheia, whose keys go first.
    void Preparar();
    // What the keyboard did, scancode as the library gives it (bit 7 set on a release).
    void Tecla(int codigo);
    // What the mouse did, in the library's flags.
    void Mouse(int bandeiras);
    // The presses since the last call, forgotten here.
    Marcas Tomar();

private:
    // Written by the thread that runs the library's input handler (the library's own during the
    // start-up, the game's after it), read by the game's.
    std::atomic<bool> tocadas[TECLAS] = {};
    std::atomic<bool> baixas[TECLAS] = {};  // down as the events tell it, to tell a repeat apart
    std::atomic<bool> botaoTocado{false};
    std::atomic<bool> algum{false};  // any mark at all: most readings find none and look no further
};

}  // namespace maraberto

#endif
