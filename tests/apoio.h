// What the unit tests share: a memory screen, clean input, solid-colour pictures, a pixel reader.
#ifndef MAR_ABERTO_TESTES_APOIO_H
#define MAR_ABERTO_TESTES_APOIO_H

#include <allegro.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cor.h"
#include "jogo/Entrada.h"
#include "jogo/Executor.h"
#include "jogo/Jogador.h"
#include "plataforma/Plataforma.h"
#include "plataforma/Relogio.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's public interface (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace apoio {

// A platform with no window, over the library the tests' main started (SYSTEM_NONE); the
// library's screen is what the test points it at. exclusiva as in the game: only the passes
// write the screen, so a present copies just what the runner says changed.
inline maraberto::Plataforma::Opcoes SemJanela(bool exclusiva = false) {
    maraberto::Plataforma::Opcoes o;
    o.janela = false;
    o.exclusiva = exclusiva;
    return o;
}
// The one the tests' runners and readings share.
inline maraberto::Plataforma& SemTela() {
    static maraberto::Plataforma p(SemJanela());
    return p;
}
// What the memory screen holds before a test draws: a colour no picture of the tests has.
constexpr Cor TELA_LIMPA{1, 2, 3};

inline BITMAP* Solida(int w, int h, Cor c) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, Codigo(c));
    return b;
}

// The bytes of the heap in use now. Under AddressSanitizer its own allocator serves every block,
// and the C library's counters never move.
inline std::size_t MemoriaEmUso() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// A clock the test moves: it never waits. Each wait says how many ticks are due (one unless the
// test says otherwise) and first runs what the test has for the pass that comes next (keys to
// press, a button to let go), so that a screen run inside a pass, which loops until it ends, can
// be driven to its end. It counts the pauses it was asked for and the waits, and stops a run that
// does not end (a test that would otherwise hang) with an exception.
class RelogioDeTeste : public maraberto::Relogio {
public:
    struct Pausas {
        long vezes = 0;
        long ms = 0;
    };

    int Esperar() override {
        ++esperas;
        if (limite > 0 && esperas > limite) throw std::runtime_error("the screen never ended");
        if (antesDoPasso) antesDoPasso(esperas);
        const int d = devidos;
        devidos = 1;
        return d;
    }
    void Recomecar() override { ++recomecos; }
    void Pausar(int ms) override {
        ++pausas.vezes;
        pausas.ms += ms;
        Recomecar();
    }

    int devidos = 1;                         // what the next wait says is due
    std::function<void(long)> antesDoPasso;  // called with the count of waits so far
    long limite = 0;                         // the most waits a test allows; none unless it says
    long esperas = 0;
    long recomecos = 0;
    Pausas pausas;
};

// The input read now, as the runner reads it at the start of a pass.
inline maraberto::Entrada LidaAgora() {
    maraberto::Entrada e(SemTela());
    e.Ler();
    return e;
}
inline bool SeguraAgora(maraberto::Acao a) {
    return LidaAgora().Segura(a);
}
// A player's Movimento with what its keys and pad hold now, as the level gives it in a pass.
inline void Move(maraberto::Jogador& j) {
    static maraberto::Entrada entrada(SemTela());  // one, read anew: millions of moves stay cheap
    entrada.Ler();
    j.setcomandos(entrada.DoJogador(j.getnum()));
    j.Movimento();
}

// One pass of the stack t stands at the bottom of; t put there as the test set it up, with no
// start, when it is not.
inline maraberto::Desfecho Passa(maraberto::Executor& e, maraberto::TelaDoJogo& t) {
    if (e.getbase() != &t) e.Assumir(t);
    return e.Passar();
}

// The left button pressed at the first wait with t on top of the runner's stack: once t shows its
// first picture, as a player clicks what they see (a button held as a screen opens would wait).
inline void ClicaComNoTopo(RelogioDeTeste& r, const maraberto::Executor& e,
                           const maraberto::TelaDoJogo& t) {
    r.antesDoPasso = [&e, &t](long) {
        if (e.gettopo() == &t) mouse_b = 1;
    };
}

// The first row in which two 800 x 600 pictures of one depth differ; -1 when none does.
inline int LinhaDiferente(BITMAP* a, BITMAP* b) {
    const int bytes = 800 * ((bitmap_color_depth(a) + 7) / 8);
    for (int y = 0; y < 600; ++y)
        if (std::memcmp(a->line[y], b->line[y], bytes) != 0) return y;
    return -1;
}

inline void SoltaTudo() {
    for (int i = 0; i < KEY_MAX; ++i) key[i] = 0;
    mouse_x = -1000;
    mouse_y = -1000;
    mouse_b = 0;
}

// Points the library's screen at an 800 x 600 memory bitmap for the length of a test.
class TelaDeMemoria : public ::testing::Test {
protected:
    // A smaller screen makes a pass cheap: every copy to it is clipped.
    explicit TelaDeMemoria(int l = 800, int h = 600) : largura(l), altura(h) {}
    void SetUp() override {
        SoltaTudo();
        anterior = screen;
        screen = create_bitmap(largura, altura);
        clear_to_color(screen, Codigo(TELA_LIMPA));
    }
    void TearDown() override {
        destroy_bitmap(screen);
        screen = anterior;
        SoltaTudo();
    }
    BITMAP* anterior = nullptr;

private:
    int largura, altura;
};

}  // namespace apoio

#endif
