#ifndef MAR_ABERTO_MAPATECLADO_H
#define MAR_ABERTO_MAPATECLADO_H

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;
struct _xEvent;

namespace maraberto {

// Player two's keys by their place: the library names a key by the letter its layout prints on
// it, so on AZERTY its W is the key at the bottom left. The four keys at the places of W, A, S and
// D on a US keyboard, found by their XKB names, are given those four letters on every layout, and
// the keys labelled W, A, S or D elsewhere are given spare codes, so they move nobody.
class MapaTeclado {
public:
    // One X key: its keycode, its XKB name ("AD02") and the first symbol of its core map, the
    // one by which the library names it.
    struct Tecla {
        int codigo;
        std::string nome;
        unsigned long simbolo;
    };
    // The library's key code given to one X keycode.
    struct Troca {
        int codigo;
        int tecla;
        bool operator==(const Troca& o) const { return codigo == o.codigo && tecla == o.tecla; }
    };

    static std::vector<Troca> Trocas(const std::vector<Tecla>& teclado);
    // The keycodes whose [xkeymap] entry in the configuration the library read at start-up (a
    // user's ~/.allegrorc, shared by every program on the library) names a key past the
    // library's own table: it would index its key array with it on a press, and crash.
    static std::vector<int> ForaDoAlcance();
    // The trocas as the library's [xkeymap] section, and a line of 0 for each keycode anulado
    // that no troca gives a key: the library then keeps its own key for it. Empty when there is
    // nothing to say.
    static std::string Texto(const std::vector<Troca>& trocas,
                             const std::vector<int>& anulados = {});
    // Reads the keyboard from the library's display and hands the library the trocas. Runs after
    // allegro_init and before install_keyboard, which reads them.
    void Aplicar();
    // Once a pass: when the X server announces another keyboard map (a layout switched while the
    // game runs), hands the library the trocas of the new one and has it map the keys again, at
    // most once in Teclado::INTERVALO_MAPA_MS however many changes come. Nothing but a flag to
    // read when nothing changed.
    void Vigiar();
    // Whether no change waits to be followed.
    bool Sossegado() const;
    // Xlib's hook on the library's connection, which it calls with no pointer of the game's
    // (Plataforma::Dona): a change of map kept from the library's handler.
    int Converteu(_XDisplay* d, _XEvent* e, _xEvent* fio);
    // Whether an event announces another keyboard map: the core MappingNotify of the keyboard, or
    // XKB's (eventoXkb its number on the connection) of a new keyboard or a changed map.
    static bool MudaOTeclado(const _XEvent& e, int eventoXkb);

private:
    void TomaAsMudancas(_XDisplay* d);
    std::string TextoAgora();

    // The user's entries out of range, read once: the library reads its configuration at
    // start-up.
    std::vector<int> anulados;
    // A change the library's connection heard of, taken from it to be followed once (see the
    // .cpp); the converters it went through before, and XKB's first event (-1 without XKB).
    std::atomic<bool> mapaMudou{false};
    int (*conversorCentral)(_XDisplay*, _XEvent*, _xEvent*) = nullptr;
    int (*conversorXkb)(_XDisplay*, _XEvent*, _xEvent*) = nullptr;
    int eventoXkb = -1;
    // A change not yet followed, and when the last was.
    bool pendente = false;
    std::chrono::steady_clock::time_point ultimoMapa{};
};

}  // namespace maraberto

#endif
