/*
 * Builds the text shown for a refused picture. Com joins a fault to a fix with a colon, and
 * Mensagem wraps the pair in a sentence and puts the real path wherever the marker stands. The
 * fixes therefore carry no final full stop, and those that convert or crop the picture write the
 * marker because they are not given its path.
 */
#include "imagens/ConsertoImagem.h"

namespace maraberto {

namespace {
const std::string MARCA = "<file>";
const std::string IMAGEMAGICK = ", for example with ImageMagick: ";

std::string Dimensoes(std::int64_t largura, std::int64_t altura) {
    return std::to_string(largura) + "x" + std::to_string(altura);
}

// The game shows the top-left corner and cuts the rest, and a sheet's frames lie in that corner:
// cropping keeps every pixel that is seen.
std::string Recortar(const std::string& area, const char* qual) {
    // An area of 640x480 gives "-crop 640x480+0+0 +repage": the zero offsets pin the top-left
    // corner, and +repage drops the canvas size and offset that a crop would otherwise keep.
    return std::string("crop it to ") + qual + area + IMAGEMAGICK + "convert <file> -crop " + area +
           "+0+0 +repage BMP3:<file>";
}
}  // namespace

std::string ConsertoImagem::Com(const std::string& falha, const std::string& conserto) {
    return falha + ": " + conserto;
}

std::string ConsertoImagem::Mensagem(const std::string& caminho, const std::string& falha) {
    std::string texto =
        "Mar Aberto cannot start: the picture " + caminho + " is not usable: " + falha + ".";
    // The search goes on after the inserted path, so a path that itself contains the marker is not
    // expanded again and the loop ends.
    for (std::size_t i = texto.find(MARCA); i != std::string::npos;
         i = texto.find(MARCA, i + caminho.size()))
        texto.replace(i, MARCA.size(), caminho);
    return texto;
}

std::string ConsertoImagem::SalvarBmp3() {
    return "save it as a plain Windows BMP (BMP3)" + IMAGEMAGICK + "convert <file> BMP3:<file>";
}

std::string ConsertoImagem::SalvarSemCompressao() {
    return "save it without compression" + IMAGEMAGICK +
           "convert <file> -compress none BMP3:<file>";
}

std::string ConsertoImagem::Salvar24Bits() {
    return "save it at 24 bits" + IMAGEMAGICK + "convert <file> -type truecolor BMP3:<file>";
}

std::string ConsertoImagem::SalvarDeBaixoParaCima() {
    return "save it bottom-up, as a plain Windows BMP (BMP3) is" + IMAGEMAGICK +
           "convert <file> BMP3:<file>";
}

std::string ConsertoImagem::PintarDeNovo() {
    return "paint or save the picture again at its real size" + IMAGEMAGICK +
           "convert <file> BMP3:<file>";
}

std::string ConsertoImagem::Substituir() {
    return "put a whole copy of the picture in its place (building the game paints its own "
           "pictures again)";
}

// Sides of 640 and 480 read "crop it to the part the game shows, 640x480", which is why the
// lead-in ends in a comma and a space.
std::string ConsertoImagem::RecortarAoMostrado(std::int64_t largura, std::int64_t altura) {
    return Recortar(Dimensoes(largura, altura), "the part the game shows, ");
}

std::string ConsertoImagem::RecortarAoLado(std::int64_t lado) {
    return Recortar(Dimensoes(lado, lado), "at most ");
}

std::string ConsertoImagem::PintarMaior(std::int64_t largura, std::int64_t altura) {
    return "paint it again at " + Dimensoes(largura, altura) +
           " or more, with every frame at its place";
}

std::string ConsertoImagem::Reiniciar() {
    return "close other programs and start the game again";
}

// Extends the text of Reiniciar, so a change there shows up here too.
std::string ConsertoImagem::MenosMemoria() {
    return Reiniciar() + ", or use a smaller picture";
}

std::string ConsertoImagem::PorOArquivo(const std::string& pasta) {
    return "put the picture there, or start the game from the folder that holds " + pasta;
}

// With an empty pacote there is no package to name, and the advice falls back to the way the game
// was installed.
std::string ConsertoImagem::ReinstalarImagens(const std::string& pasta, const std::string& pacote) {
    const std::string como =
        pacote.empty() ? "install the game again the way it was installed"
                       : "install the package " + pacote +
                             " again, for example with: apt install --reinstall " + pacote;
    return "it is one of the game's installed pictures, which belong in " + pasta + ": " + como;
}

// The owner decides who is told to run chmod: empty adds nothing, root gives "(as root)", and
// another name offers that owner or root.
std::string ConsertoImagem::SairDaPasta(const std::string& pasta, const std::string& dono) {
    const std::string quem = dono.empty()     ? ""
                             : dono == "root" ? " (as root)"
                                              : " (as its owner, " + dono + ", or as root)";
    return "start the game from a folder your user may enter (the installed mar-aberto does so "
           "itself), or let your user enter this one" +
           quem + ", for example with: chmod a+x " + pasta;
}

std::string ConsertoImagem::PermitirLeitura() {
    return "let your user read it, for example with: chmod a+r <file>";
}

std::string ConsertoImagem::PermitirBusca(const std::string& pasta) {
    return "let your user enter it, for example with: chmod a+x " + pasta;
}

// eOArquivo picks "picture" over "folder", and the one word fills both places in the sentence so
// that they agree.
std::string ConsertoImagem::TrocarOLink(const std::string& link, bool eOArquivo) {
    const char* real = eOArquivo ? "picture" : "folder";
    return std::string("put the real ") + real + " in the link's place, for example with: rm " +
           link + ", then copy the " + real + " there";
}

std::string ConsertoImagem::PorABmp() {
    return "put the BMP picture in its place";
}

}  // namespace maraberto
