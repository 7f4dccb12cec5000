#include "imagens/VerificadorImagem.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace maraberto {

// The check walks the file the way the library's BMP reader (Allegro 4.4, src/bmp.c) walks it:
// the same header fields, the palette taken from the bytes between the header and the pixel
// offset, the rows padded to four bytes, the RLE stream command by command. Wherever the reader
// would write outside its bitmap, read past the end of the file or take a colour it never read,
// the picture is refused. Each fault ends with its fix; "<file>" in it stands for the file's path.
namespace {

constexpr std::size_t CABECALHO_ARQUIVO = 14;
constexpr std::uint32_t INFO_WINDOWS = 40;
constexpr std::uint32_t INFO_OS2 = 12;
constexpr std::uint32_t INFO_OS2_V2 = 64;
constexpr std::uint32_t INFO_V3_MASCARAS = 56;
constexpr std::uint32_t INFO_V4 = 108;
constexpr std::uint32_t INFO_V5 = 124;
constexpr std::size_t FIM_INFO_WINDOWS = CABECALHO_ARQUIVO + INFO_WINDOWS;  // 54
constexpr std::size_t BYTES_MASCARAS = 12;
constexpr std::size_t FIM_MASCARAS = FIM_INFO_WINDOWS + BYTES_MASCARAS;  // 66

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr int CORES_MAXIMAS = 256;
// Far beyond any picture of the game, yet small enough that the reader's bitmap and its 32-bit
// copy stay well inside an int's count of bytes.
constexpr std::int64_t LADO_MAXIMO = 16384;
constexpr std::int64_t BYTES_POR_PIXEL_MAXIMO = 4;
static_assert(LADO_MAXIMO * LADO_MAXIMO * BYTES_POR_PIXEL_MAXIMO <= INT_MAX,
              "the largest picture accepted must not overflow the reader's byte count");
// Room for a palette and whatever a program writes before the pixels; farther is not read.
constexpr std::int64_t INTERVALO_MAXIMO = 65536;

// The fixes, with common tools.
constexpr const char* SALVAR_BMP3 =
    "save it as a plain Windows BMP (BMP3), for example with ImageMagick: "
    "convert <file> BMP3:<file>";
constexpr const char* SALVAR_SEM_COMPRESSAO =
    "save it without compression, for example with ImageMagick: "
    "convert <file> -compress none BMP3:<file>";
constexpr const char* SALVAR_24_BITS =
    "save it at 24 bits, for example with ImageMagick: "
    "convert <file> -type truecolor BMP3:<file>";
constexpr const char* SUBSTITUIR =
    "put a whole copy of the picture in its place (building the game paints its own pictures "
    "again)";

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::string Hex(std::uint32_t v) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "0x%X", static_cast<unsigned>(v));
    return texto;
}

std::string Dimensoes(std::int64_t largura, std::int64_t altura) {
    return std::to_string(largura) + "x" + std::to_string(altura);
}

std::string Com(const std::string& falha, const char* conserto) {
    return falha + ": " + conserto;
}

// What the headers say, in the reader's terms.
struct Cabecalho {
    std::uint32_t deslocamento = 0;  // where the file says the pixels start
    std::uint32_t tamanhoInfo = 0;
    bool os2 = false;
    std::int64_t largura = 0, altura = 0;
    int bits = 0;
    std::uint32_t compressao = BI_RGB;
    std::size_t fimInfo = 0;
};

struct Imagem {
    const unsigned char* dados;
    std::size_t tamanho;
};

// The outcome of a check over the bytes read so far.
struct Exame {
    std::string falha;
    bool faltou = false;  // it ran out of bytes: more of the file could settle it
};

Exame Faltou(const std::string& falha) {
    Exame e{falha};
    e.faltou = true;
    return e;
}

std::string CabecalhoNaoLido(const std::string& qual) {
    return Com("it has " + qual + ", which the library does not read", SALVAR_BMP3);
}

