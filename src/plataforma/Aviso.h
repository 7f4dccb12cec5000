#ifndef MAR_ABERTO_AVISO_H
#define MAR_ABERTO_AVISO_H

#include <string>

namespace maraberto {

// How start-up tells why it cannot go on: always on stderr, where a terminal or a log looks, and
// in the library's dialog box (xmessage, blocking until OK) when one can be shown, which is what
// a person who started the game from a menu sees.
class Aviso {
public:
    static void Mostrar(const char* texto);
    // On stderr only: where no dialog could be shown (a window manager that shows no window
    // would leave the dialog, and the game waiting on it, unseen for good).
    static void Escrever(const char* texto);
    // The library shows a box only with its X driver running and xmessage on PATH; otherwise it
    // would print the text on stdout, a second copy.
    static bool HaDialogo();
    // The text in lines of at most that many characters, broken at spaces (a word longer than a
    // line, a long path, has a line of its own): the dialog shows one line as wide as the
    // screen allows and cuts the rest.
    static std::string Envolver(const std::string& texto, std::size_t colunas);
};

}  // namespace maraberto

#endif
