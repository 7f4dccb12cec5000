#include "plataforma/MapaTeclado.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <iterator>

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

std::string MapaTeclado::Texto(const std::vector<Troca>& trocas) {
    if (trocas.empty()) return std::string();
    std::string texto = "[xkeymap]\n";
    for (const Troca& t : trocas)
        texto += "keycode" + std::to_string(t.codigo) + " = " + std::to_string(t.tecla) + "\n";
    return texto;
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

void MapaTeclado::Aplicar() {
    if (_xwin.display == nullptr) return;
    // The library's input thread is already reading this connection.
    XLOCK();
    const std::vector<Tecla> teclado = LeTeclado(_xwin.display);
    XUNLOCK();
    const std::string texto = Texto(Trocas(teclado));
    // In memory only: a setting written through set_config_* would be saved to allegro.cfg.
    if (!texto.empty()) override_config_data(texto.data(), static_cast<int>(texto.size()));
}

}  // namespace maraberto
