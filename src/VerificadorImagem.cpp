/*
 * Decides whether a BMP's bytes can go to the library's reader and, if not, says why in a short
 * phrase. An empty string means the check passed, and the first fault found ends the work. Header
 * fields are read into one Cabecalho, then its form and dimensions are judged, and then the pixel
 * data is followed as plain rows or as an RLE stream. The order matters: later steps index the
 * bytes and do arithmetic on sizes that the earlier steps have already bounded. The file entry
 * point reads the first bytes, works out how far the reader would go, loads that much and runs the
 * same check on it.
 */
#include "VerificadorImagem.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// The check walks the file the way the library's BMP reader (Allegro 4.4, src/bmp.c) walks it:
// the same header fields, the palette taken from the bytes between the header and the pixel
// offset, the rows padded to four bytes, the RLE stream command by command. Wherever the reader
// would write outside its bitmap, read past the end of the file or take a colour it never read,
// the picture is refused.
namespace {

constexpr std::size_t CABECALHO_ARQUIVO = 14;
// The info header's first field is its own size, and that size is what tells the BMP forms apart.
// LeCabecalho accepts the 40 and 12 byte forms; the other three sizes are listed so that the
// refusal can name the version.
constexpr std::uint32_t INFO_WINDOWS = 40;
constexpr std::uint32_t INFO_OS2 = 12;
constexpr std::uint32_t INFO_OS2_V2 = 64;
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
// With the present limit the product is 16384 * 16384 * 4 = 1073741824, about half of INT_MAX.
// Raising the limit to 32768 would give 4294967296 and stop the build here.
static_assert(LADO_MAXIMO * LADO_MAXIMO * BYTES_POR_PIXEL_MAXIMO <= INT_MAX,
              "the largest picture accepted must not overflow the reader's byte count");
// The most a file may hold that the reader could ever take in: headers, masks, a full palette
// and the largest picture at 32 bits.
constexpr std::uint64_t ARQUIVO_MAXIMO =
    FIM_MASCARAS + CORES_MAXIMAS * 4 + LADO_MAXIMO * LADO_MAXIMO * BYTES_POR_PIXEL_MAXIMO;

// Bytes are joined by shifts, lowest first, so the result depends neither on the machine's byte
// order nor on the alignment of p. The caller must have checked that the bytes exist.
std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8);
}
// Each byte is widened to unsigned before its shift; a byte of 0x80 or more shifted by 24 as a
// plain int would not fit in the sign bit's range.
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

// What the headers say, in the reader's terms.
struct Cabecalho {
    std::uint32_t deslocamento = 0;  // where the file says the pixels start
    std::uint32_t tamanhoInfo = 0;
    bool os2 = false;
    std::int64_t largura = 0, altura = 0;
    int bits = 0;
    std::uint32_t compressao = BI_RGB;
    // Offset of the first byte after the info header: 14 + 40 = 54 for Windows, 14 + 12 = 26 for
    // OS/2. The palette, when there is one, starts here.
    std::size_t fimInfo = 0;
};

// A view of bytes owned by the caller, which must keep them alive and unmoved while the view is in
// use.
struct Imagem {
    const unsigned char* dados;
    std::size_t tamanho;
};

