// Player two's keys by place: which X keycodes get W, A, S, D and which lose them, on the layouts
// where the letters sit elsewhere, and the text the library reads.
#include <allegro.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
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
constexpr int SOBRA_D = KEY_UNKNOWN4;  // the spare code of a key labelled D elsewhere

// A keyboard's letter places with the symbols one layout prints on them.
std::vector<Tecla> Teclado(unsigned long ad01, unsigned long ad02, unsigned long ac01,
                           unsigned long ac02, unsigned long ac03, unsigned long ac06,
                           unsigned long ac10, unsigned long ab01, unsigned long ab08) {
    return {{9, "ESC", XK_Escape}, {AD01, "AD01", ad01}, {AD02, "AD02", ad02}, {AC01, "AC01", ac01},
            {AC02, "AC02", ac02},  {AC03, "AC03", ac03}, {AC06, "AC06", ac06}, {AC10, "AC10", ac10},
            {AB01, "AB01", ab01},  {AB08, "AB08", ab08}, {111, "UP", XK_Up}};
}

// The evdev keycode of a letter place by its XKB name: rows D, C and B from their first key.
int Codigo(const std::string& nome) {
    const int primeiro = nome[1] == 'D' ? 24 : nome[1] == 'C' ? 38 : 52;
    return primeiro + std::stoi(nome.substr(2)) - 1;
}

// A keyboard with the given symbols at the given places, the four US places always among them.
std::vector<Tecla> Disposicao(std::initializer_list<std::pair<const char*, unsigned long>> teclas) {
    std::vector<Tecla> teclado{{9, "ESC", XK_Escape}, {111, "UP", XK_Up}};
    for (const auto& [nome, simbolo] : teclas) teclado.push_back({Codigo(nome), nome, simbolo});
    return teclado;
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
        // The US D place prints S, the S place R: the D place gets no spare line for its S.
        {"us(colemak)",
         Disposicao(
             {{"AD02", XK_w}, {"AC01", XK_a}, {"AC02", XK_r}, {"AC03", XK_s}, {"AC05", XK_d}}),
         {{AD02, KEY_W}, {AC01, KEY_A}, {AC02, KEY_S}, {AC03, KEY_D}, {Codigo("AC05"), SOBRA_D}}},
        {"us(colemak_dh)",
         Disposicao(
             {{"AD02", XK_w}, {"AC01", XK_a}, {"AC02", XK_r}, {"AC03", XK_s}, {"AB03", XK_d}}),
         {{AD02, KEY_W}, {AC01, KEY_A}, {AC02, KEY_S}, {AC03, KEY_D}, {Codigo("AB03"), SOBRA_D}}},
        // The US D place prints A.
        {"de(neo)",
         Disposicao({{"AD02", XK_v},
                     {"AD05", XK_w},
                     {"AC01", XK_u},
                     {"AC02", XK_i},
                     {"AC03", XK_a},
                     {"AC06", XK_s},
                     {"AC10", XK_d}}),
         {{AD02, KEY_W},
          {Codigo("AD05"), KEY_UNKNOWN1},
          {AC01, KEY_A},
          {AC02, KEY_S},
          {AC06, KEY_UNKNOWN3},
          {AC03, KEY_D},
          {AC10, SOBRA_D}}},
        {"fr(bepo)",
         Disposicao({{"AD02", XK_eacute},
                     {"AD08", XK_d},
                     {"AD12", XK_w},
                     {"AC01", XK_a},
                     {"AC02", XK_u},
                     {"AC03", XK_i},
                     {"AC08", XK_s}}),
         {{AD02, KEY_W},
          {Codigo("AD12"), KEY_UNKNOWN1},
          {AC01, KEY_A},
          {AC02, KEY_S},
          {Codigo("AC08"), KEY_UNKNOWN3},
          {AC03, KEY_D},
          {Codigo("AD08"), SOBRA_D}}},
        // The US W place prints D.
        {"us(workman)",
         Disposicao(
             {{"AD02", XK_d}, {"AD04", XK_w}, {"AC01", XK_a}, {"AC02", XK_s}, {"AC03", XK_h}}),
         {{AD02, KEY_W},
          {Codigo("AD04"), KEY_UNKNOWN1},
          {AC01, KEY_A},
          {AC02, KEY_S},
          {AC03, KEY_D}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.disposicao);
        const std::vector<Troca> trocas = MapaTeclado::Trocas(c.teclado);
        EXPECT_EQ(trocas, c.trocas);
        // The library reads only the first line of a keycode: each keycode gets one.
        std::set<int> codigos;
        for (const Troca& t : trocas) EXPECT_TRUE(codigos.insert(t.codigo).second) << t;
    }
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

// A user's ~/.allegrorc is read by every program on the library; an entry naming a key past the
// library's table crashed the game on the first press. Such entries are cancelled in the override,
// the user's others kept.
TEST(MapaTeclado, EntradasDoUsuarioForaDoAlcanceSaoAnuladasEAsOutrasFicam) {
    push_config_state();
    const std::string usuario =
        "[xkeymap]\nkeycode38 = 2147483647\nkeycode50 = 127\nkeycode51 = 126\n"
        "keycode60 = 5\nkeycode61 = -4\nkeycode62 = 0x7fffffff\n[joystick]\njoytype = 0\n";
    set_config_data(usuario.data(), static_cast<int>(usuario.size()));
    const std::vector<int> fora = MapaTeclado::ForaDoAlcance();
    EXPECT_EQ(fora, (std::vector<int>{AC01, 50, 62}));
    const std::string texto = MapaTeclado::Texto(LUGARES, fora);
    override_config_data(texto.data(), static_cast<int>(texto.size()));
    for (int codigo = 0; codigo < 256; ++codigo) {
        const std::string opcao = "keycode" + std::to_string(codigo);
        EXPECT_LT(get_config_int("xkeymap", opcao.c_str(), -1), KEY_MAX) << opcao;
    }
    EXPECT_EQ(get_config_int("xkeymap", "keycode38", -1), KEY_A) << "a place keeps its letter";
    EXPECT_EQ(get_config_int("xkeymap", "keycode50", -1), 0) << "the library's own key";
    EXPECT_EQ(get_config_int("xkeymap", "keycode51", -1), 126) << "the user's own, kept";
    EXPECT_EQ(get_config_int("xkeymap", "keycode60", -1), 5);
    EXPECT_EQ(get_config_int("joystick", "joytype", -1), 0);
    EXPECT_EQ(MapaTeclado::Texto({}, {50}), "[xkeymap]\nkeycode50 = 0\n");
    override_config_data(nullptr, 0);
    pop_config_state();
}

}  // namespace
