/*
 * Serves a byte array to Allegro through a table of callbacks, each handed this object back as its
 * user pointer. Reads, push-backs and seeks share one position that never passes the size, and a
 * read or seek that asks for more raises a counter instead of touching memory outside. The bytes
 * are borrowed, not copied, so they must outlive the loading.
 */
#include "imagens/PacoteMemoria.h"

#include <allegro.h>

#include <cstring>

namespace maraberto {

namespace {
PacoteMemoria& De(void* u) {
    return *static_cast<PacoteMemoria*>(u);
}
}  // namespace

PacoteMemoria::PacoteMemoria(const unsigned char* d, std::size_t t) : dados(d), tamanho(t) {
    // Static because the PACKFILE keeps a pointer to this table until it is closed.
    static const PACKFILE_VTABLE MEMORIA = {Fecha,   LeByte, Devolve, LeBloco, Poe,
                                            Escreve, Busca,  NoFim,   Erro};
    arquivo = pack_fopen_vtable(&MEMORIA, this);
}

PacoteMemoria::~PacoteMemoria() {
    if (arquivo) pack_fclose(arquivo);
}

int PacoteMemoria::Fecha(void*) {
    return 0;
}

int PacoteMemoria::LeByte(void* u) {
    PacoteMemoria& m = De(u);
    if (m.pos >= m.tamanho) {
        ++m.alemDoFim;
        return EOF;
    }
    return m.dados[m.pos++];
}

int PacoteMemoria::Devolve(int c, void* u) {
    PacoteMemoria& m = De(u);
    // The character itself is not stored: stepping back makes the next read give the byte there
    // again.
    if (m.pos > 0) --m.pos;
    return c;
}

long PacoteMemoria::LeBloco(void* p, long n, void* u) {
    PacoteMemoria& m = De(u);
    std::size_t lidos = n < 0 ? 0 : static_cast<std::size_t>(n);
    // With 90 of 100 bytes read, a request for 20 copies the last 10 and counts once.
    if (lidos > m.tamanho - m.pos) {
        lidos = m.tamanho - m.pos;
        ++m.alemDoFim;
    }
    std::memcpy(p, m.dados + m.pos, lidos);
    m.pos += lidos;
    return static_cast<long>(lidos);
}

int PacoteMemoria::Poe(int, void*) {
    return EOF;
}

long PacoteMemoria::Escreve(const void*, long, void*) {
    return 0;
}

int PacoteMemoria::Busca(void* u, int deslocamento) {
    PacoteMemoria& m = De(u);
    if (deslocamento < 0 || static_cast<std::size_t>(deslocamento) > m.tamanho - m.pos) {
        ++m.alemDoFim;
        m.pos = m.tamanho;
        return -1;
    }
    m.pos += static_cast<std::size_t>(deslocamento);
    return 0;
}

int PacoteMemoria::NoFim(void* u) {
    return De(u).pos >= De(u).tamanho;
}

int PacoteMemoria::Erro(void*) {
    return 0;
}

}  // namespace maraberto