std::string LeCabecalho(const Imagem& im, Cabecalho& c) {
    if (im.tamanho == 0) return Com("the file is empty", SUBSTITUIR);
    const std::string curto = "the file is only " + std::to_string(im.tamanho) + " bytes, ";
    if (im.tamanho < 2) return Com(curto + "too short for a BMP header", SUBSTITUIR);
    if (im.dados[0] != 'B' || im.dados[1] != 'M')
        return Com("it is not a BMP file (it does not start with \"BM\")", SALVAR_BMP3);
    if (im.tamanho < CABECALHO_ARQUIVO + 4)
        return Com(curto + "too short for a BMP header", SUBSTITUIR);
    c.deslocamento = Le32(im.dados + 10);
    c.tamanhoInfo = Le32(im.dados + CABECALHO_ARQUIVO);
    switch (c.tamanhoInfo) {
        case INFO_WINDOWS:
        case INFO_OS2:
            break;
        case INFO_V3_MASCARAS:
            return CabecalhoNaoLido("a BMP version 3 header with colour masks (56 bytes)");
        case INFO_OS2_V2:
            return CabecalhoNaoLido("an OS/2 version 2 header (64 bytes)");
        case INFO_V4:
            return CabecalhoNaoLido("a BMP version 4 header (108 bytes)");
        case INFO_V5:
            return CabecalhoNaoLido("a BMP version 5 header (124 bytes)");
        default:
            return Com("its info header is " + std::to_string(c.tamanhoInfo) +
                           " bytes; the library reads only the 40-byte Windows and 12-byte OS/2 "
                           "forms",
                       SALVAR_BMP3);
    }
    c.os2 = c.tamanhoInfo == INFO_OS2;
    c.fimInfo = CABECALHO_ARQUIVO + c.tamanhoInfo;
    if (im.tamanho < c.fimInfo)
        return Com(
            curto + "too short for its " + std::to_string(c.tamanhoInfo) + "-byte info header",
            SUBSTITUIR);
    const unsigned char* info = im.dados + CABECALHO_ARQUIVO + 4;
    if (c.os2) {
        c.largura = Le16(info);
        c.altura = Le16(info + 2);
        c.bits = static_cast<int>(Le16(info + 6));
        c.compressao = BI_RGB;  // the reader gives OS/2 pictures no compression
    } else {
        c.largura = static_cast<std::int32_t>(Le32(info));
        c.altura = static_cast<std::int32_t>(Le32(info + 4));
        c.bits = static_cast<int>(Le16(info + 10));
        c.compressao = Le32(info + 12);
    }
    return "";
}

std::string NomeCompressao(std::uint32_t compressao) {
    switch (compressao) {
        case 4:
            return " (JPEG)";
        case 5:
            return " (PNG)";
        case 6:
            return " (alpha bit fields)";
        default:
            return "";
    }
}

std::string ConfereForma(const Cabecalho& c) {
    const std::string tem = ", the picture has " + std::to_string(c.bits);
    switch (c.compressao) {
        case BI_RGB:
            switch (c.bits) {
                case 1:
                case 4:
                case 8:
                case 16:
                case 24:
                case 32:
                    return "";
                default:
                    return Com("it has " + std::to_string(c.bits) +
                                   " bits per pixel; the library reads 1, 4, 8, 16, 24 or 32",
                               SALVAR_24_BITS);
            }
        case BI_RLE8:
            return c.bits == 8 ? ""
                               : Com("RLE8 compression needs 8 bits per pixel" + tem,
                                     SALVAR_SEM_COMPRESSAO);
        case BI_RLE4:
            return c.bits == 4 ? ""
                               : Com("RLE4 compression needs 4 bits per pixel" + tem,
                                     SALVAR_SEM_COMPRESSAO);
        case BI_BITFIELDS:
            return c.bits == 16 || c.bits == 32
                       ? ""
                       : Com("bit-field compression needs 16 or 32 bits per pixel" + tem,
                             SALVAR_24_BITS);
        default:
            return Com("it uses compression " + std::to_string(c.compressao) +
                           NomeCompressao(c.compressao) + ", which the library does not read",
                       SALVAR_SEM_COMPRESSAO);
    }
}

