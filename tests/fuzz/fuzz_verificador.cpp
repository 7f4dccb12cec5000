// Fuzz target for the picture check: each input is a picture file, read by the game's own reading
// loop (ArquivoImagem, over a file in memory, in small pieces so that an RLE stream takes several
// reads); whatever it passes is handed to the library's own BMP reader, which must load it whole
// without crashing, leaking or reading past the bytes the game read.
#include <allegro.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CatalogoImagens.h"
#include "imagens/ArquivoImagem.h"
#include "imagens/PacoteMemoria.h"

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
const UsoImagem& USO = Catalogo::FICHAS[Catalogo::MAR].uso;
// The least piece an RLE stream is read in: from 1 to this many bytes, by the input's length.
constexpr std::size_t PEDACOS = 61;

int arquivo = -1;  // the file in memory that each input is written to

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

void Escreve(const std::uint8_t* dados, std::size_t tamanho) {
    if (ftruncate(arquivo, 0) != 0 || pwrite(arquivo, dados, tamanho, 0) != ssize_t(tamanho) ||
        lseek(arquivo, 0, SEEK_SET) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    arquivo = memfd_create("mar-fuzz-imagem", MFD_CLOEXEC);
    if (arquivo < 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    Escreve(dados, tamanho);
    ArquivoImagem leitura(1 + tamanho % PEDACOS);
    if (!leitura.LerDe(arquivo, USO).empty()) return 0;
    // The game reads a file only as far as the check's reach, and the reader gets those bytes.
    const std::vector<unsigned char>& lidos = leitura.getdados();
    if (lidos.size() > tamanho || !std::equal(lidos.begin(), lidos.end(), dados))
        Falha("the bytes read are not the file's");
    PacoteMemoria pacote(lidos.data(), lidos.size());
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
