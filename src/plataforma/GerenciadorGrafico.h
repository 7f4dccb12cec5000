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
};

}  // namespace maraberto

#endif
