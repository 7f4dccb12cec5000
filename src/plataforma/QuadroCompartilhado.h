#ifndef MAR_ABERTO_QUADROCOMPARTILHADO_H
#define MAR_ABERTO_QUADROCOMPARTILHADO_H

#include "plataforma/Geometria.h"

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
    static void VigiarAnexo();
    static void FimDoAnexo();
    // Once the window is up: the library's puts of the image into the window go through Por.
    // Nothing with no X display (the unit tests) or no shared memory (a remote display, where a
    // put carries its pixels in the request).
    static void Preparar();
    // Puts that part of the image at (destinoX, destinoY) of destino (a window or a pixmap).
    // Called with the library's lock held.
    static void Por(unsigned long destino, int x, int y, int destinoX, int destinoY, int largura,
                    int altura);
    // Returns once the server has read every put so far, or after half a tick at most: a server
    // that never answers costs a torn frame, never the pace or a hang.
    static void EsperarLeitura();
    // Takes the puts' completion events out of Xlib's queue, with no round trip: they are counted
    // as Xlib reads them, and the library, which ignores them, would sync with the server in its
    // handler for each one. Called with the library's lock held.
    static void TirarConclusoes();
    // The part of a rectangle of the image that lies on it (largura by altura); of no width or
    // height when none does.
    static Retangulo Recorte(const Retangulo& parte, int largura, int altura);
};

}  // namespace maraberto

#endif
