#ifndef MAR_ABERTO_CONSERTOIMAGEM_H
#define MAR_ABERTO_CONSERTOIMAGEM_H

#include <cstdint>
#include <string>

namespace maraberto {

// What a person does about a refused picture, with common tools, and the message that says it.
// The rules say what is wrong and pick the fix; the words of every fix are here. "<file>" in a
// fix stands for the picture's path until the message is made.
class ConsertoImagem {
public:
    // "the fault: its fix"
    static std::string Com(const std::string& falha, const std::string& conserto);
    // The message the player sees: the file's path, what is wrong with it and what to do.
    static std::string Mensagem(const std::string& caminho, const std::string& falha);

    // Saved again in a form the library's reader takes.
    static std::string SalvarBmp3();
    static std::string SalvarSemCompressao();
    static std::string Salvar24Bits();
    static std::string SalvarDeBaixoParaCima();
    static std::string PintarDeNovo();  // at its real size
    static std::string Substituir();    // a whole copy of the picture
    // Cut to its top-left corner, which is all the game shows of it.
    static std::string RecortarAoMostrado(std::int64_t largura, std::int64_t altura);
    static std::string RecortarAoLado(std::int64_t lado);
    static std::string PintarMaior(std::int64_t largura, std::int64_t altura);
    static std::string Reiniciar();     // with more memory free
    static std::string MenosMemoria();  // the same, or a smaller picture

    // The file system's: a missing file, one that cannot be read, a folder on its path that
    // cannot be searched, a symbolic link on its path that loops, something else in its place.
    static std::string PorOArquivo(const std::string& pasta);
    // A picture missing from the folder the installed launcher started the game in: the game's
    // install is short of it, and the package that holds it is named where one does.
    static std::string ReinstalarImagens(const std::string& pasta, const std::string& pacote);
    static std::string PermitirLeitura();
    static std::string PermitirBusca(const std::string& pasta);
    // The working folder itself cannot be searched; dono is its owner where that is another user.
    static std::string SairDaPasta(const std::string& pasta, const std::string& dono);
    static std::string TrocarOLink(const std::string& link, bool eOArquivo);
    static std::string PorABmp();
};

}  // namespace maraberto

#endif
