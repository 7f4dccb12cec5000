#ifndef MAR_ABERTO_TELACHEIA_H
#define MAR_ABERTO_TELACHEIA_H

#include <memory>

namespace maraberto {
class Cortina;
class JanelaAmpliada;

// Fullscreen as the desktop makes it: the window manager is asked to make the window fill its
// monitor (_NET_WM_STATE_FULLSCREEN), the video mode never changes, and the picture is shown at
// the largest whole scale that fits, centred. F11 and Alt+Enter toggle it in every screen; they
// are the desktop's keys, never the game's.
class TelaCheia {
public:
    // --fullscreen: the window starts so.
    // With no window (tela false) the keys are followed and nothing is asked of anybody.
    TelaCheia(JanelaAmpliada& j, Cortina& c, bool tela);
    ~TelaCheia();
    TelaCheia(const TelaCheia&) = delete;
    TelaCheia& operator=(const TelaCheia&) = delete;

    void setpedida(bool tela);
    // Once the window and the keyboard are set up: the keys in place, and fullscreen if asked
    // (with no curtain: the window is new, there is nothing of it to hold, and a curtain would
    // hide a message the start-up may show while the pictures load).
    void Preparar();
    // Once a pass, on the game's thread: a toggle the keys asked for.
    void Atender();
    // Once a pass before Atender, after the window's events (mudou: its place or size changed in
    // them). A toggle is made under a curtain (Cortina), so that the window manager's moves and
    // resizes are never seen before the game has laid the window out again: it goes at the first
    // pass that brought nothing new after one that changed the window, the window drawn whole in
    // its new place in the same requests; at the latest at the first pass
    // Alternancia::ESPERA_MAXIMA_MS after the toggle.
    void Acompanhar(bool mudou);
    // A toggle waits for the window manager: no still screen sleeps until news meanwhile.
    bool getesperando() const;
    // A key the desktop has taken (the Enter of an Alt+Enter): the game does not see it held
    // until it is released.
    bool Tomada(int tecla) const;
    // What the keyboard did, scancode as the library gives it (bit 7 set on a release).
    void Tecla(int codigo);

private:
    struct Dados;
    std::unique_ptr<Dados> dados;
};

}  // namespace maraberto

#endif
