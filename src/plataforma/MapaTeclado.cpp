#include "plataforma/MapaTeclado.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>

// Xlib's hook on the events it reads; its header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "plataforma/Janela.h"
#include "plataforma/Plataforma.h"

// The library's own mapping of X keycodes to its keys, read again from the X server and the
// configuration; it runs it itself on the core MappingNotify its connection gets.
extern "C" void _xwin_get_keyboard_mapping(void);

namespace maraberto {

namespace {
// A US keyboard's W, A, S and D: the XKB name of the place, the library's key for it, and the
// symbol by which the library finds that key on the layout in use.
struct Lugar {
    const char* nome;
    int tecla;
    unsigned long simbolo;
};
constexpr Lugar LUGARES[] = {
    {"AD02", KEY_W, XK_w},
    {"AC01", KEY_A, XK_a},
    {"AC02", KEY_S, XK_s},
    {"AC03", KEY_D, XK_d},
};
// Codes the library keeps for keys it has no name for, one for each letter; nothing in the game
// reads them.
constexpr int SOBRA_PRIMEIRA = KEY_UNKNOWN1;

// The keycodes an X server may have, and the library's table of them.
constexpr int TECLAS_X = 256;

std::string Opcao(int codigo) {
    return "keycode" + std::to_string(codigo);
}

const MapaTeclado::Tecla* Achada(const std::vector<MapaTeclado::Tecla>& teclado, const char* nome) {
    for (const auto& t : teclado)
        if (t.nome == nome) return &t;
    return nullptr;
}
}  // namespace

std::vector<MapaTeclado::Troca> MapaTeclado::Trocas(const std::vector<Tecla>& teclado) {
    // The library takes the first line of a keycode: one of the four places must get no other
    // line, even where it prints a letter that is one of the four elsewhere (Colemak's S at the
    // US D place, Neo's A at the US S place).
    const Tecla* noLugar[std::size(LUGARES)];
    for (int i = 0; i < static_cast<int>(std::size(LUGARES)); ++i)
        noLugar[i] = Achada(teclado, LUGARES[i].nome);
    auto UmDosLugares = [&](int codigo) {
        for (const Tecla* t : noLugar)
            if (t != nullptr && t->codigo == codigo) return true;
        return false;
    };
    std::vector<Troca> trocas;
    for (int i = 0; i < static_cast<int>(std::size(LUGARES)); ++i) {
        // A keyboard without this place keeps the letter where the layout prints it.
        if (noLugar[i] == nullptr) continue;
        trocas.push_back({noLugar[i]->codigo, LUGARES[i].tecla});
        for (const auto& t : teclado)
            if (t.simbolo == LUGARES[i].simbolo && !UmDosLugares(t.codigo))
                trocas.push_back({t.codigo, SOBRA_PRIMEIRA + i});
    }
    return trocas;
}

std::vector<int> MapaTeclado::ForaDoAlcance() {
    std::vector<int> fora;
    for (int codigo = 0; codigo < TECLAS_X; ++codigo) {
        // Read as the library reads it: a value of 0 or less leaves the keycode to the library.
        const int tecla = get_config_int("xkeymap", Opcao(codigo).c_str(), -1);
        if (tecla >= KEY_MAX) fora.push_back(codigo);
    }
    return fora;
}

std::string MapaTeclado::Texto(const std::vector<Troca>& trocas, const std::vector<int>& anulados) {
    std::string texto;
    for (const Troca& t : trocas) texto += Opcao(t.codigo) + " = " + std::to_string(t.tecla) + "\n";
    for (int codigo : anulados) {
        bool trocado = false;
        for (const Troca& t : trocas) trocado = trocado || t.codigo == codigo;
        if (!trocado) texto += Opcao(codigo) + " = 0\n";
    }
    return texto.empty() ? texto : "[xkeymap]\n" + texto;
}

namespace {
std::vector<MapaTeclado::Tecla> LeTeclado(Display* tela) {
    std::vector<MapaTeclado::Tecla> teclado;
    XkbDescPtr xkb = XkbGetMap(tela, 0, XkbUseCoreKbd);
    if (xkb == nullptr) return teclado;
    if (XkbGetNames(tela, XkbKeyNamesMask, xkb) == Success && xkb->names && xkb->names->keys) {
        const int primeira = xkb->min_key_code;
        const int quantas = xkb->max_key_code - primeira + 1;
        int porTecla = 0;
        KeySym* simbolos = XGetKeyboardMapping(tela, primeira, quantas, &porTecla);
        if (simbolos != nullptr && porTecla > 0) {
            for (int i = 0; i < quantas; ++i) {
                const char* nome = xkb->names->keys[primeira + i].name;
                teclado.push_back({primeira + i, std::string(nome, strnlen(nome, XkbKeyNameLength)),
                                   simbolos[i * porTecla]});
            }
        }
        if (simbolos != nullptr) XFree(simbolos);
    }
    XkbFreeKeyboard(xkb, 0, True);
    return teclado;
}
}  // namespace

namespace {
Bool AoConverter(Display* d, XEvent* e, xEvent* fio) {
    return Plataforma::Dona()->getmapateclado().Converteu(d, e, fio);
}

// The library maps the keys again from the new override; the key a keycode used to give is let
// go, or its release, read under the new map, would leave it held for good.
void Remapeia(const std::string& texto) {
    XLOCK();
    int antes[TECLAS_X];
    std::copy(std::begin(_xwin.keycode_to_scancode), std::end(_xwin.keycode_to_scancode), antes);
    override_config_data(texto.data(), static_cast<int>(texto.size()));
    _xwin_get_keyboard_mapping();
    for (int i = 0; i < TECLAS_X; ++i) {
        const int velha = antes[i];
        if (velha != _xwin.keycode_to_scancode[i] && velha > 0 && velha < KEY_MAX) key[velha] = 0;
    }
    XUNLOCK();
}
}  // namespace

// A change of the keyboard's map (a layout switched, xmodmap, xdotool type): the library would
// map its keys again for each one it hears of, a round trip or two every time, and a burst of a
// thousand kept its handler from the keys for seconds. It is taken here instead, to be followed
// once. The server tells of a layout switch only through XKB's events, which the connection
// selects; Xlib turns some into the core MappingNotify.
int MapaTeclado::Converteu(Display* d, XEvent* e, xEvent* fio) {
    const bool xkb = (fio->u.u.type & 0x7f) == eventoXkb;
    const Bool r = (xkb ? conversorXkb : conversorCentral)(d, e, fio);
    if (!r || !MudaOTeclado(*e, eventoXkb)) return r;
    mapaMudou = true;
    return False;  // never queued: the library's handler does not see it
}

// On the library's connection, before its keyboard is installed.
void MapaTeclado::TomaAsMudancas(Display* d) {
    conversorCentral = XESetWireToEvent(d, MappingNotify, AoConverter);
    int opcode, erro, maior = XkbMajorVersion, menor = XkbMinorVersion;
    if (!XkbQueryExtension(d, &opcode, &eventoXkb, &erro, &maior, &menor)) {
        eventoXkb = -1;
        return;
    }
    conversorXkb = XESetWireToEvent(d, eventoXkb, AoConverter);
    // No XKB converter of Xlib's to go through: the events stay as they were.
    if (conversorXkb == nullptr) {
        XESetWireToEvent(d, eventoXkb, nullptr);
        eventoXkb = -1;
        return;
    }
    const unsigned int quais = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(d, XkbUseCoreKbd, quais, quais);
}

void MapaTeclado::Aplicar() {
    anulados = ForaDoAlcance();
    // The library's input thread is already reading this connection.
    XLOCK();
    const std::vector<Tecla> teclado = LeTeclado(_xwin.display);
    TomaAsMudancas(_xwin.display);
    XUNLOCK();
    const std::string texto = Texto(Trocas(teclado), anulados);
    // In memory only: a setting written through set_config_* would be saved to allegro.cfg.
    if (!texto.empty()) override_config_data(texto.data(), static_cast<int>(texto.size()));
}

void MapaTeclado::Vigiar() {
    if (mapaMudou.exchange(false)) pendente = true;
    if (!pendente) return;
    // A switch of layout comes as several events, a burst as thousands: one map for all that
    // came within the interval.
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultimoMapa < std::chrono::milliseconds(Teclado::INTERVALO_MAPA_MS)) return;
    pendente = false;
    ultimoMapa = agora;
    const std::string texto = TextoAgora();
    Remapeia(texto.empty() ? std::string("[xkeymap]\n") : texto);
}

// The map as the server has it now.
std::string MapaTeclado::TextoAgora() {
    XLOCK();
    const std::vector<Tecla> teclado = LeTeclado(_xwin.display);
    XUNLOCK();
    return Texto(Trocas(teclado), anulados);
}

bool MapaTeclado::Sossegado() const {
    return !pendente && !mapaMudou;
}

bool MapaTeclado::MudaOTeclado(const XEvent& e, int eventoXkb) {
    if (e.type == MappingNotify) return e.xmapping.request == MappingKeyboard;
    if (eventoXkb < 0 || e.type != eventoXkb) return false;
    const int tipo = reinterpret_cast<const XkbEvent&>(e).any.xkb_type;
    return tipo == XkbNewKeyboardNotify || tipo == XkbMapNotify;
}

}  // namespace maraberto