// The game shows the top-left corner and cuts the rest, and a sheet's frames lie in that corner:
// cropping keeps every pixel that is seen.
std::string Recortar(std::int64_t largura, std::int64_t altura, const char* qual) {
    const std::string area = Dimensoes(largura, altura);
    return std::string("crop it to ") + qual + area +
           ", for example with ImageMagick: convert <file> -crop " + area +
           "+0+0 +repage BMP3:<file>";
}

std::string Recortar(const UsoImagem& uso) {
    return Recortar(uso.largura, uso.altura, "the part the game shows, ");
}

std::string ConfereDimensoes(const Cabecalho& c, const UsoImagem& uso) {
    const std::string refazer =
        "paint or save the picture again at its real size, for example with ImageMagick: "
        "convert <file> BMP3:<file>";
    if (c.largura == 0) return Com("its width is zero", refazer.c_str());
    if (c.altura == 0) return Com("its height is zero", refazer.c_str());
    if (c.largura < 0)
        return Com("its width is negative (" + std::to_string(c.largura) + ")", refazer.c_str());
    if (c.altura < 0)
        return Com("it is stored top-down (height " + std::to_string(c.altura) +
                       "), which the library does not load",
                   "save it bottom-up, as a plain Windows BMP (BMP3) is, for example with "
                   "ImageMagick: convert <file> BMP3:<file>");
    const std::string tamanho = "it is " + Dimensoes(c.largura, c.altura);
    const bool comUso = uso.largura > 0 && uso.altura > 0;
    if (c.largura > LADO_MAXIMO || c.altura > LADO_MAXIMO) {
        const std::string falha =
            tamanho + ", larger than " + std::to_string(LADO_MAXIMO) + " pixels on a side";
        return Com(falha, comUso ? Recortar(uso).c_str()
                                 : Recortar(LADO_MAXIMO, LADO_MAXIMO, "at most ").c_str());
    }
    if (uso.minimo && (c.largura < uso.largura || c.altura < uso.altura))
        return Com(tamanho + ", needs at least " + Dimensoes(uso.largura, uso.altura),
                   ("paint it again at " + Dimensoes(uso.largura, uso.altura) +
                    " or more, with every frame at its place")
                       .c_str());
    const std::int64_t maximo = uso.PixelsMaximos();
    const std::int64_t pixels = c.largura * c.altura;
    if (maximo > 0 && pixels > maximo)
        return Com(tamanho + " (" + std::to_string(pixels) + " pixels), more than the " +
                       std::to_string(maximo) + " that " + (uso.nome ? uso.nome : "a picture") +
                       " may have (" + std::to_string(Custo::VEZES_A_AREA) + " times the " +
                       Dimensoes(uso.largura, uso.altura) + " the game shows)",
                   Recortar(uso).c_str());
    return "";
}

// The reader takes bit-field pixels right after the masks, whatever the offset says, and knows
// only three sets of masks, each tied to its pixel size.
Exame ConfereMascaras(const Imagem& im, const Cabecalho& c) {
    if (im.tamanho < FIM_MASCARAS)
        return Faltou(Com("the file is too short for its colour masks", SUBSTITUIR));
    const std::uint32_t vermelho = Le32(im.dados + FIM_INFO_WINDOWS);
    const std::uint32_t verde = Le32(im.dados + FIM_INFO_WINDOWS + 4);
    const std::uint32_t azul = Le32(im.dados + FIM_INFO_WINDOWS + 8);
    const bool r555 = vermelho == 0x7C00 && verde == 0x03E0 && azul == 0x001F;
    const bool r565 = vermelho == 0xF800 && verde == 0x07E0 && azul == 0x001F;
    const bool r888 = vermelho == 0xFF0000 && verde == 0x00FF00 && azul == 0x0000FF;
    if (!((c.bits == 16 && (r555 || r565)) || (c.bits == 32 && r888)))
        return {Com("its colour masks (red " + Hex(vermelho) + ", green " + Hex(verde) + ", blue " +
                        Hex(azul) + ") at " + std::to_string(c.bits) +
                        " bits are not a form the library reads (5-5-5 or 5-6-5 at 16 bits, "
                        "8-8-8 at 32)",
                    SALVAR_24_BITS)};
    if (c.deslocamento != FIM_MASCARAS)
        return {Com("its pixel data is said to start at byte " + std::to_string(c.deslocamento) +
                        ", but the library reads it from byte " + std::to_string(FIM_MASCARAS) +
                        ", right after the colour masks",
                    SALVAR_24_BITS)};
    return {};
}