// Each length test comes before the reads that rely on it: 2 bytes for the signature, 18 for the
// pixel offset and the header size, then the whole info header. The signature is tested before the
// 18 bytes are required, so a 10-byte text file is reported as not being a BMP rather than as a
// short one.
std::string LeCabecalho(const Imagem& im, Cabecalho& c) {
    if (im.tamanho == 0) return "the file is empty";
    const std::string curto = "the file is only " + std::to_string(im.tamanho) + " bytes, ";
    if (im.tamanho < 2) return curto + "too short for a BMP header";
    if (im.dados[0] != 'B' || im.dados[1] != 'M')
        return "it is not a BMP file (it does not start with \"BM\")";
    if (im.tamanho < CABECALHO_ARQUIVO + 4) return curto + "too short for a BMP header";
    c.deslocamento = Le32(im.dados + 10);
    c.tamanhoInfo = Le32(im.dados + CABECALHO_ARQUIVO);
    const std::string salvar =
        ", which the library does not read: save it as a plain Windows BMP (BMP3)";
    switch (c.tamanhoInfo) {
        case INFO_WINDOWS:
        case INFO_OS2:
            break;
        case INFO_V4:
            return "it has a BMP version 4 header (108 bytes)" + salvar;
        case INFO_V5:
            return "it has a BMP version 5 header (124 bytes)" + salvar;
        case INFO_OS2_V2:
            return "it has an OS/2 version 2 header (64 bytes)" + salvar;
        default:
            return "its info header is " + std::to_string(c.tamanhoInfo) +
                   " bytes; the library reads only the 40-byte Windows and 12-byte OS/2 forms";
    }
    c.os2 = c.tamanhoInfo == INFO_OS2;
    c.fimInfo = CABECALHO_ARQUIVO + c.tamanhoInfo;
    if (im.tamanho < c.fimInfo)
        return curto + "too short for its " + std::to_string(c.tamanhoInfo) + "-byte info header";
    // Skips the size field, so info points at byte 18. In the Windows form the sides take four
    // bytes each and the depth is at info + 10; in the OS/2 form they take two each and the depth
    // is at info + 6.
    const unsigned char* info = im.dados + CABECALHO_ARQUIVO + 4;
    if (c.os2) {
        c.largura = Le16(info);
        c.altura = Le16(info + 2);
        c.bits = static_cast<int>(Le16(info + 6));
        c.compressao = BI_RGB;  // the reader gives OS/2 pictures no compression
    } else {
        // The cast keeps the sign: the bytes 9C FF FF FF become -100, which ConfereDimensoes then
        // reports as a negative width or a top-down height instead of a side of four thousand
        // million.
        c.largura = static_cast<std::int32_t>(Le32(info));
        c.altura = static_cast<std::int32_t>(Le32(info + 4));
        c.bits = static_cast<int>(Le16(info + 10));
        c.compressao = Le32(info + 12);
    }
    return "";
}

// Gives a name, with its leading space, to codes that ConfereForma is about to refuse; for the
// rest the number stands alone in the message.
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

// Compression and depth are judged as a pair, since each packed form fixes its pixel size. After
// this passes, a depth of 8 or less is 1, 4 or 8, which the index decoding further down relies on.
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
                    return "it has " + std::to_string(c.bits) +
                           " bits per pixel; the library reads 1, 4, 8, 16, 24 or 32";
            }
        case BI_RLE8:
            return c.bits == 8 ? "" : "RLE8 compression needs 8 bits per pixel" + tem;
        case BI_RLE4:
            return c.bits == 4 ? "" : "RLE4 compression needs 4 bits per pixel" + tem;
        case BI_BITFIELDS:
            return c.bits == 16 || c.bits == 32
                       ? ""
                       : "bit-field compression needs 16 or 32 bits per pixel" + tem;
        default:
            return "it uses compression " + std::to_string(c.compressao) +
                   NomeCompressao(c.compressao) + ", which the library does not read";
    }
}

// Zero and negative sides are refused before the upper limit is tested, so that later code may
// take both as lying from 1 to 16384. A minimum of 0 asks for nothing more.
std::string ConfereDimensoes(const Cabecalho& c, int larguraMinima, int alturaMinima) {
    if (c.largura == 0) return "its width is zero";
    if (c.altura == 0) return "its height is zero";
    if (c.largura < 0) return "its width is negative (" + std::to_string(c.largura) + ")";
    if (c.altura < 0)
        return "it is stored top-down (height " + std::to_string(c.altura) +
               "), which the library does not load: save it bottom-up";
    if (c.largura > LADO_MAXIMO || c.altura > LADO_MAXIMO)
        return "it is " + Dimensoes(c.largura, c.altura) + ", larger than " +
               std::to_string(LADO_MAXIMO) + " pixels on a side";
    if (c.largura < larguraMinima || c.altura < alturaMinima)
        return "it is " + Dimensoes(c.largura, c.altura) + ", needs at least " +
               Dimensoes(larguraMinima, alturaMinima);
    return "";
}

