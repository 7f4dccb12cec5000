/*
 * Tests a parsed BMP header against the game's own limits and returns a message built by
 * ConsertoImagem, or an empty string when the picture passes. One test weighs width and height
 * against the side limit, then the use's minimum, then its pixel budget; the other weighs how far
 * past the header the pixels start. Both read header values alone and keep no state between calls.
 */
#include "imagens/OrcamentoImagem.h"

#include <climits>

#include "imagens/CabecalhoBmp.h"
#include "imagens/ConsertoImagem.h"

namespace maraberto {

namespace {
constexpr std::int64_t BYTES_POR_PIXEL_MAXIMO = 4;
// 16384 x 16384 x 4 is 1073741824, about half of a 32-bit INT_MAX; raising the side limit to 32768
// would stop the build here.
static_assert(OrcamentoImagem::LADO_MAXIMO * OrcamentoImagem::LADO_MAXIMO *
                      BYTES_POR_PIXEL_MAXIMO <=
                  INT_MAX,
              "the largest picture accepted must not overflow the reader's byte count");

std::string Dimensoes(std::int64_t largura, std::int64_t altura) {
    return std::to_string(largura) + "x" + std::to_string(altura);
}
}  // namespace

std::string OrcamentoImagem::ConfereTamanho(const CabecalhoBmp& c, const UsoImagem& uso) {
    const std::string tamanho = "it is " + Dimensoes(c.largura, c.altura);
    const bool comUso = uso.largura > 0 && uso.altura > 0;
    // Tested before the area, so a side over the limit is refused before the sides are multiplied.
    // Without a use size there is no shown part to crop to, and the advice falls back to the side
    // limit.
    if (c.largura > LADO_MAXIMO || c.altura > LADO_MAXIMO)
        return ConsertoImagem::Com(
            tamanho + ", larger than " + std::to_string(LADO_MAXIMO) + " pixels on a side",
            comUso ? ConsertoImagem::RecortarAoMostrado(uso.largura, uso.altura)
                   : ConsertoImagem::RecortarAoLado(LADO_MAXIMO));
    if (uso.minimo && (c.largura < uso.largura || c.altura < uso.altura))
        return ConsertoImagem::Com(
            tamanho + ", needs at least " + Dimensoes(uso.largura, uso.altura),
            ConsertoImagem::PintarMaior(uso.largura, uso.altura));
    const std::int64_t maximo = uso.PixelsMaximos();
    const std::int64_t pixels = c.largura * c.altura;
    // A 640x480 use allows 1228800 pixels: 1280x960 just passes, 1281x960 does not. A use without
    // a size gives 0 and skips this.
    if (maximo > 0 && pixels > maximo)
        return ConsertoImagem::Com(
            tamanho + " (" + std::to_string(pixels) + " pixels), more than the " +
                std::to_string(maximo) + " that " + (uso.nome ? uso.nome : "a picture") +
                " may have (" + std::to_string(Custo::VEZES_A_AREA) + " times the " +
                Dimensoes(uso.largura, uso.altura) + " the game shows)",
            ConsertoImagem::RecortarAoMostrado(uso.largura, uso.altura));
    return "";
}

std::string OrcamentoImagem::ConfereIntervalo(const CabecalhoBmp& c) {
    // A gap of exactly 65536 bytes still passes.
    if (c.Intervalo() <= INTERVALO_MAXIMO) return "";
    return ConsertoImagem::Com("its pixel data is said to start at byte " +
                                   std::to_string(c.deslocamento) + ", more than " +
                                   std::to_string(INTERVALO_MAXIMO) + " bytes past its header",
                               ConsertoImagem::SalvarBmp3());
}

}  // namespace maraberto