bool TemPaleta(const Cabecalho& c) {
    return c.bits <= 8;
}

// The reader skips (offset - end of header) bytes, taking colours from them as it goes; an
// offset inside the header skips nothing, and the pixels follow at once.
std::size_t InicioDosPixels(const Cabecalho& c) {
    const std::int32_t intervalo = static_cast<std::int32_t>(c.deslocamento - c.fimInfo);
    return intervalo > 0 ? c.fimInfo + static_cast<std::size_t>(intervalo) : c.fimInfo;
}

int CoresNaPaleta(const Cabecalho& c) {
    const std::size_t intervalo = InicioDosPixels(c) - c.fimInfo;
    // Windows colours are four bytes, the last one may lack its fourth; OS/2 colours are three.
    const std::size_t cores = c.os2 ? intervalo / 3 : (intervalo + 1) / 4;
    return cores > CORES_MAXIMAS ? CORES_MAXIMAS : static_cast<int>(cores);
}

std::string ConfereIntervalo(const Cabecalho& c) {
    if (static_cast<std::int64_t>(InicioDosPixels(c) - c.fimInfo) <= INTERVALO_MAXIMO) return "";
    return Com("its pixel data is said to start at byte " + std::to_string(c.deslocamento) +
                   ", more than " + std::to_string(INTERVALO_MAXIMO) + " bytes past its header",
               SALVAR_BMP3);
}

Exame ConfereInicio(const Imagem& im, const Cabecalho& c) {
    const std::string falha = ConfereIntervalo(c);
    if (!falha.empty()) return {falha};
    if (c.deslocamento <= im.tamanho) return {};
    const std::string onde = " past the file's end: the header puts the pixels at byte " +
                             std::to_string(c.deslocamento) + ", the file has " +
                             std::to_string(im.tamanho) + " bytes";
    return Faltou(
        Com((TemPaleta(c) ? "its palette runs" : "its pixel data starts") + onde, SUBSTITUIR));
}

std::string CorForaDaPaleta(int indice, int cores, std::int64_t x, std::int64_t linha) {
    if (cores == 0) return Com("it has no palette", SALVAR_24_BITS);
    return Com("pixel (" + std::to_string(x) + ", " + std::to_string(linha) + ") uses colour " +
                   std::to_string(indice) + ", but the palette has only " + std::to_string(cores),
               SALVAR_24_BITS);
}

std::int64_t BytesPorLinha(const Cabecalho& c) {
    return (c.largura * c.bits + 31) / 32 * 4;
}

Exame ConfereSemCompressao(const Imagem& im, const Cabecalho& c, std::size_t inicio) {
    const std::int64_t porLinha = BytesPorLinha(c);
    const std::int64_t preciso = porLinha * c.altura;
    const std::int64_t tem = static_cast<std::int64_t>(im.tamanho - inicio);
    if (preciso > tem)
        return Faltou(Com("its pixel data is cut short: " + Dimensoes(c.largura, c.altura) +
                              " at " + std::to_string(c.bits) + "-bit depth needs " +
                              std::to_string(preciso) + " bytes from byte " +
                              std::to_string(inicio) + ", the file has only " + std::to_string(tem),
                          SUBSTITUIR));
    if (!TemPaleta(c)) return {};
    const int cores = CoresNaPaleta(c);
    for (std::int64_t y = 0; y < c.altura; ++y) {
        const unsigned char* linha = im.dados + inicio + y * porLinha;
        for (std::int64_t x = 0; x < c.largura; ++x) {
            int indice;
            if (c.bits == 1)
                indice = (linha[x / 8] >> (7 - x % 8)) & 1;
            else if (c.bits == 4)
                indice = (linha[x / 2] >> (x % 2 ? 0 : 4)) & 15;
            else
                indice = linha[x];
            // Rows are stored bottom-up.
            if (indice >= cores) return {CorForaDaPaleta(indice, cores, x, c.altura - 1 - y)};
        }
    }
    return {};
}

