// Placeholder painter: plain pictures of the right sizes, until the real art lands.
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(24);
    auto salva = [&](const char* nome, int w, int h, int cor) {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, cor);
        save_bmp((std::string(argv[1]) + "/" + nome).c_str(), b, nullptr);
        destroy_bitmap(b);
    };
    salva("mar.bmp", 800, 1800, makecol(20, 60, 140));
    salva("Barreira1.bmp", 800, 600, makecol(255, 0, 255));
    salva("Objeto1b.bmp", 703, 359, makecol(200, 40, 40));
    salva("Objeto2b.bmp", 703, 359, makecol(40, 200, 40));
    salva("Menuraiz.bmp", 800, 600, makecol(10, 10, 80));
    salva("Menucreditos.bmp", 800, 600, makecol(10, 80, 10));
    salva("Menusair.bmp", 800, 600, makecol(80, 10, 10));
    return 0;
}
END_OF_MAIN()
