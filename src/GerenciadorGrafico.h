#ifndef MAR_ABERTO_GERENCIADORGRAFICO_H
#define MAR_ABERTO_GERENCIADORGRAFICO_H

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
    // How pictures are converted to the window's depth as they load: every depth, keeping the
    // mask colour where the file has pink.
    static void AjustaConversao();
};

#endif