// The reader takes bit-field pixels right after the masks, whatever the offset says, and knows
// only three sets of masks, each tied to its pixel size.
std::string ConfereMascaras(const Imagem& im, const Cabecalho& c) {
    // Must come before the three reads below, which reach up to byte 65.
    if (im.tamanho < FIM_MASCARAS) return "the file is too short for its colour masks";
    const std::uint32_t vermelho = Le32(im.dados + FIM_INFO_WINDOWS);
    const std::uint32_t verde = Le32(im.dados + FIM_INFO_WINDOWS + 4);
    const std::uint32_t azul = Le32(im.dados + FIM_INFO_WINDOWS + 8);
    const bool r555 = vermelho == 0x7C00 && verde == 0x03E0 && azul == 0x001F;
    const bool r565 = vermelho == 0xF800 && verde == 0x07E0 && azul == 0x001F;
    const bool r888 = vermelho == 0xFF0000 && verde == 0x00FF00 && azul == 0x0000FF;
    if (!((c.bits == 16 && (r555 || r565)) || (c.bits == 32 && r888)))
        return "its colour masks (red " + Hex(vermelho) + ", green " + Hex(verde) + ", blue " +
               Hex(azul) + ") at " + std::to_string(c.bits) +
               " bits are not a form the library reads (5-5-5 or 5-6-5 at 16 bits, 8-8-8 at 32)";
    if (c.deslocamento != FIM_MASCARAS)
        return "its pixel data is said to start at byte " + std::to_string(c.deslocamento) +
               ", but the library reads it from byte " + std::to_string(FIM_MASCARAS) +
               ", right after the colour masks";
    return "";
}

bool TemPaleta(const Cabecalho& c) {
    return c.bits <= 8;
}

// The reader skips (offset - end of header) bytes, taking colours from them as it goes; an
// offset inside the header skips nothing, and the pixels follow at once.
std::size_t InicioDosPixels(const Cabecalho& c) {
    // An offset below the header's end wraps in the unsigned subtraction and comes out negative
    // after the cast: offset 20 with a header ending at 54 gives -34, so the pixels start at 54.
    const std::int32_t intervalo = static_cast<std::int32_t>(c.deslocamento - c.fimInfo);
    return intervalo > 0 ? c.fimInfo + static_cast<std::size_t>(intervalo) : c.fimInfo;
}

// Counts the colours that fit between the header and the pixels, whatever the depth. A Windows gap
// of 64 or 63 bytes gives 16 colours and one of 62 gives 15; the OS/2 form needs 768 bytes for the
// full 256. A gap of zero gives no colours, and then every index is out of range.
int CoresNaPaleta(const Cabecalho& c) {
    const std::size_t intervalo = InicioDosPixels(c) - c.fimInfo;
    // Windows colours are four bytes, the last one may lack its fourth; OS/2 colours are three.
    const std::size_t cores = c.os2 ? intervalo / 3 : (intervalo + 1) / 4;
    return cores > CORES_MAXIMAS ? CORES_MAXIMAS : static_cast<int>(cores);
}

std::string ConfereInicio(const Imagem& im, const Cabecalho& c) {
    // An offset equal to the file's size passes here and leaves zero bytes of pixels, which the
    // later size or stream check reports. Passing also proves that the palette bytes counted by
    // CoresNaPaleta are in the file.
    if (c.deslocamento <= im.tamanho) return "";
    const std::string onde = " past the file's end: the header puts the pixels at byte " +
                             std::to_string(c.deslocamento) + ", the file has " +
                             std::to_string(im.tamanho) + " bytes";
    return (TemPaleta(c) ? "its palette runs" : "its pixel data starts") + onde;
}

std::string CorForaDaPaleta(int indice, int cores, std::int64_t x, std::int64_t linha) {
    if (cores == 0) return "it has no palette";
    return "pixel (" + std::to_string(x) + ", " + std::to_string(linha) + ") uses colour " +
           std::to_string(indice) + ", but the palette has only " + std::to_string(cores);
}

// Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
// = 3 words, so 12 bytes. The padding counts as part of the row, the last one's included.
std::int64_t BytesPorLinha(const Cabecalho& c) {
    return (c.largura * c.bits + 31) / 32 * 4;
}

