#include "imagens/ArquivoImagem.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "imagens/PacoteMemoria.h"

namespace maraberto {

namespace {

// An RLE stream has no length of its own: it is read in growing pieces until it ends.
constexpr std::size_t PEDACO_MINIMO = 64 * 1024;

// A window with a palette, and the true colour its pictures are decoded in first.
constexpr int PROFUNDIDADE_PALETA = 8;
constexpr int PROFUNDIDADE_CORES = 24;

constexpr const char* SEM_MEMORIA =
    "close other programs and start the game again, or use a smaller picture";

std::string Ilegivel(int erro) {
    return std::string("the file cannot be read (") + std::strerror(erro) +
           "): let your user read it, for example with: chmod a+r <file>";
}

}  // namespace

std::string ArquivoImagem::Ler(const char* caminho, const UsoImagem& uso) {
    Liberar();
    // Not blocking, so that a named pipe in the picture's place cannot hold the start-up.
    const int fd = open(caminho, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? "file not found: put the picture there, or start the game from the folder "
                     "that holds Arquivos/Imagens"
                   : Ilegivel(errno);
    std::string falha;
    try {
        falha = LerDe(fd, uso);
    } catch (const std::bad_alloc&) {
        falha = "there is not enough memory to read it";
        falha += ": ";
        falha += SEM_MEMORIA;
    }
    close(fd);
    if (!falha.empty()) Liberar();
    return falha;
}

std::string ArquivoImagem::LerDe(int fd, const UsoImagem& uso) {
    struct stat estado;
    if (fstat(fd, &estado) != 0) return Ilegivel(errno);
    if (S_ISDIR(estado.st_mode))
        return "it is a folder, not a file: put the BMP picture in its place";
    if (!S_ISREG(estado.st_mode))
        return "it is not a regular file: put the BMP picture in its place";
    const std::uint64_t tamanhoArquivo = static_cast<std::uint64_t>(estado.st_size);
    const auto ateOFim = [&](std::uint64_t n) {
        return static_cast<std::size_t>(std::min(n, tamanhoArquivo));
    };
    if (!Acrescentar(fd, ateOFim(VerificadorImagem::CABECALHO_E_PALETA))) return Ilegivel(errno);
    bool exato = false;
    const std::size_t alcance =
        ateOFim(VerificadorImagem::Alcance(dados.data(), dados.size(), uso, &exato));
    if (alcance < dados.size()) dados.resize(alcance);  // the header read past a small picture
    while (dados.size() < alcance &&
           !VerificadorImagem::Completo(dados.data(), dados.size(), uso)) {
        const std::size_t antes = dados.size();
        const std::size_t proximo =
            exato ? alcance : std::min(alcance, std::max(2 * antes, PEDACO_MINIMO));
        if (!Acrescentar(fd, proximo)) return Ilegivel(errno);
        if (dados.size() == antes) break;  // the file is shorter than it was
    }
    return VerificadorImagem::Verificar(dados.data(), dados.size(), uso,
                                        dados.size() < tamanhoArquivo);
}

// Reads on until the bytes reach ate or the file ends; false on a read error.
bool ArquivoImagem::Acrescentar(int fd, std::size_t ate) {
    std::size_t tem = dados.size();
    dados.resize(ate);
    while (tem < ate) {
        const ssize_t n = read(fd, dados.data() + tem, ate - tem);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        tem += static_cast<std::size_t>(n);
    }
    dados.resize(tem);
    return true;
}

BITMAP* ArquivoImagem::Decodificar() {
    BITMAP* b = Decodificar(dados.data(), dados.size());
    Liberar();
    return b;
}

BITMAP* ArquivoImagem::Decodificar(const unsigned char* dados, std::size_t tamanho) {
    if (get_color_depth() == PROFUNDIDADE_PALETA) return DecodificarEmPaleta(dados, tamanho);
    PacoteMemoria pacote(dados, tamanho);
    if (pacote.getarquivo() == nullptr) return nullptr;
    BITMAP* b = load_bmp_pf(pacote.getarquivo(), nullptr);
    if (b && pacote.getalemdofim()) {
        destroy_bitmap(b);
        b = nullptr;
    }
    return b;
}

// In an 8-bit window the library would keep an 8-bit file's own indices, drawn with the window's
// palette: other colours, and index 0 transparent whatever its colour. Decoded in true colour
// first, every picture takes the same way to the window: its colours mapped to the window's
// palette, and pink, through the conversion in force, to the mask.
BITMAP* ArquivoImagem::DecodificarEmPaleta(const unsigned char* dados, std::size_t tamanho) {
    const int conversao = get_color_conversion();
    set_color_depth(PROFUNDIDADE_CORES);
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP* cores = Decodificar(dados, tamanho);
    set_color_depth(PROFUNDIDADE_PALETA);
    set_color_conversion(conversao);
    if (cores == nullptr) return nullptr;
    BITMAP* b = create_bitmap_ex(PROFUNDIDADE_PALETA, cores->w, cores->h);
    if (b) blit(cores, b, 0, 0, 0, 0, cores->w, cores->h);
    destroy_bitmap(cores);
    return b;
}

void ArquivoImagem::Liberar() {
    std::vector<unsigned char>().swap(dados);
}

}  // namespace maraberto
