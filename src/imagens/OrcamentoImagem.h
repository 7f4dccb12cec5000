#ifndef MAR_ABERTO_ORCAMENTOIMAGEM_H
#define MAR_ABERTO_ORCAMENTOIMAGEM_H

#include <cstdint>
#include <string>

namespace maraberto {

struct CabecalhoBmp;

// What a picture may cost: this many times the pixels of the part of it the game shows.
namespace Custo {
constexpr int VEZES_A_AREA = 4;
}

// What a picture is for: the part of it the game shows, which sets what the picture may cost
// (Custo::VEZES_A_AREA times that many pixels), and whether it must be at least that large (a
// sprite sheet must hold every frame). An empty use sets no budget and no minimum.
struct UsoImagem {
    const char* nome = nullptr;  // "a menu background", for the messages
    int largura = 0, altura = 0;
    bool minimo = false;
    constexpr std::int64_t PixelsMaximos() const {  // 0: no budget
        return std::int64_t(largura) * altura * Custo::VEZES_A_AREA;
    }
};

// The game's own limits on a picture, whatever the library's reader would take: its size against
// its use, and how far past its header the pixels may start (so much of the file is read).
class OrcamentoImagem {
public:
    // Far beyond any picture of the game, yet small enough that the reader's bitmap and its
    // 32-bit copy stay well inside an int's count of bytes.
    static constexpr std::int64_t LADO_MAXIMO = 16384;
    // Room for a palette and whatever a program writes before the pixels; farther is not read.
    static constexpr std::int64_t INTERVALO_MAXIMO = 65536;

    // The fault and its fix, or empty: no side over LADO_MAXIMO, a sheet at least its use's
    // size, and no more pixels than its use's budget.
    static std::string ConfereTamanho(const CabecalhoBmp& c, const UsoImagem& uso);
    static std::string ConfereIntervalo(const CabecalhoBmp& c);
};

}  // namespace maraberto

#endif
