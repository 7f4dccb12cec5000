#ifndef MAR_ABERTO_VERIFICADORIMAGEM_H
#define MAR_ABERTO_VERIFICADORIMAGEM_H

#include <cstddef>
#include <string>

// Checks a picture file before the library's BMP reader sees it: that reader crashes on some
// malformed files and loads truncated ones as if whole. A picture passes only when it is a BMP
// form the library reads and every byte the reader will take lies inside the file.
class VerificadorImagem {
public:
    // The fault in a few words, or an empty string when the bytes are safe to load. A non-zero
    // minimum is the smallest width and height the picture must have (a sprite sheet's frames).
    static std::string Verificar(const unsigned char* dados, std::size_t tamanho,
                                 int larguraMinima = 0, int alturaMinima = 0);
    // The same for a file, with missing, unreadable and empty files said as such.
    static std::string VerificarArquivo(const char* caminho, int larguraMinima = 0,
                                        int alturaMinima = 0);
    // The message the player sees: the file's path and what is wrong with it.
    static std::string Mensagem(const char* caminho, const std::string& falha);
};

#endif
