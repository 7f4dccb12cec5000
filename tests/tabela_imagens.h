// The table of picture files the check is judged by: every form the library's BMP reader takes,
// and the files it refuses, each built field by field so that a case changes only what it is
// about. Shared by the unit tests and by the proof, under the sanitizers, that the reader itself
// fails on each file refused for its sake.
#ifndef MAR_ABERTO_TESTES_TABELA_IMAGENS_H
#define MAR_ABERTO_TESTES_TABELA_IMAGENS_H

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "CatalogoImagens.h"
#include "cor.h"

using namespace maraberto;

namespace tabela {

using Bytes = std::vector<unsigned char>;
using apoio::Cor;
using apoio::PRETO;
using apoio::ROSA;
constexpr Cor AZUL{0, 0, 255};

inline void Poe16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Poe32(Bytes& b, std::uint32_t v) {
    Poe16(b, v & 0xFFFF);
    Poe16(b, v >> 16);
}
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A BMP written field by field, so that each case changes only what it is about.
struct Bmp {
    Bmp(std::int32_t l, std::int32_t h, int b) : largura(l), altura(h), bits(b) {}
    std::int32_t largura, altura;
    int bits;
    std::uint32_t compressao = 0;
    std::uint32_t info = 40;  // 12 is the OS/2 form; others are padded with zeros
    Bytes paleta, pixels;
    Bytes mascaras;
    std::int64_t deslocamento = -1;  // where the header says the pixels start; -1: right there