// Needs inicio to be no greater than the file's size, or the unsigned subtraction for tem would
// wrap; Verificar makes sure of it on both of its paths. Once the total is known to fit, the loops
// can index rows without further bounds tests.
std::string ConfereSemCompressao(const Imagem& im, const Cabecalho& c, std::size_t inicio) {
    const std::int64_t porLinha = BytesPorLinha(c);
    const std::int64_t preciso = porLinha * c.altura;
    const std::int64_t tem = static_cast<std::int64_t>(im.tamanho - inicio);
    if (preciso > tem)
        return "its pixel data is cut short: " + Dimensoes(c.largura, c.altura) + " at " +
               std::to_string(c.bits) + "-bit depth needs " + std::to_string(preciso) +
               " bytes from byte " + std::to_string(inicio) + ", the file has only " +
               std::to_string(tem);
    // Above 8 bits a pixel holds its colour itself, so there is no index to look up and the size
    // test is enough.
    if (!TemPaleta(c)) return "";
    const int cores = CoresNaPaleta(c);
    for (std::int64_t y = 0; y < c.altura; ++y) {
        const unsigned char* linha = im.dados + inicio + y * porLinha;
        for (std::int64_t x = 0; x < c.largura; ++x) {
            // The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 10 is bit 5
            // of byte 1; at 4 bits, an even x takes the high half and an odd x the low half.
            int indice;
            if (c.bits == 1)
                indice = (linha[x / 8] >> (7 - x % 8)) & 1;
            else if (c.bits == 4)
                indice = (linha[x / 2] >> (x % 2 ? 0 : 4)) & 15;
            else
                indice = linha[x];
            // Rows are stored bottom-up.
            if (indice >= cores) return CorForaDaPaleta(indice, cores, x, c.altura - 1 - y);
        }
    }
    return "";
}

// Follows the RLE stream as the reader does: it starts on the bottom row and stops at the end
// of the picture mark or after the end of line of the top row.
class LeituraRle {
public:
    // Keeps references to im and c, so both must outlive the object. Conferir does not put p back
    // to the start, so one object serves for one pass.
    LeituraRle(const Imagem& im, const Cabecalho& c, std::size_t inicio)
        : im(im), c(c), p(inicio), cores(CoresNaPaleta(c)), quatro(c.compressao == BI_RLE4) {}

    std::string Conferir() {
        if (cores == 0) return "it has no palette";
        linha = c.altura - 1;
        for (;;) {
            // Reached at the start and after an end of line, which goes back to column 0. A delta
            // is handled inside Linha and so keeps its column.
            pos = 0;
            std::string falha;
            bool fimDaImagem = false;
            if (!Linha(falha, fimDaImagem)) return falha;
            if (fimDaImagem) return "";
            if (--linha < 0) return DepoisDaUltimaLinha();
        }
    }

private:
    static constexpr const char* CORTADO = "its RLE stream runs past the file's end";

    // One row's commands; false with the fault when the reader would go wrong.
    bool Linha(std::string& falha, bool& fimDaImagem) {
        for (;;) {
            // Ending exactly between two commands is told apart from being cut in the middle of
            // one, so that the message can name the missing mark.
            if (p == im.tamanho) {
                falha = "its RLE stream ends without an end-of-bitmap mark";
                return false;
            }
            if (p + 2 > im.tamanho) return Falha(falha, CORTADO);
            // Commands are byte pairs. A non-zero first byte is a run of that many pixels; after a
            // zero, the second byte means end of line (0), end of picture (1), delta (2), or, from
            // 3 up, a count of literal pixels.
            const int contagem = im.dados[p], valor = im.dados[p + 1];
            p += 2;
            if (contagem > 0) {
                if (!Repeticao(contagem, valor, falha)) return false;
            } else if (valor == 0) {
                return true;
            } else if (valor == 1) {
                fimDaImagem = true;
                return true;
            } else if (valor == 2) {
                if (!Salto(falha)) return false;
            } else if (!Absoluto(valor, falha)) {
                return false;
            }
        }
    }

    bool Falha(std::string& falha, const std::string& texto) {
        falha = texto;
        return false;
    }

    // Called before pos moves. Filling the row exactly is allowed: with width 10 and pos 6, a run
    // of 4 passes and a run of 5 is refused.
    bool CabeNaLinha(int pixels, std::string& falha) {
        if (pos + pixels <= c.largura) return true;
        return Falha(falha, "its RLE run on row " + std::to_string(linha) +
                                " goes past the end of the line (width " +
                                std::to_string(c.largura) + ")");
    }

    bool Cor(int indice, std::string& falha) {
        if (indice < cores) return true;
        return Falha(falha, CorForaDaPaleta(indice, cores, pos, linha));
    }

