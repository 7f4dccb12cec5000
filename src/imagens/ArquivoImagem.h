#ifndef MAR_ABERTO_ARQUIVOIMAGEM_H
#define MAR_ABERTO_ARQUIVOIMAGEM_H

#include <cstddef>
#include <string>
#include <vector>

#include "imagens/Imagem.h"
#include "imagens/OrcamentoImagem.h"

namespace maraberto {

// A picture file read once: no more of it than the picture needs, checked, and then decoded by
// the library's own BMP reader from those same bytes in memory. A file replaced after the check
// is never opened again, so it cannot reach the reader unchecked.
class ArquivoImagem {
public:
    // An RLE stream has no length of its own: it is read in growing pieces, of at least this.
    static constexpr std::size_t PEDACO_MINIMO = 64 * 1024;

    ArquivoImagem() {}
    explicit ArquivoImagem(std::size_t pedaco) : pedacoMinimo(pedaco) {}

    // Reads and checks the file: the fault and its fix, or empty when the bytes are sound.
    std::string Ler(const char* caminho, const UsoImagem& uso = {});
    // The same from a file already open at its start, which is left open.
    std::string LerDe(int fd, const UsoImagem& uso = {});
    // The library's reader over the bytes read, at the current colour depth, which then lets
    // them go; empty when the reader fails (short of memory) or asks for more than the bytes.
    Imagem Decodificar();
    static Imagem Decodificar(const unsigned char* dados, std::size_t tamanho);

    const std::vector<unsigned char>& getdados() const { return dados; }
    void Liberar();

private:
    std::string LerAberto(int fd, const UsoImagem& uso);
    bool Acrescentar(int fd, std::size_t ate);
    static Imagem DecodificarEmPaleta(const unsigned char* dados, std::size_t tamanho);

    std::size_t pedacoMinimo = PEDACO_MINIMO;
    std::vector<unsigned char> dados;
};

}  // namespace maraberto

#endif