// The longest stream a sensible encoder writes for a picture: every command covers at least one
// pixel or one line, and none costs more than four bytes for it.
std::uint64_t FluxoMaximo(const Cabecalho& c) {
    return static_cast<std::uint64_t>(4 * c.largura * c.altura + 4 * c.altura + 2);
}

// Follows the RLE stream as the reader does: it starts on the bottom row and stops at the end
// of the picture mark or after the end of line of the top row. After each command the reader
// ends the line by itself once the position is past width + 1; before that a pixel past the
// width lands in the next row's first pixel, or past the bitmap on the bottom row.
class LeituraRle {
public:
    LeituraRle(const Imagem& imagem, const Cabecalho& cabecalho, std::size_t inicio)
        : im(imagem),
          c(cabecalho),
          p(inicio),
          cores(CoresNaPaleta(c)),
          quatro(c.compressao == BI_RLE4) {}

    Exame Conferir() {
        if (cores == 0) return {CorForaDaPaleta(0, 0, 0, 0)};
        linha = c.altura - 1;
        for (;;) {
            pos = 0;
            bool fimDaImagem = false;
            if (!Linha(fimDaImagem)) return exame;
            // Whatever follows the end of the picture is never read.
            if (fimDaImagem || --linha < 0) return {};
        }
    }

private:
    // One row's commands; false with the fault when the reader would go wrong.
    bool Linha(bool& fimDaImagem) {
        for (;;) {
            if (p == im.tamanho)
                return Cortado("its RLE stream ends without an end-of-bitmap mark");
            if (p + 2 > im.tamanho) return Cortado();
            const int contagem = im.dados[p], valor = im.dados[p + 1];
            p += 2;
            if (contagem > 0) {
                if (!Repeticao(contagem, valor)) return false;
            } else if (valor == 0) {
                return true;
            } else if (valor == 1) {
                fimDaImagem = true;
                return true;
            } else if (valor == 2) {
                if (!Salto()) return false;
            } else if (!Absoluto(valor)) {
                return false;
            }
        }
    }

    bool Cortado(const char* texto = "its RLE stream runs past the file's end") {
        exame = Faltou(Com(texto, SUBSTITUIR));
        return false;
    }

    bool Falha(const std::string& texto) {
        exame = {Com(texto, SALVAR_SEM_COMPRESSAO)};
        return false;
    }

    bool CabeNaLinha(int pixels) {
        if (linha < 0)
            return Falha("its RLE delta goes past the top of the picture, and pixels follow");
        if (pos + pixels <= c.largura) return true;
        std::string falha = "its RLE run on row " + std::to_string(linha) +
                            " goes past the end of the line (width " + std::to_string(c.largura) +
                            "), which the library writes into";
        falha += linha == c.altura - 1 ? " the memory after the picture" : " the row below";
        return Falha(falha);
    }

    bool Cor(int indice) {
        if (indice < cores) return true;
        exame = {CorForaDaPaleta(indice, cores, pos, linha)};
        return false;
    }

    bool Repeticao(int contagem, int valor) {
        if (!CabeNaLinha(contagem)) return false;
        const int par[2] = {quatro ? valor >> 4 : valor, quatro ? valor & 15 : valor};
        for (int j = 0; j < contagem && j < 2; ++j)
            if (!Cor(par[j])) return false;
        pos += contagem;
        return true;
    }

    bool Salto() {
        if (p + 2 > im.tamanho) return Cortado();
        pos += im.dados[p];
        linha -= im.dados[p + 1];
        p += 2;
        if (pos > c.largura + 1)
            return Falha("its RLE delta goes past the end of the line (width " +
                         std::to_string(c.largura) + ")");
        return true;
    }

