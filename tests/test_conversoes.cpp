// Player one's sheet as the tools a person has would save it: ImageMagick's convert in its
// default and BMP3 forms, at 24 bits and 8-bit paletted with and without RLE, over its budget,
// and the library's own save_bmp. Each file either loads with the sheet's pixels or is refused with
// a message that names a command which fixes it; that command is then run, as a person would, until
// it loads.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CatalogoImagens.h"
#include "imagens/ArquivoImagem.h"
#include "imagens/ConsertoImagem.h"
#include "apoio.h"

using namespace maraberto;

namespace {

namespace fs = std::filesystem;

const UsoImagem& FOLHA = Catalogo::FOLHA;
const UsoImagem& FUNDO = Catalogo::FUNDO;

struct Conversao {
    const char* nome;
    std::string comando;  // "{in}" and "{out}" stand for the files
    bool aceito;          // loads as it is, or only after the fixes the messages name
    bool paleta;          // 8-bit: the library keeps 6 bits a channel
    bool recorte;         // the sheet's left 700 columns, a width with no row padding
};

void PrintTo(const Conversao& c, std::ostream* os) {
    *os << c.nome;
}

struct Carga {
    std::string falha;
    BITMAP* b = nullptr;
};

// The game's way: read once and checked, then decoded from those bytes.
Carga Carrega(const std::string& caminho, const UsoImagem& uso) {
    ArquivoImagem a;
    Carga c{a.Ler(caminho.c_str(), uso)};
    if (c.falha.empty()) c.b = a.Decodificar().release();
    return c;
}

std::string Troca(std::string texto, const std::string& marca, const std::string& valor) {
    for (std::size_t i = texto.find(marca); i != std::string::npos;
         i = texto.find(marca, i + valor.size()))
        texto.replace(i, marca.size(), valor);
    return texto;
}

// The command a refusal names: what follows "ImageMagick: " up to the message's last full stop.
std::string ComandoDoConserto(const std::string& mensagem) {
    const std::string marca = "ImageMagick: ";
    const std::size_t i = mensagem.rfind(marca);
    if (i == std::string::npos || mensagem.empty() || mensagem.back() != '.') return "";
    return mensagem.substr(i + marca.size(), mensagem.size() - 1 - i - marca.size());
}

class Conversoes : public ::testing::TestWithParam<Conversao> {
protected:
    static void SetUpTestSuite() {
        if (std::system("command -v convert >/dev/null") != 0)
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    void SetUp() override {
        char modelo[] = "/tmp/mar-conversoes-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        original =
            (fs::path(MAR_IMAGENS_DIR) / Catalogo::FICHAS[Catalogo::JOGADOR1].arquivo).string();
        Carga c = Carrega(original, FOLHA);
        ASSERT_EQ(c.falha, "");
        folha = c.b;
    }
    void TearDown() override {
        if (folha) destroy_bitmap(folha);
        fs::remove_all(pasta);
    }
    // Equal to the sheet, or within the palette's 6 bits a channel; the mask pink stays exact.
    void ConfereComAFolha(BITMAP* b, const Conversao& c) {
        ASSERT_EQ(b->w, c.recorte ? 700 : folha->w);
        ASSERT_EQ(b->h, folha->h);
        const int tolerancia = c.paleta ? 3 : 0;
        int diferentes = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const apoio::Cor a = apoio::CorEm(folha, x, y), e = apoio::CorEm(b, x, y);
                const bool rosa = a == apoio::ROSA || e == apoio::ROSA;
                const bool perto = std::abs(a.r - e.r) <= tolerancia &&
                                   std::abs(a.g - e.g) <= tolerancia &&
                                   std::abs(a.b - e.b) <= tolerancia;
                diferentes += rosa ? !(a == e) : !perto;
            }
        EXPECT_EQ(diferentes, 0);
    }
    std::string pasta, original;
    BITMAP* folha = nullptr;
};

TEST_P(Conversoes, CarregaIgualOuDizComoConsertar) {
    const Conversao& c = GetParam();
    const std::string saida = pasta + "/" + Catalogo::FICHAS[Catalogo::JOGADOR1].arquivo;
    if (c.comando == "save_bmp") {
        ASSERT_EQ(save_bmp(saida.c_str(), folha, nullptr), 0);
    } else {
        const std::string comando = Troca(Troca(c.comando, "{in}", original), "{out}", saida);
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
    }
    const UsoImagem& uso = c.recorte ? FUNDO : FOLHA;
    Carga carga = Carrega(saida, uso);
    int consertos = 0;
    for (; !carga.falha.empty() && consertos < 3; ++consertos) {
        ASSERT_FALSE(c.aceito) << carga.falha;
        const std::string mensagem = ConsertoImagem::Mensagem(saida, carga.falha);
        const std::string comando = ComandoDoConserto(mensagem);
        ASSERT_NE(comando, "") << "no command to fix it in: " << mensagem;
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
        carga = Carrega(saida, uso);
    }
    ASSERT_EQ(carga.falha, "");
    EXPECT_EQ(consertos > 0, !c.aceito);
    ConfereComAFolha(carga.b, c);
    destroy_bitmap(carga.b);
}

// ImageMagick writes a paletted BMP3 with RLE8 unless told otherwise, and codes each row's
// padding as a pixel: at 703 pixels a row, one too many for the library's reader. Its dither
// would change pixels of a sheet of 57 colours, hence -dither None.
INSTANTIATE_TEST_SUITE_P(
    Ferramentas, Conversoes,
    ::testing::Values(
        Conversao{"Convert24BitsPadrao", "convert {in} {out}", false, false, false},
        Conversao{"Convert24BitsBmp3", "convert {in} BMP3:{out}", true, false, false},
        Conversao{"Convert8BitsRlePadrao", "convert {in} -dither None -colors 256 {out}", false,
                  true, false},
        Conversao{"Convert8BitsRleBmp3", "convert {in} -dither None -colors 256 BMP3:{out}", false,
                  true, false},
        Conversao{"Convert8BitsSemRleBmp3",
                  "convert {in} -dither None -colors 256 -compress none BMP3:{out}", true, true,
                  false},
        Conversao{"Convert8BitsRleSemPreenchimento",
                  "convert {in} -crop 700x359+0+0 +repage -dither None -colors 256 BMP3:{out}",
                  true, true, true},
        // Over a sheet's budget: cropping, as the message says, keeps every frame.
        Conversao{"FolhaAlemDoOrcamento",
                  "convert {in} -background magenta -extent 1500x800 BMP3:{out}", false, false,
                  false},
        Conversao{"SaveBmpDaBiblioteca", "save_bmp", true, false, false}),
    [](const ::testing::TestParamInfo<Conversao>& i) { return std::string(i.param.nome); });

}  // namespace