    bool Repeticao(int contagem, int valor, std::string& falha) {
        if (!CabeNaLinha(contagem, falha)) return false;
        // A 4-bit run alternates the two halves of its byte: count 5 with value 0x12 draws 1, 2,
        // 1, 2, 1. Checking the first two colours therefore covers the run, and with a count of 1
        // the low half is not used and not checked.
        const int par[2] = {quatro ? valor >> 4 : valor, quatro ? valor & 15 : valor};
        for (int j = 0; j < contagem && j < 2; ++j)
            if (!Cor(par[j], falha)) return false;
        pos += contagem;
        return true;
    }

    // Both distances are unsigned bytes, so a delta moves right and up, not back. From column 4 of
    // row 10, the bytes 3 and 2 lead to column 7 of row 8. Landing on column largura passes, but a
    // pixel drawn there is then refused by CabeNaLinha.
    bool Salto(std::string& falha) {
        if (p + 2 > im.tamanho) return Falha(falha, CORTADO);
        pos += im.dados[p];
        linha -= im.dados[p + 1];
        p += 2;
        if (pos > c.largura)
            return Falha(falha, "its RLE delta goes past the end of the line (width " +
                                    std::to_string(c.largura) + ")");
        if (linha < 0) return Falha(falha, "its RLE delta goes past the top of the picture");
        return true;
    }

    // Four-bit pixels come in whole 16-bit words, eight-bit ones padded to an even count.
    bool Absoluto(int pixels, std::string& falha) {
        // Five pixels take 4 bytes at 4 bits (two words) and 6 bytes at 8 bits. The padding has to
        // be in the file too, and p must step over it or the next command would be read from the
        // wrong place.
        const std::size_t bytes = quatro ? (pixels + 3) / 4 * 2 : pixels + (pixels & 1);
        if (p + bytes > im.tamanho) return Falha(falha, CORTADO);
        if (!CabeNaLinha(pixels, falha)) return false;
        for (int j = 0; j < pixels; ++j) {
            const int indice =
                quatro ? (im.dados[p + j / 2] >> (j % 2 ? 0 : 4)) & 15 : im.dados[p + j];
            if (!Cor(indice, falha)) return false;
            // Moves pixel by pixel, so that a colour fault names the exact column.
            ++pos;
        }
        p += bytes;
        return true;
    }

    // The reader stops here; pixels that follow belong to rows the picture does not have.
    std::string DepoisDaUltimaLinha() const {
        // After the top row's end of line, an end mark, another end of line, a delta or no further
        // pair is accepted. A run or literal pixels here mean that the stream has rows left over.
        if (p + 2 <= im.tamanho && (im.dados[p] != 0 || im.dados[p + 1] > 2))
            return "its RLE stream holds more lines than the picture's height (" +
                   std::to_string(c.altura) + ")";
        return "";
    }

    const Imagem& im;
    const Cabecalho& c;
    // Offset of the next unread byte; each command moves it past its own bytes once they are known
    // to be in the file.
    std::size_t p;
    const int cores;
    const bool quatro;
    // The row counted from the top, so it falls as the stream climbs. It is signed because going
    // below zero is how the end of the picture is detected.
    std::int64_t linha = 0;
    std::int64_t pos = 0;
};

// How many bytes of a file the reader could take in, judged from its first bytes; the rest of
// the file need not be read. RLE streams have no length of their own, so they are read whole.
std::uint64_t AlcanceDoLeitor(const Imagem& inicio, std::uint64_t tamanhoArquivo) {
    Cabecalho c;
    // For headers that will be refused, the bytes in hand are enough: Verificar finds the same
    // fault in them. The minimums are passed as 0 because this step has no part in the caller's
    // size demands.
    if (!LeCabecalho(inicio, c).empty() || !ConfereForma(c).empty() ||
        !ConfereDimensoes(c, 0, 0).empty())
        return inicio.tamanho;
    if (c.compressao == BI_RLE8 || c.compressao == BI_RLE4) return tamanhoArquivo;
    const std::uint64_t pixels = static_cast<std::uint64_t>(BytesPorLinha(c) * c.altura);
    if (c.compressao == BI_BITFIELDS) return FIM_MASCARAS + pixels;
    // A 10x10 picture at 24 bits with its pixels at byte 54 has rows of 32 bytes, so the reach is
    // 54 + 320 = 374, and anything after that is left unread.
    return static_cast<std::uint64_t>(c.deslocamento > c.fimInfo ? c.deslocamento : c.fimInfo) +
           pixels;
}

}  // namespace