    // Four-bit pixels come in whole 16-bit words, eight-bit ones padded to an even count.
    bool Absoluto(int pixels) {
        const std::size_t bytes = quatro ? (pixels + 3) / 4 * 2 : pixels + (pixels & 1);
        if (p + bytes > im.tamanho) return Cortado();
        if (!CabeNaLinha(pixels)) return false;
        for (int j = 0; j < pixels; ++j) {
            const int indice =
                quatro ? (im.dados[p + j / 2] >> (j % 2 ? 0 : 4)) & 15 : im.dados[p + j];
            if (!Cor(indice)) return false;
            ++pos;
        }
        p += bytes;
        return true;
    }

    const Imagem& im;
    const Cabecalho& c;
    std::size_t p;
    const int cores;
    const bool quatro;
    std::int64_t linha = 0;
    std::int64_t pos = 0;
    Exame exame;
};

std::string ConfereCabecalho(const Imagem& im, const UsoImagem& uso, Cabecalho& c) {
    std::string falha = LeCabecalho(im, c);
    if (falha.empty()) falha = ConfereForma(c);
    if (falha.empty()) falha = ConfereDimensoes(c, uso);
    return falha;
}

Exame Examinar(const Imagem& im, const UsoImagem& uso) {
    Cabecalho c;
    const std::string falha = ConfereCabecalho(im, uso, c);
    if (!falha.empty()) return {falha};
    if (c.compressao == BI_BITFIELDS) {
        Exame e = ConfereMascaras(im, c);
        return e.falha.empty() ? ConfereSemCompressao(im, c, FIM_MASCARAS) : e;
    }
    Exame e = ConfereInicio(im, c);
    if (!e.falha.empty()) return e;
    const std::size_t inicio = InicioDosPixels(c);
    if (c.compressao == BI_RGB) return ConfereSemCompressao(im, c, inicio);
    return LeituraRle(im, c, inicio).Conferir();
}

}  // namespace

std::int64_t UsoImagem::PixelsMaximos() const {
    return std::int64_t(largura) * altura * Custo::VEZES_A_AREA;
}

std::string VerificadorImagem::Verificar(const unsigned char* dados, std::size_t tamanho,
                                         const UsoImagem& uso, bool arquivoContinua) {
    const Imagem im{dados, tamanho};
    const Exame e = Examinar(im, uso);
    Cabecalho c;
    if (e.faltou && arquivoContinua && ConfereCabecalho(im, uso, c).empty() &&
        (c.compressao == BI_RLE8 || c.compressao == BI_RLE4))
        return Com("its RLE stream is longer than the " + std::to_string(FluxoMaximo(c)) +
                       " bytes any " + Dimensoes(c.largura, c.altura) + " picture needs",
                   SALVAR_SEM_COMPRESSAO);
    return e.falha;
}

bool VerificadorImagem::Completo(const unsigned char* dados, std::size_t tamanho,
                                 const UsoImagem& uso) {
    return !Examinar(Imagem{dados, tamanho}, uso).faltou;
}

std::uint64_t VerificadorImagem::Alcance(const unsigned char* dados, std::size_t tamanho,
                                         const UsoImagem& uso, bool* exato) {
    const Imagem im{dados, tamanho};
    Cabecalho c;
    bool rle = false;
    if (exato == nullptr) exato = &rle;
    *exato = true;
    if (!ConfereCabecalho(im, uso, c).empty()) return tamanho;
    if (c.compressao == BI_BITFIELDS)
        return FIM_MASCARAS + static_cast<std::uint64_t>(BytesPorLinha(c) * c.altura);
    if (!ConfereIntervalo(c).empty()) return tamanho;
    const std::uint64_t inicio = InicioDosPixels(c);
    if (c.compressao == BI_RGB)
        return inicio + static_cast<std::uint64_t>(BytesPorLinha(c) * c.altura);
    *exato = false;
    return inicio + FluxoMaximo(c);
}

std::string VerificadorImagem::Mensagem(const char* caminho, const std::string& falha) {
    std::string texto = std::string("Mar Aberto cannot start: the picture ") + caminho +
                        " is not usable: " + falha + ".";
    const std::string marca = "<file>";
    for (std::size_t i = texto.find(marca); i != std::string::npos;
         i = texto.find(marca, i + std::strlen(caminho)))
        texto.replace(i, marca.size(), caminho);
    return texto;
}

}  // namespace maraberto
