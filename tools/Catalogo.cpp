// Writes the game's catalogue of pictures (src/CatalogoImagens.h) as JSON into the file given,
// for the scripts that make and break pictures for the tests: the folder, and for each file in
// the game's order its name, what it is for, the part the game shows, and its budget.
#include <cstdio>

#include "CatalogoImagens.h"

using namespace maraberto;

namespace {

void Escreve(std::FILE* f, const FichaImagem& ficha, bool ultima) {
    const UsoImagem& u = ficha.uso;
    std::fprintf(f,
                 "    {\"chave\": \"%s\", \"arquivo\": \"%s\", \"uso\": \"%s\", \"largura\": %d, "
                 "\"altura\": %d, \"minimo\": %s, \"pixels_maximos\": %lld}%s\n",
                 ficha.chave, ficha.arquivo, u.nome, u.largura, u.altura,
                 u.minimo ? "true" : "false", static_cast<long long>(u.PixelsMaximos()),
                 ultima ? "" : ",");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: catalogo-imagens FILE.json\n", stderr);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::fprintf(stderr, "catalogo-imagens: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(f, "{\n  \"pasta\": \"%s\",\n  \"vezes_a_area\": %d,\n  \"cursor\": \"%s\",\n",
                 Catalogo::PASTA, Custo::VEZES_A_AREA, Catalogo::FICHAS[Catalogo::CURSOR].chave);
    std::fprintf(f, "  \"imagens\": [\n");
    for (int i = 0; i < Catalogo::ARQUIVOS; ++i)
        Escreve(f, Catalogo::FICHAS[i], i + 1 == Catalogo::ARQUIVOS);
    std::fprintf(f, "  ]\n}\n");
    return std::fclose(f) == 0 ? 0 : 1;
}