std::string VerificadorImagem::Verificar(const unsigned char* dados, std::size_t tamanho,
                                         int larguraMinima, int alturaMinima) {
    const Imagem im{dados, tamanho};
    Cabecalho c;
    std::string falha = LeCabecalho(im, c);
    if (falha.empty()) falha = ConfereForma(c);
    if (falha.empty()) falha = ConfereDimensoes(c, larguraMinima, alturaMinima);
    if (!falha.empty()) return falha;
    // Bit-field pixels have a fixed start, so the offset goes through ConfereMascaras instead of
    // ConfereInicio. That check also proves the file holds at least 66 bytes, which the size test
    // in ConfereSemCompressao needs.
    if (c.compressao == BI_BITFIELDS) {
        falha = ConfereMascaras(im, c);
        return falha.empty() ? ConfereSemCompressao(im, c, FIM_MASCARAS) : falha;
    }
    falha = ConfereInicio(im, c);
    if (!falha.empty()) return falha;
    const std::size_t inicio = InicioDosPixels(c);
    if (c.compressao == BI_RGB) return ConfereSemCompressao(im, c, inicio);
    return LeituraRle(im, c, inicio).Conferir();
}

std::string VerificadorImagem::VerificarArquivo(const char* caminho, int larguraMinima,
                                                int alturaMinima) {
    struct stat estado;
    if (stat(caminho, &estado) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? "file not found"
                   : std::string("the file cannot be read (") + std::strerror(errno) + ")";
    // The kind of file is settled before fopen, because opening a named pipe for reading can wait
    // for a writer, and a folder would show up later as a mere read error.
    if (S_ISDIR(estado.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(estado.st_mode)) return "it is not a regular file";
    std::FILE* f = std::fopen(caminho, "rb");
    if (f == nullptr) return std::string("the file cannot be read (") + std::strerror(errno) + ")";
    const std::uint64_t tamanhoArquivo = static_cast<std::uint64_t>(estado.st_size);
    if (tamanhoArquivo == 0) {
        std::fclose(f);
        return "the file is empty";
    }
    // Takes up to 66 bytes, enough for either accepted info header and the colour masks. That is
    // all AlcanceDoLeitor looks at.
    std::vector<unsigned char> dados(FIM_MASCARAS < tamanhoArquivo ? FIM_MASCARAS : tamanhoArquivo);
    std::size_t lidos = std::fread(dados.data(), 1, dados.size(), f);
    std::uint64_t alcance = AlcanceDoLeitor(Imagem{dados.data(), lidos}, tamanhoArquivo);
    // The header may claim more than the file holds. Cutting the reach to the real size leaves the
    // shortage for Verificar to report, with the true number of bytes.
    if (alcance > tamanhoArquivo) alcance = tamanhoArquivo;
    // Tested before the buffer grows, so an oversized reach does not lead to a huge allocation.
    if (alcance > ARQUIVO_MAXIMO) {
        std::fclose(f);
        return "the file is " + std::to_string(tamanhoArquivo) +
               " bytes, more than any picture the game can use";
    }
    // Goes on reading from where the first read stopped, and only if that read came back full; a
    // short one means the file ended early or failed.
    if (alcance > lidos && lidos == dados.size()) {
        dados.resize(static_cast<std::size_t>(alcance));
        lidos += std::fread(dados.data() + lidos, 1, dados.size() - lidos, f);
    }
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool erro = std::ferror(f) != 0;
    std::fclose(f);
    if (erro) return "the file cannot be read (read error)";
    // Passes lidos rather than the buffer's size: after a short read the tail of the buffer is
    // zero filling, not bytes of the file.
    return Verificar(dados.data(), lidos, larguraMinima, alturaMinima);
}

// The fault is set after a colon and followed by a full stop, so the phrases returned above start
// in lower case and carry no final stop: "... is not usable: file not found."
std::string VerificadorImagem::Mensagem(const char* caminho, const std::string& falha) {
    return std::string("Mar Aberto cannot start: the picture ") + caminho +
           " is not usable: " + falha + ".";
}
