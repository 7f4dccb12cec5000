/*
 * Turns the first bytes of a BMP into header fields and works out where the palette ends and the
 * pixels start. Ler has to succeed first: it turns away short data, a wrong signature and info
 * headers of another form, then fills the fields from which InicioDosPixels and CoresNaPaleta
 * calculate. Faults come back as text with a fix attached, and an empty string means the header
 * was taken.
 */
#include "imagens/CabecalhoBmp.h"

#include "imagens/ConsertoImagem.h"

namespace maraberto {

namespace {
// These sizes are recognised just so that the refusal can name the form; none of them is accepted.
constexpr std::uint32_t INFO_OS2_V2 = 64;
constexpr std::uint32_t INFO_V3_MASCARAS = 56;
constexpr std::uint32_t INFO_V4 = 108;
constexpr std::uint32_t INFO_V5 = 124;

std::string NaoLido(const std::string& qual) {
    return ConsertoImagem::Com("it has " + qual + ", which the library does not read",
                               ConsertoImagem::SalvarBmp3());
}

std::string InfoDesconhecido(std::uint32_t tamanho) {
    return ConsertoImagem::Com("its info header is " + std::to_string(tamanho) +
                                   " bytes; the library reads only the 40-byte Windows and "
                                   "12-byte OS/2 forms",
                               ConsertoImagem::SalvarBmp3());
}

// The info header's forms that the reader does not take, each named.
std::string FormaDoInfo(std::uint32_t tamanho) {
    switch (tamanho) {
        case CabecalhoBmp::INFO_WINDOWS:
        case CabecalhoBmp::INFO_OS2:
            return "";
        case INFO_V3_MASCARAS:
            return NaoLido("a BMP version 3 header with colour masks (56 bytes)");
        case INFO_OS2_V2:
            return NaoLido("an OS/2 version 2 header (64 bytes)");
        case INFO_V4:
            return NaoLido("a BMP version 4 header (108 bytes)");
        case INFO_V5:
            return NaoLido("a BMP version 5 header (124 bytes)");
        default:
            return InfoDesconhecido(tamanho);
    }
}
}  // namespace

std::uint32_t CabecalhoBmp::Le16(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8);
}

// The top byte is widened before the shift, since shifting a plain int by 24 could reach its sign
// bit.
std::uint32_t CabecalhoBmp::Le32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::string CabecalhoBmp::Ler(const Trecho& t) {
    const std::string substituir = ConsertoImagem::Substituir();
    if (t.tamanho == 0) return ConsertoImagem::Com("the file is empty", substituir);
    const std::string curto = "the file is only " + std::to_string(t.tamanho) + " bytes, ";
    if (t.tamanho < 2) return ConsertoImagem::Com(curto + "too short for a BMP header", substituir);
    if (t.dados[0] != 'B' || t.dados[1] != 'M')
        return ConsertoImagem::Com("it is not a BMP file (it does not start with \"BM\")",
                                   ConsertoImagem::SalvarBmp3());
    // Eighteen bytes reach the end of the info header's size field, which must be known before the
    // full header length can be tested.
    if (t.tamanho < ARQUIVO + 4)
        return ConsertoImagem::Com(curto + "too short for a BMP header", substituir);
    deslocamento = Le32(t.dados + 10);
    tamanhoInfo = Le32(t.dados + ARQUIVO);
    const std::string forma = FormaDoInfo(tamanhoInfo);
    if (!forma.empty()) return forma;
    os2 = tamanhoInfo == INFO_OS2;
    // Either 54 or 26, and the fields read below all lie before it.
    fimInfo = ARQUIVO + tamanhoInfo;
    if (t.tamanho < fimInfo)
        return ConsertoImagem::Com(
            curto + "too short for its " + std::to_string(tamanhoInfo) + "-byte info header",
            substituir);
    const unsigned char* info = t.dados + ARQUIVO + 4;
    if (os2) {
        // OS/2 sides are unsigned 16-bit values and cannot be negative; the Windows ones are
        // signed and can be.
        largura = Le16(info);
        altura = Le16(info + 2);
        bits = static_cast<int>(Le16(info + 6));
        compressao = BI_RGB;  // the reader gives OS/2 pictures no compression
    } else {
        largura = static_cast<std::int32_t>(Le32(info));
        altura = static_cast<std::int32_t>(Le32(info + 4));
        bits = static_cast<int>(Le16(info + 10));
        compressao = Le32(info + 12);
    }
    return "";
}

std::size_t CabecalhoBmp::InicioDosPixels() const {
    // The difference is taken as signed 32 bits: offset 1078 after a header ending at 54 gives
    // 1024, while offset 0 gives -54 and the pixels follow the header.
    const std::int32_t intervalo = static_cast<std::int32_t>(deslocamento - fimInfo);
    return intervalo > 0 ? fimInfo + static_cast<std::size_t>(intervalo) : fimInfo;
}

// For Windows a gap of 1024 bytes gives 256 colours and one of 63 still gives 16; larger gaps are
// capped at 256.
int CabecalhoBmp::CoresNaPaleta() const {
    const std::size_t intervalo = InicioDosPixels() - fimInfo;
    // Windows colours are four bytes, the last one may lack its fourth; OS/2 colours are three.
    const std::size_t cores = os2 ? intervalo / 3 : (intervalo + 1) / 4;
    return cores > CORES_MAXIMAS ? CORES_MAXIMAS : static_cast<int>(cores);
}

}  // namespace maraberto
