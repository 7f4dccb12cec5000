#ifndef MAR_ABERTO_MANETES_H
#define MAR_ABERTO_MANETES_H

#include <memory>

namespace maraberto {

// The pads, through the library's joystick driver (on Linux, /dev/input/js0 and js1 as pads 0
// and 1). Each pad offers four directions, from its left stick or its d-pad as digital presses
// past the library's dead zone, its first button and its Start (the second button on a pad with
// no Start). With no pad nothing is read: joy[] stays empty and no question costs a call.
//
// With a display, a thread of its own opens, reads and looks for the devices, so that one that
// never answers cannot hold a pass: while it is busy the pads read as nothing held. Pads act only
// while the game's window has the focus, as keys do.
class Manetes {
public:
    static constexpr int MAXIMO = 2;
    enum class Controle { Cima, Baixo, Direita, Esquerda, Primeiro, Inicio };

    // With a display (tela) the watch below; without, the pads are read as the game asks.
    explicit Manetes(bool tela);
    ~Manetes();
    Manetes(const Manetes&) = delete;
    Manetes& operator=(const Manetes&) = delete;
    // The library's focus hooks (through Plataforma::Dona): whether the window has the keys.
    void setfoco(bool foco);

    // Once a pass: the first one starts the watch (the devices' folder, the pads' own input and
    // the window's focus); after that nothing but a flag is read. A pad plugged in is found within
    // a few milliseconds, in any screen; with no way to watch the folder, within a second.
    void Vigiar();
    // Readable when the watch has news for the game (a pad's direction or button changed, a pad
    // found or lost) that no pass has taken yet; -1 with no watch. Vigiar takes it.
    int getdescritor() const;
    // Whether every reading since Vigiar had the pads (none found the watch busy, which reads
    // as nothing held): a still game may then sleep until the watch's news.
    bool Sossegado() const;
    // Looks for a pad plugged in where none works now, and installs the driver again for it
    // (each install costs the library a little memory, so only then). With the watch running it
    // only asks the watch to look; with no display it looks at once.
    void Procurar();
    // The game's reading begins: what was pressed on the pads since the last one is held in it
    // (a button pressed and released between two passes acts once), and forgotten. Whether
    // there was any.
    bool Tomar();
    // The reading's presses have acted: from now on only what is held.
    void EsquecerToques();
    // Held now on pad n (0 or 1), or pressed since the last reading. A pad whose device has gone
    // reads as nothing held, not as its last state.
    bool Segura(int n, Controle c);
    bool Ativa(int n);
    // At the game's end, before the library's shut-down removes the driver under the watch.
    void Parar();

    // Where the library puts a pad's d-pad: from the kernel's axis map of the device (tamanho
    // entries) and the count of axes the device reports, which a node that is not the kernel's
    // joystick driver may make up to 255. A stick and an axis of joy[], -1 where there is none.
    struct LugarDeEixo {
        int stick = -1, eixo = -1;
    };
    struct Cruz {
        LugarDeEixo x, y;
    };
    static Cruz CruzDoMapa(const unsigned char* mapa, int tamanho, int relatados);
    // Whether a notice of the devices' folders (inotify: its mask, watch and name) may be a
    // pad's: a js device in /dev/input (watched as naPastaInput), or notices lost to a full
    // queue, of which any might have been.
    static bool AvisoDeManete(unsigned mascara, int vigia, const char* nome, int naPastaInput);

private:
    struct Dados;
    std::shared_ptr<Dados> dados;
    const bool comTela;
};

}  // namespace maraberto

#endif
