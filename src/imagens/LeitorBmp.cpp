/*
 * Decides whether a BMP whose header is already read can be decoded within its bytes, its rows and
 * its palette. ConfereForma and ConfereDimensoes judge the header fields alone and must both pass
 * before ConferePixels, which takes a compression other than plain or bit-field for RLE and counts
 * on positive sides. ConferePixels then either measures and scans fixed-size rows or replays the
 * RLE stream. Alcance tells from the same header how far into the file the picture can reach. A
 * fault that more bytes could settle is marked with faltou; the others are final.
 */
#include "imagens/LeitorBmp.h"

#include <cstdio>

#include "imagens/ConsertoImagem.h"

namespace maraberto {

namespace {

using C = CabecalhoBmp;

std::string Hex(std::uint32_t v) {
    // The longest text is "0x" with eight digits and the terminator, 11 characters.
    char texto[16];
    std::snprintf(texto, sizeof texto, "0x%X", static_cast<unsigned>(v));
    return texto;
}

std::string Dimensoes(std::int64_t largura, std::int64_t altura) {
    return std::to_string(largura) + "x" + std::to_string(altura);
}

std::string Com(const std::string& falha, const std::string& conserto) {
    return ConsertoImagem::Com(falha, conserto);
}

// Marks the fault as one that a longer read may clear, which tells it apart from a fault in bytes
// already present.
Exame Faltou(const std::string& falha) {
    Exame e{falha};
    e.faltou = true;
    return e;
}

// The name is appended straight after the number, so it brings its own leading space and is empty
// for a value without one.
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

// The reader takes bit-field pixels right after the masks, whatever the offset says, and knows
// only three sets of masks, each tied to its pixel size.
Exame ConfereMascaras(const Trecho& t, const CabecalhoBmp& c) {
    if (t.tamanho < LeitorBmp::FIM_MASCARAS)
        return Faltou(
            Com("the file is too short for its colour masks", ConsertoImagem::Substituir()));
    // The three masks are 32-bit fields at bytes 54, 58 and 62, just after the 40-byte info
    // header.
    const unsigned char* m = t.dados + C::FIM_INFO_WINDOWS;
    const std::uint32_t vermelho = C::Le32(m), verde = C::Le32(m + 4), azul = C::Le32(m + 8);
    const bool r555 = vermelho == 0x7C00 && verde == 0x03E0 && azul == 0x001F;
    const bool r565 = vermelho == 0xF800 && verde == 0x07E0 && azul == 0x001F;
    const bool r888 = vermelho == 0xFF0000 && verde == 0x00FF00 && azul == 0x0000FF;
    if (!((c.bits == 16 && (r555 || r565)) || (c.bits == 32 && r888)))
        return {Com("its colour masks (red " + Hex(vermelho) + ", green " + Hex(verde) + ", blue " +
                        Hex(azul) + ") at " + std::to_string(c.bits) +
                        " bits are not a form the library reads (5-5-5 or 5-6-5 at 16 bits, "
                        "8-8-8 at 32)",
                    ConsertoImagem::Salvar24Bits())};
    // Since the reader ignores the offset here, a file that gives another one would have its
    // pixels taken from the wrong place; it is refused instead.
    if (c.deslocamento != LeitorBmp::FIM_MASCARAS)
        return {Com("its pixel data is said to start at byte " + std::to_string(c.deslocamento) +
                        ", but the library reads it from byte " +
                        std::to_string(LeitorBmp::FIM_MASCARAS) + ", right after the colour masks",
                    ConsertoImagem::Salvar24Bits())};
    return {};
}

Exame ConfereInicio(const Trecho& t, const CabecalhoBmp& c) {
    // An offset equal to the size passes, leaving zero bytes for the pixel checks to report.
    // Passing also keeps the later subtraction of the start from the size from wrapping below
    // zero.
    if (c.deslocamento <= t.tamanho) return {};
    const std::string onde = " past the file's end: the header puts the pixels at byte " +
                             std::to_string(c.deslocamento) + ", the file has " +
                             std::to_string(t.tamanho) + " bytes";
    return Faltou(Com((c.TemPaleta() ? "its palette runs" : "its pixel data starts") + onde,
                      ConsertoImagem::Substituir()));
}

std::string CorForaDaPaleta(int indice, int cores, std::int64_t x, std::int64_t linha) {
    // Without a palette every index is out of range, so the message speaks of the palette and not
    // of one pixel.
    if (cores == 0) return Com("it has no palette", ConsertoImagem::Salvar24Bits());
    return Com("pixel (" + std::to_string(x) + ", " + std::to_string(linha) + ") uses colour " +
                   std::to_string(indice) + ", but the palette has only " + std::to_string(cores),
               ConsertoImagem::Salvar24Bits());
}

Exame ConfereSemCompressao(const Trecho& t, const CabecalhoBmp& c, std::size_t inicio) {
    // Rows are padded to four bytes: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32 * 4 = 4 bytes,
    // so 3 such rows need 12.
    const std::int64_t porLinha = c.BytesPorLinha();
    const std::int64_t preciso = porLinha * c.altura;
    const std::int64_t tem = static_cast<std::int64_t>(t.tamanho - inicio);
    if (preciso > tem)
        return Faltou(Com("its pixel data is cut short: " + Dimensoes(c.largura, c.altura) +
                              " at " + std::to_string(c.bits) + "-bit depth needs " +
                              std::to_string(preciso) + " bytes from byte " +
                              std::to_string(inicio) + ", the file has only " + std::to_string(tem),
                          ConsertoImagem::Substituir()));
    // Pixels of 16 bits and more hold colours and not indices, so having enough bytes is all they
    // need.
    if (!c.TemPaleta()) return {};
    const int cores = c.CoresNaPaleta();
    // The length test above keeps every read in this scan inside the data; y counts rows as
    // stored.
    for (std::int64_t y = 0; y < c.altura; ++y) {
        const unsigned char* linha = t.dados + inicio + y * porLinha;
        for (std::int64_t x = 0; x < c.largura; ++x) {
            int indice;
            // The leftmost pixel sits in the highest bits. At 1 bit, pixel 9 is byte 1 shifted
            // right by 6; at 4 bits, pixel 4 is the upper half of byte 2 and pixel 5 the lower.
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

// Follows the RLE stream as the reader does: it starts on the bottom row and stops at the end
// of the picture mark or after the end of line of the top row. After each command the reader
// ends the line by itself once the position is past width + 1; before that a pixel past the
// width lands in the next row's first pixel, or past the bitmap on the bottom row.
class LeituraRle {
public:
    // Keeps references to the bytes and the header, so both must outlive it. The position p moves
    // on as the stream is followed, so one object serves for one check.
    LeituraRle(const Trecho& trecho, const CabecalhoBmp& cabecalho, std::size_t inicio)
        : t(trecho),
          c(cabecalho),
          p(inicio),
          cores(c.CoresNaPaleta()),
          quatro(c.compressao == C::BI_RLE4) {}

    Exame Conferir() {
        // Refused before the stream is followed, as no pixel in it could have a valid colour.
        if (cores == 0) return {CorForaDaPaleta(0, 0, 0, 0)};
        linha = c.altura - 1;
        for (;;) {
            // The column goes back to zero just here, after an end of line; a delta moves within
            // the same Linha call and keeps its column.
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
            // Running out exactly between two commands means the end mark is absent, while a
            // single byte left over means a command was cut. Both set faltou, as a further piece
            // of the file may hold the rest.
            if (p == t.tamanho) return Cortado("its RLE stream ends without an end-of-bitmap mark");
            if (p + 2 > t.tamanho) return Cortado();
            // A nonzero first byte is a run length and the second its colour: 3, 5 is three pixels
            // of colour 5 in RLE8. After a zero, the second byte is 0 for end of line, 1 for end
            // of picture, 2 for a delta, and from 3 up a count of literal pixels.
            const int contagem = t.dados[p], valor = t.dados[p + 1];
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
        exame = Faltou(Com(texto, ConsertoImagem::Substituir()));
        return false;
    }

    // Unlike Cortado, this leaves faltou false: the bad command is already complete, and reading
    // more would not change it.
    bool Falha(const std::string& texto) {
        exame = {Com(texto, ConsertoImagem::SalvarSemCompressao())};
        return false;
    }

    // Called before any pixel of a command is accepted, so a refused run leaves pos where it
    // started. With width 10 and pos 8, two pixels fit and three do not.
    bool CabeNaLinha(int pixels) {
        // A delta may leave linha below zero without harm if an end mark follows; pixels there
        // would have no row to land in.
        if (linha < 0)
            return Falha("its RLE delta goes past the top of the picture, and pixels follow");
        if (pos + pixels <= c.largura) return true;
        std::string falha = "its RLE run on row " + std::to_string(linha) +
                            " goes past the end of the line (width " + std::to_string(c.largura) +
                            "), which the library writes into";
        // Rows are written bottom to top, so linha counts down and altura - 1 is the last row in
        // the picture.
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
        // An RLE4 run alternates the two halves of its byte: 0x5A gives colours 5, 10, 5 and so
        // on. RLE8 repeats one colour, so both entries are equal.
        const int par[2] = {quatro ? valor >> 4 : valor, quatro ? valor & 15 : valor};
        // At most two colours occur in a run, so two tests cover any length; a run of one pixel
        // ignores the second half, which may then hold any value.
        for (int j = 0; j < contagem && j < 2; ++j)
            if (!Cor(par[j])) return false;
        pos += contagem;
        return true;
    }

    bool Salto() {
        if (p + 2 > t.tamanho) return Cortado();
        pos += t.dados[p];
        // Moving up the picture lowers linha: from row 9 a delta of 3, 2 goes three columns right
        // to row 7. Passing the top is not refused here but in CabeNaLinha, once pixels follow.
        linha -= t.dados[p + 1];
        p += 2;
        // A position of width + 1 is let through because the reader does not yet end the line
        // there; a pixel drawn from it still fails in CabeNaLinha.
        if (pos > c.largura + 1)
            return Falha("its RLE delta goes past the end of the line (width " +
                         std::to_string(c.largura) + ")");
        return true;
    }

    // Four-bit pixels come in whole 16-bit words, eight-bit ones padded to an even count.
    bool Absoluto(int pixels) {
        // Five literal pixels take 6 bytes in RLE8, one of them padding, and (5 + 3) / 4 * 2 = 4
        // bytes in RLE4.
        const std::size_t bytes = quatro ? (pixels + 3) / 4 * 2 : pixels + (pixels & 1);
        // Comes before the loop below, which reads the data without further length tests.
        if (p + bytes > t.tamanho) return Cortado();
        if (!CabeNaLinha(pixels)) return false;
        for (int j = 0; j < pixels; ++j) {
            const int indice =
                quatro ? (t.dados[p + j / 2] >> (j % 2 ? 0 : 4)) & 15 : t.dados[p + j];
            if (!Cor(indice)) return false;
            // Advancing one pixel at a time lets Cor report the exact column of a bad colour.
            ++pos;
        }
        // Moves by the padded size and not by the pixels used, or the next command would be read
        // from the padding.
        p += bytes;
        return true;
    }

    const Trecho& t;
    const CabecalhoBmp& c;
    std::size_t p;
    const int cores;
    const bool quatro;
    std::int64_t linha = 0;
    std::int64_t pos = 0;
    Exame exame;
};

}  // namespace

// Ties each compression to the pixel sizes it can go with and returns an empty string for a good
// pair. The pixel scan relies on it: it takes a palette depth other than 1 or 4 for 8 bits.
std::string LeitorBmp::ConfereForma(const CabecalhoBmp& c) {
    const std::string tem = ", the picture has " + std::to_string(c.bits);
    switch (c.compressao) {
        case C::BI_RGB:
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
                               ConsertoImagem::Salvar24Bits());
            }
        case C::BI_RLE8:
            return c.bits == 8 ? ""
                               : Com("RLE8 compression needs 8 bits per pixel" + tem,
                                     ConsertoImagem::SalvarSemCompressao());
        case C::BI_RLE4:
            return c.bits == 4 ? ""
                               : Com("RLE4 compression needs 4 bits per pixel" + tem,
                                     ConsertoImagem::SalvarSemCompressao());
        case C::BI_BITFIELDS:
            return c.bits == 16 || c.bits == 32
                       ? ""
                       : Com("bit-field compression needs 16 or 32 bits per pixel" + tem,
                             ConsertoImagem::Salvar24Bits());
        default:
            return Com("it uses compression " + std::to_string(c.compressao) +
                           NomeCompressao(c.compressao) + ", which the library does not read",
                       ConsertoImagem::SalvarSemCompressao());
    }
}

// A zero side loads as an empty bitmap, with nothing to draw; a negative width or a top-down
// picture the reader does not load at all.
std::string LeitorBmp::ConfereDimensoes(const CabecalhoBmp& c) {
    // Zero sides are tested first so that each gets its own message; the negative tests then need
    // no case for zero.
    const std::string refazer = ConsertoImagem::PintarDeNovo();
    if (c.largura == 0) return Com("its width is zero", refazer);
    if (c.altura == 0) return Com("its height is zero", refazer);
    if (c.largura < 0)
        return Com("its width is negative (" + std::to_string(c.largura) + ")", refazer);
    if (c.altura < 0)
        return Com("it is stored top-down (height " + std::to_string(c.altura) +
                       "), which the library does not load",
                   ConsertoImagem::SalvarDeBaixoParaCima());
    return "";
}

Exame LeitorBmp::ConferePixels(const Trecho& t, const CabecalhoBmp& c) {
    if (c.compressao == C::BI_BITFIELDS) {
        Exame e = ConfereMascaras(t, c);
        // The start is fixed because ConfereMascaras has already required the offset to equal it.
        return e.falha.empty() ? ConfereSemCompressao(t, c, FIM_MASCARAS) : e;
    }
    Exame e = ConfereInicio(t, c);
    if (!e.falha.empty()) return e;
    const std::size_t inicio = c.InicioDosPixels();
    if (c.compressao == C::BI_RGB) return ConfereSemCompressao(t, c, inicio);
    return LeituraRle(t, c, inicio).Conferir();
}

// Every command of a sensible stream covers at least one pixel or one line, and none costs more
// than four bytes for it.
std::uint64_t LeitorBmp::FluxoMaximo(const CabecalhoBmp& c) {
    // For a 10x5 picture this is 4 * 50 for pixels, 4 * 5 for line ends and 2 for the end mark,
    // 222 bytes.
    return static_cast<std::uint64_t>(4 * c.largura * c.altura + 4 * c.altura + 2);
}

// For 100x50 at 24 bits with pixels from byte 54, rows of 300 bytes give 54 + 15000 = 15054, the
// exact end. An RLE picture of 10x5 with pixels from byte 1078 gets the bound 1078 + 222 = 1300
// and exato false, since its true end is known just by following the stream.
std::uint64_t LeitorBmp::Alcance(const CabecalhoBmp& c, bool& exato) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(c.BytesPorLinha() * c.altura);
    exato = !c.Rle();
    if (c.compressao == C::BI_BITFIELDS) return FIM_MASCARAS + pixels;
    if (c.compressao == C::BI_RGB) return c.InicioDosPixels() + pixels;
    return c.InicioDosPixels() + FluxoMaximo(c);
}

}  // namespace maraberto
