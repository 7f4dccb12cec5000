// Player two's keys by place: which X keycodes get W, A, S, D and which lose them, on the layouts
// where the letters sit elsewhere, and the text the library reads.
#include <allegro.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

#include "plataforma/MapaTeclado.h"

using namespace maraberto;
using Tecla = MapaTeclado::Tecla;
using Troca = MapaTeclado::Troca;

namespace maraberto {
std::ostream& operator<<(std::ostream& os, const MapaTeclado::Troca& t) {
    return os << "keycode" << t.codigo << "=" << t.tecla;
}
}  // namespace maraberto

namespace {

// The evdev keycodes of the places these tests use, as an X server names them.
constexpr int AD01 = 24, AD02 = 25, AC01 = 38, AC02 = 39, AC03 = 40, AC06 = 43, AC10 = 47,
              AB01 = 52, AB08 = 59;

// A keyboard's letter places with the symbols one layout prints on them.
std::vector<Tecla> Teclado(unsigned long ad01, unsigned long ad02, unsigned long ac01,
                           unsigned long ac02, unsigned long ac03, unsigned long ac06,
                           unsigned long ac10, unsigned long ab01, unsigned long ab08) {
    return {{9, "ESC", XK_Escape}, {AD01, "AD01", ad01}, {AD02, "AD02", ad02}, {AC01, "AC01", ac01},
            {AC02, "AC02", ac02},  {AC03, "AC03", ac03}, {AC06, "AC06", ac06}, {AC10, "AC10", ac10},
            {AB01, "AB01", ab01},  {AB08, "AB08", ab08}, {111, "UP", XK_Up}};
}

struct Caso {
    const char* disposicao;
    std::vector<Tecla> teclado;
    std::vector<Troca> trocas;
};

// Where the letters already sit at the US places, those places keep them and nothing else moves.
const std::vector<Troca> LUGARES = {{AD02, KEY_W}, {AC01, KEY_A}, {AC02, KEY_S}, {AC03, KEY_D}};

TEST(MapaTeclado, CadaDisposicaoDaOsQuatroLugaresEApagaAsLetrasDeOutrosLugares) {
    const Caso casos[] = {
        {"us", Teclado(XK_q, XK_w, XK_a, XK_s, XK_d, XK_h, XK_semicolon, XK_z, XK_comma), LUGARES},
        {"de", Teclado(XK_q, XK_w, XK_a, XK_s, XK_d, XK_h, XK_odiaeresis, XK_y, XK_comma), LUGARES},
        {"fr",
         Teclado(XK_a, XK_z, XK_q, XK_s, XK_d, XK_h, XK_m, XK_w, XK_semicolon),
         {{AD02, KEY_W},
          {AB01, KEY_UNKNOWN1},
          {AC01, KEY_A},
          {AD01, KEY_UNKNOWN2},
          {AC02, KEY_S},
          {AC03, KEY_D}}},
        {"dvorak",
         Teclado(XK_apostrophe, XK_comma, XK_a, XK_o, XK_e, XK_d, XK_s, XK_semicolon, XK_w),
         {{AD02, KEY_W},
          {AB08, KEY_UNKNOWN1},
          {AC01, KEY_A},
          {AC02, KEY_S},
          {AC10, KEY_UNKNOWN3},
          {AC03, KEY_D},
          {AC06, KEY_UNKNOWN4}}},
    };
    for (const Caso& c : casos) EXPECT_EQ(MapaTeclado::Trocas(c.teclado), c.trocas) << c.disposicao;
}

TEST(MapaTeclado, UmLugarQueOTecladoNaoTemDeixaALetraOndeEstaImpressa) {
    std::vector<Tecla> teclado =
        Teclado(XK_a, XK_z, XK_q, XK_s, XK_d, XK_h, XK_m, XK_w, XK_semicolon);
    for (auto& t : teclado)
        if (t.nome == "AD02") t.nome = "XXXX";
    const std::vector<Troca> esperadas = {
        {AC01, KEY_A}, {AD01, KEY_UNKNOWN2}, {AC02, KEY_S}, {AC03, KEY_D}};
    EXPECT_EQ(MapaTeclado::Trocas(teclado), esperadas);
    EXPECT_TRUE(MapaTeclado::Trocas({}).empty());
}

TEST(MapaTeclado, OTextoEAsecaoXkeymapDaBiblioteca) {
    EXPECT_EQ(MapaTeclado::Texto({{25, KEY_W}, {52, KEY_UNKNOWN1}}),
              "[xkeymap]\nkeycode25 = 23\nkeycode52 = 107\n");
    EXPECT_EQ(MapaTeclado::Texto({}), "");
    // The library reads it back as the override of each keycode.
    const std::string texto = MapaTeclado::Texto(
        MapaTeclado::Trocas(Teclado(XK_a, XK_z, XK_q, XK_s, XK_d, XK_h, XK_m, XK_w, XK_semicolon)));
    override_config_data(texto.data(), static_cast<int>(texto.size()));
    EXPECT_EQ(get_config_int("xkeymap", "keycode25", -1), KEY_W);
    EXPECT_EQ(get_config_int("xkeymap", "keycode52", -1), KEY_UNKNOWN1);
    EXPECT_EQ(get_config_int("xkeymap", "keycode24", -1), KEY_UNKNOWN2);
    override_config_data(nullptr, 0);
}

}  // namespace
