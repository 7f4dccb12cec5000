#ifndef MAR_ABERTO_GERENCIADORGRAFICO_H
#define MAR_ABERTO_GERENCIADORGRAFICO_H

namespace maraberto {

// Brings up the game library, the 800 x 600 window at the desktop's depth, the clock, keyboard and
// mouse.
class GerenciadorGrafico {
public:
    GerenciadorGrafico() {}
    ~GerenciadorGrafico() {}

    void init();
    void deinit();

    // The depth of the window: the desktop's, or 32 when the library cannot tell.
    static int ProfundidadeDe(int desktop);
    // How pictures are converted to the depth set as they load: every depth, and pink in a file
    // is the mask colour of that depth, index 0 at 8 bits included.
    static void AjustaConversao();
    // The pointer over the window: the desktop's own where the library can have it (one the
    // library drew into the window would be wiped by every copy of the back buffer). The
    // library then needs its timer for nothing, and its thread, which wakes at least 36 times a
    // second even with nothing to time, goes; a pointer the library draws keeps it.
    static void MostrarPonteiro();
};

}  // namespace maraberto

#endif
