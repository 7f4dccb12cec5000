#ifndef MAR_ABERTO_VERIFICADORIMAGEM_H
#define MAR_ABERTO_VERIFICADORIMAGEM_H

#include <cstddef>

#include "imagens/Exame.h"
#include "imagens/OrcamentoImagem.h"

namespace maraberto {

// Checks a picture's bytes before the library's BMP reader sees them: that reader crashes on some
// malformed files and loads truncated ones as if whole. A picture passes only when it is a BMP
// form the library reads (CabecalhoBmp, LeitorBmp), within its budget (OrcamentoImagem), and
// every byte the reader will take lies inside the bytes given. Each fault is said with how to
// fix it (ConsertoImagem).
class VerificadorImagem {
public:
    // Everything the check knows of these bytes, in one pass: the fault, whether more of the
    // file could settle it, and how far the reader would read. arquivoContinua says the bytes
    // are only the start of a longer file: an RLE stream that has not ended within them is then
    // one longer than any picture of its size needs.
    static Exame Examinar(const unsigned char* dados, std::size_t tamanho,
                          const UsoImagem& uso = {}, bool arquivoContinua = false);
};

}  // namespace maraberto

#endif