    Bytes Escreve() const {
        Bytes corpo;
        Poe32(corpo, info);
        if (info == 12) {
            Poe16(corpo, largura);
            Poe16(corpo, altura);
            Poe16(corpo, 1);
            Poe16(corpo, bits);
        } else {
            for (std::uint32_t v : {std::uint32_t(largura), std::uint32_t(altura)}) Poe32(corpo, v);
            Poe16(corpo, 1);
            Poe16(corpo, bits);
            Poe32(corpo, compressao);
            for (int i = 0; i < 5; ++i) Poe32(corpo, 0);
            corpo.resize(info, 0);
        }
        corpo = corpo + mascaras + paleta;
        Bytes arquivo{'B', 'M'};
        Poe32(arquivo, 14 + corpo.size() + pixels.size());
        Poe32(arquivo, 0);
        Poe32(arquivo, deslocamento >= 0 ? std::uint32_t(deslocamento) : 14 + corpo.size());
        return arquivo + corpo + pixels;
    }
};

inline Bytes Paleta(std::initializer_list<Cor> cores, bool os2 = false) {
    Bytes b;
    for (const Cor& c : cores) {
        b.insert(b.end(), {(unsigned char)c.b, (unsigned char)c.g, (unsigned char)c.r});
        if (!os2) b.push_back(0);
    }
    return b;
}
inline const Bytes TRES_CORES = Paleta({PRETO, ROSA, AZUL});

inline Bmp Simples(int largura, int altura, int bits, Bytes pixels, Bytes paleta = {}) {
    Bmp b{largura, altura, bits};
    b.pixels = pixels;
    b.paleta = paleta;
    return b;
}
inline Bmp Rle(int compressao, int largura, int altura, Bytes fluxo, Bytes paleta = TRES_CORES) {
    Bmp b = Simples(largura, altura, compressao == 1 ? 8 : 4, fluxo, paleta);
    b.compressao = compressao;
    return b;
}
inline Bmp Rle8(int largura, int altura, Bytes fluxo) {
    return Rle(1, largura, altura, fluxo);
}
inline Bmp Rle4(int largura, int altura, Bytes fluxo) {
    return Rle(2, largura, altura, fluxo);
}
inline Bmp Campos(int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b, Bytes pixels) {
    Bmp bmp = Simples(pixels.size() / (bits / 8), 1, bits, pixels);
    bmp.compressao = 3;
    for (std::uint32_t m : {r, g, b}) Poe32(bmp.mascaras, m);
    return bmp;
}
inline Bmp Os2(int largura, int altura, int bits, Bytes pixels, Bytes paleta = {}) {
    Bmp b = Simples(largura, altura, bits, pixels, paleta);
    b.info = 12;
    return b;
}
// A 24-bit picture one pixel wide: blue at the top, pink at the bottom.
inline Bmp Coluna() {
    return Simples(1, 2, 24, {255, 0, 255, 0, 255, 0, 0, 0});
}

template <typename F>
inline Bytes Com(Bmp b, F muda) {
    muda(b);
    return b.Escreve();
}
inline Bytes Cortado(Bytes b, std::size_t tamanho) {
    b.resize(tamanho);
    return b;
}

struct Pixel {
    int x, y;
    Cor cor;
};

struct Caso {
    std::string nome;
    Bytes arquivo;
    std::string palavra;  // empty: the picture is good
    UsoImagem uso;
    int largura = 0, altura = 0;
    std::vector<Pixel> pixels;  // of a refused file: what it means, which the reader misses
    bool regra = false;         // refused by the game's own rule, not for the reader's sake
};

// A sheet must hold its frames (703 x 359); a background may cost four times the window's pixels.
inline constexpr UsoImagem FOLHA = Catalogo::FOLHA;
inline constexpr UsoImagem FUNDO = Catalogo::FUNDO;

// Test names and failures show the case by its name, not its bytes.
inline void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

inline Caso Bom(std::string nome, const Bmp& b, std::vector<Pixel> pixels, UsoImagem uso = {}) {
    return {nome, b.Escreve(), "", uso, b.largura, b.altura, pixels};
}
inline Caso Mau(std::string nome, Bytes arquivo, std::string palavra, UsoImagem uso = {}) {
    return {nome, arquivo, palavra, uso, 0, 0, {}};
}
inline Caso Mau(std::string nome, const Bmp& b, std::string palavra, UsoImagem uso = {}) {
    return Mau(nome, b.Escreve(), palavra, uso);
}
inline Caso Mau(std::string nome, Bytes arquivo, std::string palavra, std::vector<Pixel> sentido) {
    Caso c = Mau(nome, arquivo, palavra);
    c.pixels = sentido;
    return c;
}
// Refused by a rule of the game's (the budget, a sheet's least size, no picture at all, a header
// at odds with itself), though the reader might take it.
template <typename A>
inline Caso Regra(std::string nome, const A& arquivo, std::string palavra, UsoImagem uso = {}) {
    Caso c = Mau(nome, arquivo, palavra, uso);
    c.regra = true;
    return c;
}

inline std::vector<Caso> Tabela() {
    const Bmp bf565 = Campos(16, 0xF800, 0x07E0, 0x001F, {0x1F, 0xF8, 0x1F, 0x00});
    const Bytes coluna = Coluna().Escreve();
    return {
        // Every form the reader takes; rows are stored bottom-up and padded to four bytes.
        Bom("UmBit", Simples(3, 2, 1, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, Paleta({PRETO, ROSA})),
            {{0, 1, ROSA}, {1, 1, PRETO}, {1, 0, ROSA}}),
        Bom("QuatroBits", Simples(3, 2, 4, {0x12, 0x00, 0, 0, 0x22, 0x10, 0, 0}, TRES_CORES),
            {{0, 1, ROSA}, {1, 1, AZUL}, {2, 0, ROSA}}),
        Bom("OitoBits", Simples(3, 2, 8, {2, 1, 0, 0, 1, 1, 2, 0}, TRES_CORES),
            {{0, 1, AZUL}, {2, 1, PRETO}, {2, 0, AZUL}}),
        Bom("DezesseisBits", Simples(3, 1, 16, {0x1F, 0x7C, 0x1F, 0x00, 0, 0, 0, 0}),
            {{0, 0, ROSA}, {1, 0, AZUL}}),
        Bom("VinteEQuatroBits",
            Simples(2, 2, 24, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            {{0, 1, AZUL}, {1, 1, ROSA}, {1, 0, PRETO}}),
        Bom("TrintaEDoisBits", Simples(2, 1, 32, {255, 0, 255, 0, 255, 0, 0, 0}),
            {{0, 0, ROSA}, {1, 0, AZUL}}),
        Bom("Campos565", bf565, {{0, 0, ROSA}, {1, 0, AZUL}}),
        Bom("Campos555", Campos(16, 0x7C00, 0x03E0, 0x001F, {0x1F, 0x7C, 0x1F, 0x00}),
            {{0, 0, ROSA}, {1, 0, AZUL}}),
        Bom("Campos888", Campos(32, 0xFF0000, 0x00FF00, 0x0000FF, {255, 0, 255, 0, 255, 0, 0, 0}),
            {{0, 0, ROSA}, {1, 0, AZUL}}),
        // Bottom row: a run; middle row: an odd absolute run (padded) and a run of one; top row:
        // a delta over two pixels, left black, and a run.
        Bom("Rle8", Rle8(4, 3, {4, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 0, 0, 0, 0, 2, 2, 0, 2, 2, 0, 1}),
            {{0, 2, ROSA}, {0, 1, AZUL}, {1, 1, ROSA}, {3, 1, PRETO}, {0, 0, PRETO}, {3, 0, AZUL}}),
        Bom("Rle8SaltoDeLinha", Rle8(2, 3, {2, 1, 0, 2, 0, 1, 0, 0, 1, 2, 0, 1}),
            {{1, 2, ROSA}, {0, 1, PRETO}, {0, 0, AZUL}}),
        // The reader stops after the top row's end of line; no end-of-bitmap mark is needed.
        Bom("Rle8SemMarcaFinal", Rle8(2, 1, {2, 2, 0, 0}), {{1, 0, AZUL}}),
        Bom("Rle4", Rle4(5, 2, {5, 0x12, 0, 0, 0, 3, 0x20, 0x10, 0, 1}),
            {{0, 1, ROSA}, {1, 1, AZUL}, {4, 1, ROSA}, {0, 0, AZUL}, {2, 0, ROSA}, {3, 0, PRETO}}),
        Bom("Os2OitoBits", Os2(2, 1, 8, {1, 2, 0, 0}, Paleta({PRETO, ROSA, AZUL}, true)),
            {{0, 0, ROSA}, {1, 0, AZUL}}),
        Bom("Os2VinteEQuatroBits", Os2(1, 1, 24, {255, 0, 255, 0}), {{0, 0, ROSA}}),
        // The reader skips to the offset the header gives, or starts right after the header
        // when the offset points inside it.
        Bom("PixelsDepoisDeUmIntervalo",
            [] {
                Bmp b = Coluna();
                b.paleta = Bytes(6, 0x55);
                return b;
            }(),
            {{0, 0, AZUL}, {0, 1, ROSA}}),
        Bom("DeslocamentoDentroDoCabecalho",
            [] {
                Bmp b = Coluna();
                b.deslocamento = 0;
                return b;
            }(),
            {{0, 0, AZUL}}),
        Bom("TamanhoMinimoExato", Rle8(703, 359, {0, 1}), {{702, 358, PRETO}}, FOLHA),
        Bom("MaiorLadoPermitido", Rle8(16384, 1, {0, 1}), {{16383, 0, PRETO}}),
        Bom("FundoNoLimiteDoOrcamento", Rle8(1600, 1200, {0, 1}), {{1599, 0, PRETO}}, FUNDO),
        // The reader ends the picture there and never reads what follows.
        Bom("Rle8LinhasAlemDaAltura", Rle8(2, 1, {2, 1, 0, 0, 2, 1, 0, 1}), {{1, 0, ROSA}}),
        // A delta may leave the picture when no pixel follows it.
        Bom("Rle8SaltoAcimaDoTopoNoFim", Rle8(2, 2, {2, 1, 0, 2, 0, 5, 0, 1}),
            {{0, 1, ROSA}, {0, 0, PRETO}}),
        Bom("Rle8SaltoAteUmAlemDaLinha", Rle8(2, 2, {2, 1, 0, 2, 1, 0, 0, 0, 2, 2, 0, 1}),
            {{1, 1, ROSA}, {1, 0, AZUL}}),

        Mau("Vazio", Bytes{}, "empty"),
        Mau("SoOCabecalhoDeArquivo", Cortado(coluna, 10), "too short"),
        Mau("SemMarcaBM", Bytes{'P', 'K'} + Bytes(coluna.begin() + 2, coluna.end()), "not a BMP"),
        Mau("CabecalhoV5", Com(Coluna(), [](Bmp& b) { b.info = 124; }), "BMP3"),
        Mau("CabecalhoV4", Com(Coluna(), [](Bmp& b) { b.info = 108; }), "version 4"),
        Mau("CabecalhoDesconhecido", Com(Coluna(), [](Bmp& b) { b.info = 20; }), "40-byte Windows"),
        Mau("CabecalhoCortado", Cortado(coluna, 30), "info header"),
        Mau("DoisBits", Simples(4, 1, 2, {0x55, 0, 0, 0}, TRES_CORES).Escreve(), "bits per pixel",
            {{0, 0, ROSA}}),
        Regra("ZeroBits", Simples(4, 1, 0, {0, 0, 0, 0}, TRES_CORES), "bits per pixel"),
        Mau("CompressaoJpeg", Com(Coluna(), [](Bmp& b) { b.compressao = 4; }), "compression 4"),
        Regra("Rle8ComQuatroBits", Com(Rle8(2, 1, {0, 1}), [](Bmp& b) { b.bits = 4; }), "RLE8"),
        Regra("Rle4ComOitoBits", Com(Rle4(2, 1, {0, 1}), [](Bmp& b) { b.bits = 8; }), "RLE4"),
        Regra("CamposComVinteEQuatroBits", Com(bf565, [](Bmp& b) { b.bits = 24; }), "bit-field"),
        Mau("CamposMascarasEstranhas", Campos(16, 0xF000, 0x0F00, 0x00F0, {0, 0, 0, 0}),
            "colour masks"),
        Mau("Campos888ComDezesseisBits", Campos(16, 0xFF0000, 0xFF00, 0xFF, {0, 0, 0, 0}),
            "colour masks"),
        Mau("CamposDeslocamentoErrado",
            Com(bf565,
                [](Bmp& b) {
                    b.deslocamento = 70;
                    b.pixels = Bytes(4, 0) + b.pixels;
                }),
            "byte 66", {{0, 0, ROSA}, {1, 0, AZUL}}),
        Mau("CamposSemMascaras", Cortado(bf565.Escreve(), 60), "masks"),
        Regra("LarguraZero", Simples(0, 2, 24, {}), "width is zero"),
        Regra("AlturaZero", Simples(2, 0, 24, {}), "height is zero"),
        Mau("LarguraNegativa", Com(Coluna(), [](Bmp& b) { b.largura = -1; }), "negative"),
        Mau("DeCimaParaBaixo", Com(Coluna(), [](Bmp& b) { b.altura = -2; }), "top-down"),
        Mau("DeCimaParaBaixoUmaLinha", Com(Coluna(), [](Bmp& b) { b.altura = -1; }), "top-down"),
        // 65536 x 65536 overflows the reader's byte count and crashes it.
        Mau("Gigante", Rle8(65536, 65536, {0, 1}), "larger than 16384"),
        Regra("LadoDemais", Rle8(16385, 1, {0, 1}), "larger than 16384"),
        Regra("Os2AlturaDemais", Os2(1, 65535, 24, {}), "larger than 16384"),
        Regra("MenorQueOMinimo", Rle8(700, 359, {0, 1}), "700x359, needs at least 703x359", FOLHA),
        Regra("FolhaBaixaDemais", Rle8(703, 120, {0, 1}), "703x120, needs at least 703x359", FOLHA),
        // What a picture may cost is four times the pixels the game shows of it.
        Regra("FundoAlemDoOrcamento", Rle8(1601, 1200, {0, 1}), "more than the 1920000", FUNDO),
        Regra("FolhaAlemDoOrcamento", Rle8(1407, 718, {0, 1}), "-crop 703x359+0+0", FOLHA),
        Regra("LadoDemaisComUso", Rle8(16385, 1, {0, 1}), "-crop 800x600+0+0", FUNDO),
        Mau("Cabecalho56", Com(Coluna(), [](Bmp& b) { b.info = 56; }), "BMP3"),
        Regra("PixelsMuitoDepoisDoCabecalho", Com(Coluna(), [](Bmp& b) { b.deslocamento = 70000; }),
              "more than 65536 bytes past its header"),
        Mau("PaletaAlemDoFim",
            Com(Simples(1, 1, 8, {0, 0, 0, 0}, TRES_CORES), [](Bmp& b) { b.deslocamento = 200; }),
            "palette runs past"),
        Mau("PixelsAlemDoFim", Com(Coluna(), [](Bmp& b) { b.deslocamento = 200; }),
            "past the file's end"),
        // The reader loads a truncated picture as if whole, the missing pixels white.
        Mau("PixelsCortados", Cortado(coluna, coluna.size() - 1), "cut short"),
        Mau("UmBitSemPreenchimento", Simples(1, 2, 1, {0x80, 0x80}, Paleta({PRETO, ROSA})),
            "cut short"),
        // Colours the palette lacks come from whatever memory the reader finds.
        Mau("CorForaDaPaleta", Simples(1, 1, 8, {5, 0, 0, 0}, TRES_CORES), "colour 5"),
        Mau("UmBitComUmaCor", Simples(1, 1, 1, {0x80, 0, 0, 0}, Paleta({PRETO})), "colour 1"),
        Mau("OitoBitsSemPaleta", Simples(1, 1, 8, {0, 0, 0, 0}), "no palette"),
        // RLE streams: the reader writes past its bitmap or reads the end of the file as
        // runs of 255 pixels.
        Mau("Rle8CortadoNoMeio", Rle8(2, 2, {2}), "past the file's end"),
        Mau("Rle8AbsolutoCortado", Rle8(2, 2, {0, 5, 1, 1}), "past the file's end"),
        Mau("Rle8SaltoCortado", Rle8(2, 2, {0, 2, 1}), "past the file's end"),
        Mau("Rle8SemMarcaFinal", Rle8(2, 2, {2, 1, 0, 0}), "end-of-bitmap"),
        Mau("Rle8RepeticaoLonga", Rle8(2, 2, {3, 1, 0, 1}), "end of the line"),
        Mau("Rle8RepeticaoDe255", Rle8(2, 2, {255, 1, 0, 1}), "end of the line"),
        Mau("Rle8AbsolutoLongo", Rle8(2, 2, {0, 3, 1, 1, 1, 0, 0, 1}), "end of the line"),
        // Past width + 1 the reader ends the line by itself and takes the rest a row too high.
        Mau("Rle8SaltoAlemDaLinha", Rle8(2, 2, {0, 2, 4, 0, 0, 0, 2, 1, 0, 1}).Escreve(),
            "end of the line", {{0, 0, ROSA}}),
        Mau("Rle8SaltoAcimaDoTopo", Rle8(2, 2, {0, 2, 0, 5, 2, 1, 0, 1}), "top"),
        // ImageMagick's RLE8 codes each row's padding as a pixel: the reader writes it over the
        // first pixel of the row below, and past the picture on the bottom row.
        Mau("Rle8ComOPreenchimentoDaLinha", Rle8(3, 2, {3, 1, 1, 0, 0, 0, 3, 2, 1, 0, 0, 1}),
            "without compression"),
        Mau("Rle8CorForaDaPaleta", Rle8(2, 1, {2, 7, 0, 1}), "colour 7"),
        Mau("Rle8SemPaleta", Rle(1, 2, 1, {0, 1}, {}), "no palette"),
        Mau("Rle4RepeticaoLonga", Rle4(5, 1, {6, 0x11, 0, 1}), "end of the line"),
        Mau("Rle4AbsolutoCortado", Rle4(5, 1, {0, 5, 0x11}), "past the file's end"),
        Mau("Rle4SemMarcaFinal", Rle4(5, 2, {5, 0x11, 0, 0}), "end-of-bitmap"),
        Mau("Rle4CorForaDaPaleta", Rle4(2, 1, {2, 0x19, 0, 1}), "colour 9"),
    };
}

}  // namespace tabela

#endif
