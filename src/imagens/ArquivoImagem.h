#ifndef MAR_ABERTO_ARQUIVOIMAGEM_H
#define MAR_ABERTO_ARQUIVOIMAGEM_H

#include <cstddef>
#include <string>
#include <vector>

#include "imagens/VerificadorImagem.h"

struct BITMAP;

namespace maraberto {

// A picture file read once: no more of it than the picture needs, checked, and then decoded by
// the library's own BMP reader from those same bytes in memory. A file replaced after the check
// is never opened again, so it cannot reach the reader unchecked.
class ArquivoImagem {
public:
    // Reads and checks the file: the fault and its fix, or empty when the bytes are sound.
    std::string Ler(const char* caminho, const UsoImagem& uso = {});
    // The library's reader over the bytes read, at the current colour depth, which then lets
    // them go; null when the reader fails (short of memory) or asks for more than the bytes.
    BITMAP* Decodificar();
    static BITMAP* Decodificar(const unsigned char* dados, std::size_t tamanho);

    const std::vector<unsigned char>& getdados() const { return dados; }
    void Liberar();

private:
    std::string LerDe(int fd, const UsoImagem& uso);
    bool Acrescentar(int fd, std::size_t ate);
    static BITMAP* DecodificarEmPaleta(const unsigned char* dados, std::size_t tamanho);

    std::vector<unsigned char> dados;
};

}  // namespace maraberto

#endif
