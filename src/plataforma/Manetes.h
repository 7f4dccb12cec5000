#ifndef MAR_ABERTO_MANETES_H
#define MAR_ABERTO_MANETES_H

namespace maraberto {

// The pads, through the library's joystick driver (on Linux, /dev/input/js0 and js1 as pads 0
// and 1). Each pad offers four directions, from its left stick or its d-pad as digital presses
// past the library's dead zone, its first button and its Start (the second button on a pad with
// no Start). With no pad nothing is read: joy[] stays empty and no question costs a call.
class Manetes {
public:
    static constexpr int MAXIMO = 2;
    enum class Controle { Cima, Baixo, Direita, Esquerda, Primeiro, Inicio };

    // Installs the driver, or installs it again when a pad has been plugged in where none works:
    // every pad is then opened again with its state.
    static void Procurar();
    // Held now on pad n (0 or 1). The library reads the pads at most once a half-pass, whoever
    // asks; a pad whose device has gone reads as nothing held, not as its last state.
    static bool Segura(int n, Controle c);
    static bool Ativa(int n);
};

}  // namespace maraberto

#endif
