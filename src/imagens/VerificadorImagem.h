#ifndef MAR_ABERTO_VERIFICADORIMAGEM_H
#define MAR_ABERTO_VERIFICADORIMAGEM_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace maraberto {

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
    std::int64_t PixelsMaximos() const;  // 0: no budget
};

// Checks a picture's bytes before the library's BMP reader sees them: that reader crashes on some
// malformed files and loads truncated ones as if whole. A picture passes only when it is a BMP
// form the library reads, within its budget, and every byte the reader will take lies inside the
// bytes given. Each fault is said with how to fix it.
class VerificadorImagem {
public:
    // The fault and its fix, or an empty string when the bytes are safe to load. arquivoContinua
    // says the bytes are only the start of a longer file: an RLE stream that has not ended
    // within them is then one longer than any picture of its size needs.
    static std::string Verificar(const unsigned char* dados, std::size_t tamanho,
                                 const UsoImagem& uso = {}, bool arquivoContinua = false);
    // The most bytes of the file the reader could take, judged from its first bytes (at least
    // the header and the palette): an uncompressed picture's exact end, an RLE picture's longest
    // sensible stream (exato false). When the header is already at fault, the bytes given.
    static std::uint64_t Alcance(const unsigned char* dados, std::size_t tamanho,
                                 const UsoImagem& uso = {}, bool* exato = nullptr);
    // Whether the check has all it needs in these bytes: false when it ran out of them.
    static bool Completo(const unsigned char* dados, std::size_t tamanho,
                         const UsoImagem& uso = {});
    // The message the player sees: the file's path, what is wrong with it and what to do.
    static std::string Mensagem(const char* caminho, const std::string& falha);
    // Bytes enough for every header and a full palette: where a read starts.
    static constexpr std::size_t CABECALHO_E_PALETA = 14 + 124 + 12 + 256 * 4;
};

}  // namespace maraberto

#endif
