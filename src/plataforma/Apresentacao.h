#ifndef MAR_ABERTO_APRESENTACAO_H
#define MAR_ABERTO_APRESENTACAO_H

#include "plataforma/Mudancas.h"

struct BITMAP;

namespace maraberto {
class JanelaAmpliada;
class QuadroCompartilhado;

// How every shown pass ends: what the back buffer changes of the window's picture goes to the
// window and on to the X server as a frame of its own (nothing when it changes nothing, or nobody
// can see the window). The buffer keeps the picture: the runner clears it when the next one needs
// it.
class Apresentacao {
public:
    // Its puts wait on the shared picture's reading, and go through the window's scale; with no
    // window (tela false) the library's screen is a memory bitmap, and nothing goes further.
    Apresentacao(QuadroCompartilhado& q, JanelaAmpliada& j, bool tela)
        : quadro(q), janela(j), comTela(tela) {}
    // The end of every shown pass of every screen where only the game writes the window's
    // picture (Plataforma::Opcoes::exclusiva): sujas is where the buffer changed since the last
    // call that reached the window, and that is all that is sent (put from the window's picture
    // where the buffer is drawn in it, else copied into it). visivel: whether anybody can see
    // the window (Visibilidade). False when nobody could: nothing went, and the changes are still
    // to send.
    bool Apresentar(BITMAP* buffer, const Mudancas& sujas, bool visivel);
    // The same with every part compared (or, where the buffer is drawn in the window's picture,
    // every part sent).
    bool Apresentar(BITMAP* buffer, bool visivel);

    // The back buffer drawn in the window's picture itself (the X server's shared image), so
    // that a pass composes what the window will show with no copy, and its present only puts
    // the parts it changed. The buffer's rows become the picture's; it keeps all a back buffer
    // means, since the window shows only what is put: a picture drawn and not shown stays in it
    // unsent, and the next picture is drawn over it. Only where the game alone writes that
    // picture (the caller's to know), the buffer is a memory bitmap of its depth and size, and
    // the library's pixels are laid out as the X image's (else the library converts each copy,
    // and the copy stays); false, and nothing changed, otherwise.
    bool Sobrepor(BITMAP* buffer);
    // The buffer's own rows again, holding the picture it holds (the library draws its pointer
    // into the window's picture: the game must not compose over it there). Nothing for a buffer
    // not drawn in the window's picture; with none, the one the game's window has.
    void Separar(BITMAP* buffer = nullptr);
    static bool SobreAJanela(const BITMAP* buffer);
    // Before the game writes the buffer: where it is the window's picture, the server has read
    // every put of it so far (or half a tick has passed).
    void AntesDeEscrever(const BITMAP* buffer);
    // The parts the last present that had any sent of the buffer, and how many presents did.
    const Mudancas& getenviadas() const;
    long getenvios() const;

private:
    // Copies the parts of the buffer that differ from the window's picture into it (those of
    // sujas, or those a compare finds); false when there were none.
    bool Mostrar(BITMAP* buffer, const Mudancas* sujas);
    // Puts the parts of sujas of the window's picture, which the buffer is drawn in, into the
    // window; false when there were none.
    bool Por(BITMAP* buffer, const Mudancas& sujas);
    // Sends what was drawn on the window to the X server now; the library never flushes it
    // itself. Nothing to send with no X display (the unit tests).
    void EnviarAoServidor();
    void SegueOPonteiro(bool visivel);

    QuadroCompartilhado& quadro;
    JanelaAmpliada& janela;
    const bool comTela;
    Mudancas mudancas;  // what the last present that had any sent
    long envios = 0;
    BITMAP* ponteiroGuardado = nullptr;  // where the library drew its pointer before it was hidden
    BITMAP* naJanela = nullptr;          // the buffer drawn in the game's window's picture
};

}  // namespace maraberto

#endif
