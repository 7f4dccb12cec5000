#ifndef MAR_ABERTO_CABECALHOBMP_H
#define MAR_ABERTO_CABECALHOBMP_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace maraberto {

// The bytes of a picture file read so far.
struct Trecho {
    const unsigned char* dados;
    std::size_t tamanho;
};

// A BMP file's headers in the terms of the library's reader (Allegro 4.4, src/bmp.c): the two
// forms of info header it reads (40-byte Windows, 12-byte OS/2), the fields it takes from them,
// and where its palette and pixels lie.
struct CabecalhoBmp {
    static constexpr std::size_t ARQUIVO = 14;  // the file header, before the info header
    static constexpr std::uint32_t INFO_WINDOWS = 40;
    static constexpr std::uint32_t INFO_OS2 = 12;
    static constexpr std::size_t FIM_INFO_WINDOWS = ARQUIVO + INFO_WINDOWS;  // 54
    static constexpr std::uint32_t BI_RGB = 0;
    static constexpr std::uint32_t BI_RLE8 = 1;
    static constexpr std::uint32_t BI_RLE4 = 2;
    static constexpr std::uint32_t BI_BITFIELDS = 3;
    static constexpr int CORES_MAXIMAS = 256;
    // Bytes enough for every header and a full palette: where a read starts.
    static constexpr std::size_t COM_PALETA = ARQUIVO + 124 + 12 + CORES_MAXIMAS * 4;

    // Fills the fields from the bytes: the fault and its fix when they are no BMP header the
    // reader takes.
    std::string Ler(const Trecho& t);

    bool TemPaleta() const { return bits <= 8; }
    bool Rle() const { return compressao == BI_RLE8 || compressao == BI_RLE4; }
    std::int64_t BytesPorLinha() const { return (largura * bits + 31) / 32 * 4; }
    // The reader skips (offset - end of header) bytes, taking colours from them as it goes; an
    // offset inside the header skips nothing, and the pixels follow at once.
    std::size_t InicioDosPixels() const;
    std::int64_t Intervalo() const {
        return static_cast<std::int64_t>(InicioDosPixels() - fimInfo);
    }
    int CoresNaPaleta() const;

    // Little-endian fields.
    static std::uint32_t Le16(const unsigned char* p);
    static std::uint32_t Le32(const unsigned char* p);

    std::uint32_t deslocamento = 0;  // where the file says the pixels start
    std::uint32_t tamanhoInfo = 0;
    bool os2 = false;
    std::int64_t largura = 0, altura = 0;
    int bits = 0;
    std::uint32_t compressao = BI_RGB;
    std::size_t fimInfo = 0;
};

}  // namespace maraberto

#endif
