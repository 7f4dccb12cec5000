#include "imagens/ArquivoImagem.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "imagens/CabecalhoBmp.h"
#include "imagens/ConsertoImagem.h"
#include "imagens/PacoteMemoria.h"
#include "imagens/VerificadorImagem.h"

namespace maraberto {

namespace {

// A window with a palette, and the true colour its pictures are decoded in first.
constexpr int PROFUNDIDADE_PALETA = 8;
constexpr int PROFUNDIDADE_CORES = 24;

std::string Ilegivel(int erro) {
    return ConsertoImagem::Com(std::string("the file cannot be read (") + std::strerror(erro) + ")",
                               ConsertoImagem::PermitirLeitura());
}

// The folders on the way to the file and then the file itself: "a", "a/b", "a/b/c.bmp".
std::vector<std::string> Trechos(const std::string& caminho) {
    std::vector<std::string> trechos;
    for (std::size_t i = caminho.find('/', 1); i != std::string::npos; i = caminho.find('/', i + 1))
        if (caminho[i - 1] != '/') trechos.push_back(caminho.substr(0, i));
    trechos.push_back(caminho);
    return trechos;
}

std::string PastaDe(const std::string& caminho) {
    const std::size_t barra = caminho.find_last_of('/');
    return barra == std::string::npos ? "it" : caminho.substr(0, barra);
}

// What the installed launcher tells the game: the folder of its pictures, where it started it.
constexpr const char* DADOS_DO_LANCADOR = "MAR_ABERTO_DADOS";
// ... and the system package that installed them, if one did.
constexpr const char* PACOTE_DO_LANCADOR = "MAR_ABERTO_PACOTE";

std::string PastaAtual() {
    char pasta[4096];
    return getcwd(pasta, sizeof pasta) != nullptr ? pasta : ".";
}

// The working folder, when the installed launcher started the game in its pictures' folder.
bool PeloLancador() {
    const char* dados = std::getenv(DADOS_DO_LANCADOR);
    if (dados == nullptr || *dados == '\0') return false;
    struct stat lancador, atual;
    return stat(dados, &lancador) == 0 && stat(".", &atual) == 0 &&
           lancador.st_dev == atual.st_dev && lancador.st_ino == atual.st_ino;
}

std::string Faltando(const std::string& caminho) {
    if (!PeloLancador())
        return ConsertoImagem::Com("file not found", ConsertoImagem::PorOArquivo(PastaDe(caminho)));
    const std::string pasta = PastaAtual() + "/" + PastaDe(caminho);
    const char* pacote = std::getenv(PACOTE_DO_LANCADOR);
    return ConsertoImagem::Com("file not found",
                               ConsertoImagem::ReinstalarImagens(pasta, pacote ? pacote : ""));
}

// A working folder the user may not enter (left to it, or started there by another user) stops
// every relative path at its first step.
std::string PastaAtualSemBusca() {
    struct stat estado;
    if (faccessat(AT_FDCWD, ".", X_OK, AT_EACCESS) == 0 || errno != EACCES) return "";
    const std::string pasta = PastaAtual();
    std::string dono;
    // Its own path, not ".": looking "." up needs the very right that is missing.
    if (stat(pasta.c_str(), &estado) == 0 && estado.st_uid != geteuid()) {
        const passwd* p = getpwuid(estado.st_uid);
        dono = p != nullptr ? p->pw_name : "user " + std::to_string(estado.st_uid);
    }
    return ConsertoImagem::Com("the folder . (" + pasta +
                                   ", the folder the game was started in) cannot be searched (" +
                                   std::strerror(EACCES) + ")",
                               ConsertoImagem::SairDaPasta(pasta, dono));
}

// A folder that cannot be searched stops the open with the same error as a file that cannot be
// read; the first folder on the way that the user may not enter is the one to name.
std::string SemBusca(const std::string& caminho) {
    if (!caminho.empty() && caminho[0] != '/') {
        const std::string atual = PastaAtualSemBusca();
        if (!atual.empty()) return atual;
    }
    std::vector<std::string> pastas = Trechos(caminho);
    pastas.pop_back();
    for (const std::string& pasta : pastas)
        if (faccessat(AT_FDCWD, pasta.c_str(), X_OK, AT_EACCESS) != 0 && errno == EACCES)
            return ConsertoImagem::Com(
                "the folder " + pasta + " cannot be searched (" + std::strerror(EACCES) + ")",
                ConsertoImagem::PermitirBusca(pasta));
    return "";
}

// The first step of the path that cannot be followed is the link that loops.
std::string Laco(const std::string& caminho) {
    std::string link = caminho;
    for (const std::string& trecho : Trechos(caminho)) {
        struct stat estado;
        if (stat(trecho.c_str(), &estado) != 0 && errno == ELOOP) {
            link = trecho;
            break;
        }
    }
    return ConsertoImagem::Com(
        "the path loops through symbolic links at " + link + " (" + std::strerror(ELOOP) + ")",
        ConsertoImagem::TrocarOLink(link, link == caminho));
}

std::string NaoAbre(const char* caminho, int erro) {
    switch (erro) {
        case ENOENT:
        case ENOTDIR:
            return Faltando(caminho);
        case ELOOP:
            return Laco(caminho);
        case EACCES: {
            const std::string pasta = SemBusca(caminho);
            return pasta.empty() ? Ilegivel(erro) : pasta;
        }
        default:
            return Ilegivel(erro);
    }
}

}  // namespace

std::string ArquivoImagem::Ler(const char* caminho, const UsoImagem& uso) {
    Liberar();  // a file that cannot be opened leaves no bytes of an earlier one
    // Not blocking, so that a named pipe in the picture's place cannot hold the start-up.
    const int fd = open(caminho, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return NaoAbre(caminho, errno);
    const std::string falha = LerDe(fd, uso);
    close(fd);
    return falha;
}

std::string ArquivoImagem::LerDe(int fd, const UsoImagem& uso) {
    Liberar();
    std::string falha;
    try {
        falha = LerAberto(fd, uso);
    } catch (const std::bad_alloc&) {
        falha = ConsertoImagem::Com("there is not enough memory to read it",
                                    ConsertoImagem::MenosMemoria());
    }
    if (!falha.empty()) Liberar();
    return falha;
}

// The header and palette first; then as far as the check says the reader will go, at once for
// an uncompressed picture, in growing pieces for an RLE stream, until the check is settled.
std::string ArquivoImagem::LerAberto(int fd, const UsoImagem& uso) {
    struct stat estado;
    if (fstat(fd, &estado) != 0) return Ilegivel(errno);
    if (S_ISDIR(estado.st_mode))
        return ConsertoImagem::Com("it is a folder, not a file", ConsertoImagem::PorABmp());
    if (!S_ISREG(estado.st_mode))
        return ConsertoImagem::Com("it is not a regular file", ConsertoImagem::PorABmp());
    const std::uint64_t tamanhoArquivo = static_cast<std::uint64_t>(estado.st_size);
    const auto ateOFim = [&](std::uint64_t n) {
        return static_cast<std::size_t>(std::min(n, tamanhoArquivo));
    };
    if (!Acrescentar(fd, ateOFim(CabecalhoBmp::COM_PALETA))) return Ilegivel(errno);
    for (;;) {
        const Exame e = VerificadorImagem::Examinar(dados.data(), dados.size(), uso,
                                                    dados.size() < tamanhoArquivo);
        const std::size_t alcance = ateOFim(e.alcance);
        if (alcance < dados.size()) {
            dados.resize(alcance);  // the header read past a small picture
            continue;
        }
        if (!e.faltou || dados.size() == alcance) return e.falha;
        const std::size_t antes = dados.size();
        const std::size_t proximo =
            e.exato ? alcance : std::min(alcance, std::max(2 * antes, pedacoMinimo));
        if (!Acrescentar(fd, proximo)) return Ilegivel(errno);
        if (dados.size() == antes) return e.falha;  // the file is shorter than it was
    }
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

Imagem ArquivoImagem::Decodificar() {
    Imagem b = Decodificar(dados.data(), dados.size());
    Liberar();
    return b;
}

Imagem ArquivoImagem::Decodificar(const unsigned char* dados, std::size_t tamanho) {
    if (get_color_depth() == PROFUNDIDADE_PALETA) return DecodificarEmPaleta(dados, tamanho);
    PacoteMemoria pacote(dados, tamanho);
    if (pacote.getarquivo() == nullptr) return nullptr;
    Imagem b(load_bmp_pf(pacote.getarquivo(), nullptr));
    if (pacote.getalemdofim()) b.reset();
    return b;
}

// In an 8-bit window the library would keep an 8-bit file's own indices, drawn with the window's
// palette: other colours, and index 0 transparent whatever its colour. Decoded in true colour
// first, every picture takes the same way to the window: its colours mapped to the window's
// palette, and pink, through the conversion in force, to the mask.
Imagem ArquivoImagem::DecodificarEmPaleta(const unsigned char* dados, std::size_t tamanho) {
    const int conversao = get_color_conversion();
    set_color_depth(PROFUNDIDADE_CORES);
    set_color_conversion(COLORCONV_TOTAL);
    Imagem cores = Decodificar(dados, tamanho);
    set_color_depth(PROFUNDIDADE_PALETA);
    set_color_conversion(conversao);
    if (!cores) return nullptr;
    Imagem b(create_bitmap_ex(PROFUNDIDADE_PALETA, cores->w, cores->h));
    if (b) blit(cores.get(), b.get(), 0, 0, 0, 0, cores->w, cores->h);
    return b;
}

void ArquivoImagem::Liberar() {
    std::vector<unsigned char>().swap(dados);
}

}  // namespace maraberto
