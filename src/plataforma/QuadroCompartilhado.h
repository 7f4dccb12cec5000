#ifndef MAR_ABERTO_QUADROCOMPARTILHADO_H
#define MAR_ABERTO_QUADROCOMPARTILHADO_H

#include <X11/Xlib.h>

#include <atomic>

#include "plataforma/Geometria.h"

struct _xEvent;

namespace maraberto {

// The window's picture in memory shared with the X server, which reads it some time after each
// put. A frame written into it while the server still reads the last one shows parts of both, or
// the last one never: so each put asks for the server's completion event, and a pass about to
// write waits for it only when it has not come yet (it almost always has: the put left a pass
// ago). One image and a wait, not two images in turn: the library draws into its one image, and
// a second would have to carry the changes of two frames each time.
class QuadroCompartilhado {
public:
    // Around the library's making of its window (set_gfx_mode): a server that refuses to share the
    // picture's memory (a client in another IPC namespace, as in a container; a remote server)
    // leaves the game with a picture the server never reads. The refusal is taken there, not as
    // a fault of the game's, and the library then puts the picture plainly, the same pixels
    // carried in each request; one line on stderr says it is slower.
    void VigiarAnexo();
    void FimDoAnexo();
    // Once the window is up: the library's puts of the image into the window go through Por.
    // Nothing with no X display (the unit tests) or no shared memory (a remote display, where a
    // put carries its pixels in the request).
    void Preparar();
    // Puts that part of the image at (destinoX, destinoY) of destino (a window or a pixmap).
    // Called with the library's lock held.
    void Por(unsigned long destino, int x, int y, int destinoX, int destinoY, int largura,
             int altura);
    // Returns once the server has read every put so far, or after half a tick at most: a server
    // that never answers costs a torn frame, never the pace or a hang.
    void EsperarLeitura();
    // The part of a rectangle of the image that lies on it (largura by altura); of no width or
    // height when none does.
    static Retangulo Recorte(const Retangulo& parte, int largura, int altura);

    // Xlib's and the library's hooks, which they call with no pointer of the game's
    // (Plataforma::Dona): a completion read, a request refused, the library's put.
    int Converteu(_XDisplay* d, _XEvent* evento, _xEvent* fio);
    int Recusou(_XDisplay* d, XErrorEvent* erro);
    void PoeNaJanela(int x, int y, int largura, int altura);

private:
    // Serials, not counts: the server reads requests in order, so a completion read says every
    // put before it is read too; a put that never completes (one the server refused, one given
    // up on) is passed by the next one's.
    std::atomic<unsigned long> ultimoEnviado{0};  // the last shared put's request
    std::atomic<unsigned long> ultimoLido{0};     // the request of the last completion read
    bool TudoLido() const;
    bool compartilhada = false;
    int eventoCompleto = -1;
    int (*conversorAnterior)(_XDisplay*, _XEvent*, _xEvent*) = nullptr;
    XErrorHandler tratadorAnterior = nullptr;
    int pedidosShm = -1;  // the extension's major opcode
    bool anexoRecusado = false;
};

}  // namespace maraberto

#endif
