// The picture check against the library's own BMP reader: every file the check passes is loaded
// for real and must come out whole; every file it refuses is one the reader would crash on, load
// wrong, or not load at all, or one over the picture's budget; each refusal says what to do.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

#include "ArquivoImagem.h"
#include "Figura.h"
#include "VerificadorImagem.h"
#include "apoio.h"

namespace {

using Bytes = std::vector<unsigned char>;
using apoio::Cor;
using apoio::PRETO;
using apoio::ROSA;
constexpr Cor AZUL{0, 0, 255};

void Poe16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Poe32(Bytes& b, std::uint32_t v) {
    Poe16(b, v & 0xFFFF);
    Poe16(b, v >> 16);
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A BMP written field by field, so that each case changes only what it is about.
struct Bmp {
    Bmp(std::int32_t largura, std::int32_t altura, int bits)
        : largura(largura), altura(altura), bits(bits) {}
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

Bytes Paleta(std::initializer_list<Cor> cores, bool os2 = false) {
    Bytes b;
    for (const Cor& c : cores) {
        b.insert(b.end(), {(unsigned char)c.b, (unsigned char)c.g, (unsigned char)c.r});
        if (!os2) b.push_back(0);
    }
    return b;
}
const Bytes TRES_CORES = Paleta({PRETO, ROSA, AZUL});

Bmp Simples(int largura, int altura, int bits, Bytes pixels, Bytes paleta = {}) {
    Bmp b{largura, altura, bits};
    b.pixels = pixels;
    b.paleta = paleta;
    return b;
}
Bmp Rle(int compressao, int largura, int altura, Bytes fluxo, Bytes paleta = TRES_CORES) {
    Bmp b = Simples(largura, altura, compressao == 1 ? 8 : 4, fluxo, paleta);
    b.compressao = compressao;
    return b;
}
Bmp Rle8(int largura, int altura, Bytes fluxo) {
    return Rle(1, largura, altura, fluxo);
}
Bmp Rle4(int largura, int altura, Bytes fluxo) {
    return Rle(2, largura, altura, fluxo);
}
Bmp Campos(int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b, Bytes pixels) {
    Bmp bmp = Simples(pixels.size() / (bits / 8), 1, bits, pixels);
    bmp.compressao = 3;
    for (std::uint32_t m : {r, g, b}) Poe32(bmp.mascaras, m);
    return bmp;
}
Bmp Os2(int largura, int altura, int bits, Bytes pixels, Bytes paleta = {}) {
    Bmp b = Simples(largura, altura, bits, pixels, paleta);
    b.info = 12;
    return b;
}
// A 24-bit picture one pixel wide: blue at the top, pink at the bottom.
Bmp Coluna() {
    return Simples(1, 2, 24, {255, 0, 255, 0, 255, 0, 0, 0});
}

template <typename F>
Bytes Com(Bmp b, F muda) {
    muda(b);
    return b.Escreve();
}
Bytes Cortado(Bytes b, std::size_t tamanho) {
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
    std::vector<Pixel> pixels;
};

// A sheet must hold its frames; a background may cost four times the window's pixels.
const UsoImagem FOLHA{"a sprite sheet", 703, 359, true};
const UsoImagem FUNDO{"a menu background", 800, 600, false};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

Caso Bom(std::string nome, const Bmp& b, std::vector<Pixel> pixels, UsoImagem uso = {}) {
    return {nome, b.Escreve(), "", uso, b.largura, b.altura, pixels};
}
Caso Mau(std::string nome, Bytes arquivo, std::string palavra, UsoImagem uso = {}) {
    return {nome, arquivo, palavra, uso, 0, 0, {}};
}
Caso Mau(std::string nome, const Bmp& b, std::string palavra, UsoImagem uso = {}) {
    return Mau(nome, b.Escreve(), palavra, uso);
}

std::vector<Caso> Tabela() {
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
        Mau("DoisBits", Simples(4, 1, 2, {0, 0, 0, 0}, TRES_CORES), "bits per pixel"),
        Mau("ZeroBits", Simples(4, 1, 0, {0, 0, 0, 0}, TRES_CORES), "bits per pixel"),
        Mau("CompressaoJpeg", Com(Coluna(), [](Bmp& b) { b.compressao = 4; }), "compression 4"),
        Mau("Rle8ComQuatroBits", Com(Rle8(2, 1, {0, 1}), [](Bmp& b) { b.bits = 4; }), "RLE8"),
        Mau("Rle4ComOitoBits", Com(Rle4(2, 1, {0, 1}), [](Bmp& b) { b.bits = 8; }), "RLE4"),
        Mau("CamposComVinteEQuatroBits", Com(bf565, [](Bmp& b) { b.bits = 24; }), "bit-field"),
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
            "byte 66"),
        Mau("CamposSemMascaras", Cortado(bf565.Escreve(), 60), "masks"),
        Mau("LarguraZero", Simples(0, 2, 24, {}), "width is zero"),
        Mau("AlturaZero", Simples(2, 0, 24, {}), "height is zero"),
        Mau("LarguraNegativa", Com(Coluna(), [](Bmp& b) { b.largura = -1; }), "negative"),
        Mau("DeCimaParaBaixo", Com(Coluna(), [](Bmp& b) { b.altura = -2; }), "top-down"),
        // 65536 x 65536 overflows the reader's byte count and crashes it.
        Mau("Gigante", Rle8(65536, 65536, {0, 1}), "larger than 16384"),
        Mau("LadoDemais", Rle8(16385, 1, {0, 1}), "larger than 16384"),
        Mau("Os2AlturaDemais", Os2(1, 65535, 24, {}), "larger than 16384"),
        Mau("MenorQueOMinimo", Rle8(700, 359, {0, 1}), "700x359, needs at least 703x359", FOLHA),
        // What a picture may cost is four times the pixels the game shows of it.
        Mau("FundoAlemDoOrcamento", Rle8(1601, 1200, {0, 1}), "more than the 1920000", FUNDO),
        Mau("FolhaAlemDoOrcamento", Rle8(1407, 718, {0, 1}), "-resize 703x359", FOLHA),
        Mau("LadoDemaisComUso", Rle8(16385, 1, {0, 1}), "-resize 800x600", FUNDO),
        Mau("Cabecalho56", Com(Coluna(), [](Bmp& b) { b.info = 56; }), "BMP3"),
        Mau("PixelsMuitoDepoisDoCabecalho", Com(Coluna(), [](Bmp& b) { b.deslocamento = 70000; }),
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
        Mau("Rle8SaltoAlemDaLinha", Rle8(2, 2, {0, 2, 4, 0, 0, 0, 2, 1, 0, 1}), "end of the line"),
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

// Every refusal ends with what to do about it, with common tools.
bool NomeiaOConserto(const std::string& falha) {
    for (const char* conserto : {": save it", ": put ", ": paint", ": scale it", ": let your user",
                                 ": close other programs", "cut short: put"})
        if (falha.find(conserto) != std::string::npos) return true;
    return false;
}

class TabelaDeImagens : public ::testing::TestWithParam<Caso> {};

TEST_P(TabelaDeImagens, PassaSoOQueOLeitorCarregaInteiro) {
    const Caso& c = GetParam();
    const std::string falha =
        VerificadorImagem::Verificar(c.arquivo.data(), c.arquivo.size(), c.uso);
    if (!c.palavra.empty()) {
        EXPECT_NE(falha.find(c.palavra), std::string::npos) << "fault: \"" << falha << "\"";
        EXPECT_TRUE(NomeiaOConserto(falha)) << "no fix in \"" << falha << "\"";
        return;
    }
    ASSERT_EQ(falha, "");
    EXPECT_TRUE(VerificadorImagem::Completo(c.arquivo.data(), c.arquivo.size(), c.uso));
    // Decoded the way the game does: the library's reader over the checked bytes.
    BITMAP* b = ArquivoImagem::Decodificar(c.arquivo.data(), c.arquivo.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, c.largura);
    EXPECT_EQ(b->h, c.altura);
    for (const Pixel& p : c.pixels)
        EXPECT_EQ(apoio::CorEm(b, p.x, p.y), p.cor) << "at (" << p.x << ", " << p.y << ")";
    destroy_bitmap(b);
}

INSTANTIATE_TEST_SUITE_P(Casos, TabelaDeImagens, ::testing::ValuesIn(Tabela()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             return (i.param.palavra.empty() ? "Bom" : "Mau") + i.param.nome;
                         });

// Runs f in a child process and gives its exit code, or minus the signal that ended it.
int NoFilho(const std::function<int()>& f) {
    std::fflush(nullptr);
    const pid_t filho = fork();
    if (filho == 0) _exit(f());
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -WTERMSIG(estado);
}

class ArquivoDeImagem : public ::testing::Test {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/mar-verificador-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        chmod(pasta.c_str(), 0755);  // so that a user without rights meets only the file's
    }
    void TearDown() override {
        for (const std::string& f : criados) std::remove(f.c_str());
        rmdir(pasta.c_str());
    }
    std::string Caminho(const char* nome) {
        criados.push_back(pasta + "/" + nome);
        return criados.back();
    }
    std::string Escreve(const char* nome, const Bytes& bytes) {
        const std::string caminho = Caminho(nome);
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return caminho;
    }
    std::string Le(const std::string& caminho, const UsoImagem& uso = {}) {
        return arquivo.Ler(caminho.c_str(), uso);
    }
    bool Diz(const std::string& falha, const char* palavra) {
        return falha.find(palavra) != std::string::npos && NomeiaOConserto(falha);
    }
    std::string pasta;
    std::vector<std::string> criados;
    ArquivoImagem arquivo;
};

TEST_F(ArquivoDeImagem, DizOQueHaDeErradoComOArquivoEOQueFazer) {
    const std::string vazia = Escreve("vazia.bmp", {});
    const std::string cortada = Escreve("cortada.bmp", Cortado(Coluna().Escreve(), 60));
    const std::string canal = Caminho("canal.bmp");
    ASSERT_EQ(mkfifo(canal.c_str(), 0644), 0);
    EXPECT_TRUE(Diz(Le(pasta + "/nada.bmp"),
                    "file not found: put the picture there, or start "
                    "the game from the folder that holds"));
    EXPECT_TRUE(Diz(Le(pasta), "folder"));
    EXPECT_TRUE(Diz(Le(canal), "not a regular file"));  // and does not wait for a writer
    EXPECT_TRUE(Diz(Le(vazia), "empty"));
    EXPECT_TRUE(Diz(Le(cortada), "cut short"));
    EXPECT_TRUE(Diz(Le(Escreve("boa.bmp", Coluna().Escreve()), {"a sheet", 2, 2, true}),
                    "needs at least 2x2"));
    EXPECT_TRUE(arquivo.getdados().empty()) << "a refused file's bytes are let go";
}

// The bytes read are the bytes decoded, and only as many as the picture needs.
TEST_F(ArquivoDeImagem, LeUmaVezSoOQueAImagemPrecisaEDecodificaEssesBytes) {
    const Bytes coluna = Coluna().Escreve();
    ASSERT_EQ(Le(Escreve("longa.bmp", coluna + Bytes(100000, 0xEE))), "");
    EXPECT_EQ(arquivo.getdados(), coluna);
    BITMAP* b = arquivo.Decodificar();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(apoio::CorEm(b, 0, 0), AZUL);
    EXPECT_EQ(apoio::CorEm(b, 0, 1), ROSA);
    destroy_bitmap(b);
    EXPECT_TRUE(arquivo.getdados().empty());

    // An RLE picture padded to 1000 MiB (a sparse file): the stream is read, not the padding.
    const Bytes rle = Rle8(800, 600, {0, 1}).Escreve();
    const std::string acolchoada = Escreve("acolchoada.bmp", rle);
    ASSERT_EQ(truncate(acolchoada.c_str(), 1000LL << 20), 0);
    ASSERT_EQ(Le(acolchoada, FUNDO), "");
    EXPECT_LE(arquivo.getdados().size(), 64u * 1024);
    EXPECT_TRUE(std::equal(rle.begin(), rle.end(), arquivo.getdados().begin()));

    // A stream longer than any 2 x 2 picture needs (do-nothing deltas) is not read to its end.
    Bytes inerte;
    for (int i = 0; i < 5000; ++i) inerte.insert(inerte.end(), {0, 2, 0, 0});
    inerte.insert(inerte.end(), {0, 1});
    EXPECT_TRUE(Diz(Le(Escreve("inerte.bmp", Rle8(2, 2, inerte).Escreve())), "longer than the"));
    EXPECT_LT(arquivo.getdados().size(), 64u * 1024);
}

// As root the check would read every file; a child that has dropped to nobody cannot.
TEST_F(ArquivoDeImagem, ArquivoSemPermissaoDeLeitura) {
    const std::string fechada = Escreve("fechada.bmp", Coluna().Escreve());
    ASSERT_EQ(chmod(fechada.c_str(), 0), 0);
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const int codigo = NoFilho([&] {
        close(canal[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        const std::string falha = ArquivoImagem().Ler(fechada.c_str());
        return write(canal[1], falha.data(), falha.size()) == ssize_t(falha.size()) ? 0 : 3;
    });
    close(canal[1]);
    char texto[512] = {};
    const ssize_t n = read(canal[0], texto, sizeof texto - 1);
    close(canal[0]);
    ASSERT_EQ(codigo, 0);
    ASSERT_GT(n, 0);
    EXPECT_TRUE(Diz(texto, "the file cannot be read (Permission denied)")) << texto;
    EXPECT_NE(std::string(texto).find("chmod a+r"), std::string::npos);
}

// Limits the child's address space to what it uses now and a little more.
void PoucaMemoria(std::size_t folgaMiB) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char linha[256];
    long kib = 0;
    while (f && std::fgets(linha, sizeof linha, f))
        if (std::sscanf(linha, "VmSize: %ld kB", &kib) == 1) break;
    if (f) std::fclose(f);
    const rlim_t limite = (rlim_t(kib) << 10) + (rlim_t(folgaMiB) << 20);
    const rlimit r{limite, limite};
    setrlimit(RLIMIT_AS, &r);
}

// Short of memory, each step of a load fails in words, never by a crash. The sizes are far
// beyond any free memory the test process may hold already.
TEST_F(ArquivoDeImagem, SemMemoriaNadaAborta) {
    // 8000 x 8000 at 24 bits: 192 MB to read, from a sparse file.
    const std::string grande = Escreve("grande.bmp", Simples(8000, 8000, 24, {}).Escreve());
    ASSERT_EQ(truncate(grande.c_str(), 54 + 8000LL * 8000 * 3), 0);
    const Bytes enorme = Rle8(16000, 16000, {0, 1}).Escreve();
    constexpr int LADO = 3000;
    BITMAP* listras = create_bitmap(LADO, LADO);
    for (int y = 0; y < LADO; ++y)
        for (int x = 0; x < LADO; ++x)
            putpixel(listras, x, y, x % 2 ? makecol(255, 0, 255) : makecol(0, 0, 0));
    const int codigo = NoFilho([&] {
        PoucaMemoria(16);
        if (ArquivoImagem().Ler(grande.c_str()).find("not enough memory") == std::string::npos)
            return 10;
        if (ArquivoImagem::Decodificar(enorme.data(), enorme.size()) != nullptr) return 11;
        // Its run-length copy would take 54 MB of the library's scratch memory and 54 more.
        Figura f;
        f.setimg(listras);
        if (!f.getmascarada()) return 12;
        BITMAP* destino = apoio::Solida(4, 4, AZUL);
        f.Desenha(destino, 0, 0);
        if (!(apoio::CorEm(destino, 0, 0) == PRETO && apoio::CorEm(destino, 1, 0) == AZUL))
            return 13;
        return 0;
    });
    destroy_bitmap(listras);
    EXPECT_EQ(codigo, 0);
}

TEST(MensagemDeImagem, NomeiaOCaminhoAFalhaEOConserto) {
    EXPECT_EQ(VerificadorImagem::Mensagem("Arquivos//Imagens//mar.bmp",
                                          "it is odd: save it, e.g. convert <file> BMP3:<file>"),
              "Mar Aberto cannot start: the picture Arquivos//Imagens//mar.bmp is not usable: it "
              "is odd: save it, e.g. convert Arquivos//Imagens//mar.bmp "
              "BMP3:Arquivos//Imagens//mar.bmp.");
}

}  // namespace
