#ifndef MAR_ABERTO_CAUSASEMTELA_H
#define MAR_ABERTO_CAUSASEMTELA_H

#include <string>

namespace maraberto {

// Why the game library could not start on the display, in words a person can act on: the
// library says nothing itself (its error text is empty then).
class CausaSemTela {
public:
    struct Fatos {
        std::string sistema;      // the system driver the library's configuration chooses, or ""
        bool comDisplay = false;  // DISPLAY set, and not empty
        std::string display;
        bool atende = false;  // a connection to it opens now
        std::string recusa;   // what the X server said as it refused the connection, or ""
    };
    // Looked at once the library has failed: its configuration, DISPLAY, and a connection tried
    // again (the refusal the server sends is caught, not printed a second time).
    static Fatos Apurar();
    static std::string Mensagem(const Fatos& f);
    // Whether the library runs on X11, the one system driver the game can start on.
    static bool NoX();
};

}  // namespace maraberto

#endif
