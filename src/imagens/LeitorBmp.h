#ifndef MAR_ABERTO_LEITORBMP_H
#define MAR_ABERTO_LEITORBMP_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "imagens/CabecalhoBmp.h"
#include "imagens/Exame.h"

namespace maraberto {

// The library's BMP reader as the check models it, and the rules that keep it safe: it walks
// the file as the reader does (the palette taken from the bytes between the header and the pixel
// offset, the rows padded to four bytes, the RLE stream command by command), and wherever the
// reader would write outside its bitmap, read past the end of the bytes, take a colour it never
// read, or load no picture, the picture is refused.
class LeitorBmp {
public:
    // The pixel sizes and compressions the reader takes, and the sizes it makes a picture of.
    static std::string ConfereForma(const CabecalhoBmp& c);
    static std::string ConfereDimensoes(const CabecalhoBmp& c);
    // The pixels, the palette and any RLE stream, against the bytes read (faltou: they ran out).
    static Exame ConferePixels(const Trecho& t, const CabecalhoBmp& c);
    // The most bytes of the file the reader takes: an uncompressed picture's exact end, an RLE
    // picture's longest sensible stream (exato false).
    static std::uint64_t Alcance(const CabecalhoBmp& c, bool& exato);
    // The longest stream a sensible encoder writes for a picture of this size.
    static std::uint64_t FluxoMaximo(const CabecalhoBmp& c);

    static constexpr std::size_t FIM_MASCARAS = CabecalhoBmp::FIM_INFO_WINDOWS + 12;  // 66
};

}  // namespace maraberto

#endif
