// Fuzz target for the picture check: whatever the check passes is handed to the library's own
// BMP reader, which must load it whole without crashing, leaking or reading past the end, nor
// beyond the part of the file the game reads.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jogo/Constantes.h"
#include "imagens/PacoteMemoria.h"
#include "imagens/VerificadorImagem.h"

using namespace maraberto;

#ifdef MAR_LEITOR_INSTRUMENTADO
// The library's reader compiled into this target with the sanitizers (see CMakeLists.txt).
extern "C" BITMAP* mar_load_bmp_pf(PACKFILE* f, RGB* pal);
#define LEITOR_BMP mar_load_bmp_pf
#else
#define LEITOR_BMP load_bmp_pf
#endif

namespace {

// The largest budget of the game's pictures, the sea's.
const UsoImagem USO{"the sea", Tela::LARGURA, Mar::ALTURA_MOSTRADA, false};

// The picture's size as its header gives it: Windows or OS/2 form.
void Dimensoes(const std::uint8_t* d, int& largura, int& altura) {
    const bool os2 = d[14] == 12;
    auto le = [&](int i, int n) {
        std::uint32_t v = 0;
        for (int k = n - 1; k >= 0; --k) v = (v << 8) | d[i + k];
        return static_cast<int>(v);
    };
    largura = le(18, os2 ? 2 : 4);
    altura = le(os2 ? 20 : 22, os2 ? 2 : 4);
}

void Falha(const char* texto) {
    std::fprintf(stderr, "accepted picture: %s\n", texto);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // The game reads a file only as far as the check's reach from its first bytes, and the
    // reader then gets those bytes alone.
    const std::size_t inicio = std::min(tamanho, VerificadorImagem::CABECALHO_E_PALETA);
    const std::size_t lidos = static_cast<std::size_t>(std::max<std::uint64_t>(
        inicio, std::min<std::uint64_t>(tamanho, VerificadorImagem::Alcance(dados, inicio, USO))));
    if (!VerificadorImagem::Verificar(dados, lidos, USO, lidos < tamanho).empty()) return 0;
    if (!VerificadorImagem::Completo(dados, lidos, USO)) Falha("the check wanted more bytes");
    tamanho = lidos;
    PacoteMemoria pacote(dados, tamanho);
    if (pacote.getarquivo() == nullptr) std::abort();
    BITMAP* b = LEITOR_BMP(pacote.getarquivo(), nullptr);
    if (b == nullptr) Falha("the reader returned no bitmap");
    int largura, altura;
    Dimensoes(dados, largura, altura);
    const bool tamanhoCerto = b->w == largura && b->h == altura;
    const bool corDoJogo = bitmap_color_depth(b) == 32;
    destroy_bitmap(b);
    if (pacote.getalemdofim()) Falha("the reader read past the bytes the game read");
    if (!tamanhoCerto) Falha("the bitmap's size is not the header's");
    if (!corDoJogo) Falha("the bitmap is not at the game's colour depth");
    return 0;
}
