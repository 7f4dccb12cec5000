#ifndef MAR_ABERTO_TOQUES_H
#define MAR_ABERTO_TOQUES_H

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
    static void Preparar();
    // What the keyboard did, scancode as the library gives it (bit 7 set on a release).
    static void Tecla(int codigo);
    // What the mouse did, in the library's flags.
    static void Mouse(int bandeiras);
    // The presses since the last call, forgotten here.
    static Marcas Tomar();
};

}  // namespace maraberto

#endif
