#include "VerificadorImagem.h"

// Placeholder until the real check lands.
std::string VerificadorImagem::Verificar(const unsigned char*, std::size_t, int, int) { return ""; }
std::string VerificadorImagem::VerificarArquivo(const char*, int, int) { return ""; }
std::string VerificadorImagem::Mensagem(const char* caminho, const std::string& falha) {
    return std::string("Mar Aberto cannot use the picture ") + caminho + ": " + falha;
}
