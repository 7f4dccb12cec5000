// What the unit tests share: a memory screen, clean input, solid-colour pictures, a pixel reader.
#ifndef MAR_ABERTO_TESTES_APOIO_H
#define MAR_ABERTO_TESTES_APOIO_H

#include <allegro.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "cor.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's public interface (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace apoio {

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
