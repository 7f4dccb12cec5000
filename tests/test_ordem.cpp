// The order of start-up and shut-down, seen through the library's own calls: the linker's --wrap
// sends the game's load_bmp_pf, destroy_bitmap and clear_keybuf through the recorders below,
// which call the real ones. The pictures are decoded sea, barrier, player one's and player two's
// sheets, then the root menu's, the credits' and the question's backgrounds; at shut-down the
// keyboard buffer is emptied first, then the back buffer, the barrier and the sea are released in
// that order.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Principal.h"
#include "apoio.h"

using namespace maraberto;

namespace {

struct Chamada {
    std::string nome;
    const BITMAP* bitmap;
    int w, h;
};
std::vector<Chamada> chamadas;
bool gravando = false;

void Grava(const char* nome, const BITMAP* b) {
    if (gravando) chamadas.push_back({nome, b, b ? b->w : 0, b ? b->h : 0});
}

}  // namespace

extern "C" {
BITMAP* __real_load_bmp_pf(PACKFILE*, RGB*);
void __real_destroy_bitmap(BITMAP*);
void __real_clear_keybuf();

BITMAP* __wrap_load_bmp_pf(PACKFILE* f, RGB* paleta) {
    BITMAP* b = __real_load_bmp_pf(f, paleta);
    Grava("load_bmp_pf", b);
    return b;
}
void __wrap_destroy_bitmap(BITMAP* b) {
    Grava("destroy_bitmap", b);
    __real_destroy_bitmap(b);
}
void __wrap_clear_keybuf() {
    Grava("clear_keybuf", nullptr);
    __real_clear_keybuf();
}
}

namespace {

namespace fs = std::filesystem;

TEST(Ordem, DecodificaNaOrdemDoInicioELiberaNaDoFim) {
    // A size of its own for each file, so that each decoded picture tells which file it was.
    struct Arquivo {
        const char* nome;
        int w, h;
    };
    const Arquivo arquivos[] = {
        {"mar.bmp", 8, 31},         {"Barreira1.bmp", 6, 5},  {"Objeto1b.bmp", 703, 359},
        {"Objeto2b.bmp", 704, 360}, {"Menuraiz.bmp", 10, 11}, {"Menucreditos.bmp", 12, 13},
        {"Menusair.bmp", 14, 15},
    };
    const fs::path anterior = fs::current_path();
    const fs::path pasta = fs::temp_directory_path() / ("mar-ordem-" + std::to_string(getpid()));
    fs::create_directories(pasta / "Arquivos" / "Imagens");
    for (const Arquivo& a : arquivos) {
        BITMAP* b = create_bitmap(a.w, a.h);
        clear_to_color(b, makecol(10, 20, 30));
        ASSERT_EQ(save_bmp((pasta / "Arquivos" / "Imagens" / a.nome).c_str(), b, nullptr), 0);
        destroy_bitmap(b);
    }
    fs::current_path(pasta);

    const BITMAP *buffer = nullptr, *barreira = nullptr, *mar = nullptr;
    {
        Principal p({apoio::SemJanela(), false});
        chamadas.clear();
        gravando = true;
        p.Montar();
        gravando = false;
        std::vector<Chamada> decodificadas;
        for (const Chamada& c : chamadas)
            if (c.nome == "load_bmp_pf") decodificadas.push_back(c);
        ASSERT_EQ(decodificadas.size(), std::size(arquivos));
        for (size_t i = 0; i < decodificadas.size(); ++i) {
            SCOPED_TRACE(arquivos[i].nome);
            EXPECT_EQ(decodificadas[i].w, arquivos[i].w);
            EXPECT_EQ(decodificadas[i].h, arquivos[i].h);
        }
        buffer = p.getjogo().getbuffer();
        barreira = p.getjogo().getmapa().getbarreira().getimg();
        mar = p.getjogo().getmapa().getmar().getimg();
        chamadas.clear();
        gravando = true;
    }  // the shut-down
    gravando = false;
    fs::current_path(anterior);
    fs::remove_all(pasta);

    ASSERT_FALSE(chamadas.empty());
    EXPECT_EQ(chamadas.front().nome, "clear_keybuf") << "the keyboard buffer is emptied first";
    auto Onde = [&](const BITMAP* b) {
        return std::find_if(
                   chamadas.begin(), chamadas.end(),
                   [&](const Chamada& c) { return c.nome == "destroy_bitmap" && c.bitmap == b; }) -
               chamadas.begin();
    };
    const long n = static_cast<long>(chamadas.size());
    const long emBuffer = Onde(buffer), emBarreira = Onde(barreira), emMar = Onde(mar);
    ASSERT_LT(emBuffer, n) << "the back buffer is released";
    ASSERT_LT(emBarreira, n) << "the barrier is released";
    ASSERT_LT(emMar, n) << "the sea is released";
    EXPECT_LT(emBuffer, emBarreira);
    EXPECT_LT(emBarreira, emMar);
    for (const Chamada& c : chamadas) {
        if (c.nome != "destroy_bitmap") continue;
        EXPECT_EQ(std::count_if(chamadas.begin(), chamadas.end(),
                                [&](const Chamada& o) { return o.bitmap == c.bitmap; }),
                  1)
            << "a bitmap released twice";
    }
}

}  // namespace
