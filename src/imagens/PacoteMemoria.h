#ifndef MAR_ABERTO_PACOTEMEMORIA_H
#define MAR_ABERTO_PACOTEMEMORIA_H

#include <cstddef>

struct PACKFILE;

namespace maraberto {

// Bytes in memory as a read-only PACKFILE for the library's readers. Every attempt to read past
// the bytes is counted, so that a load which asked for more than was checked can be thrown away.
class PacoteMemoria {
public:
    PacoteMemoria(const unsigned char* dados, std::size_t tamanho);
    ~PacoteMemoria();
    PacoteMemoria(const PacoteMemoria&) = delete;
    PacoteMemoria& operator=(const PacoteMemoria&) = delete;

    // Null when the library could not open it (short of memory).
    PACKFILE* getarquivo() const { return arquivo; }
    bool getalemdofim() const { return alemDoFim != 0; }

private:
    static int Fecha(void* u);
    static int LeByte(void* u);
    static int Devolve(int c, void* u);
    static long LeBloco(void* p, long n, void* u);
    static int Poe(int c, void* u);
    static long Escreve(const void* p, long n, void* u);
    static int Busca(void* u, int deslocamento);
    static int NoFim(void* u);
    static int Erro(void* u);

    const unsigned char* dados;
    std::size_t tamanho;
    std::size_t pos = 0;
    std::size_t alemDoFim = 0;
    PACKFILE* arquivo = nullptr;
};

}  // namespace maraberto

#endif
