// The seven pictures the build paints, read back as the game reads them: their sizes, the sea's
// seamless cycle, the mask colour where the layers below must show, and the words in their zones.
#include "apoio.h"

#include <string>
#include <vector>

#include "CatalogoImagens.h"
#include "jogo/Constantes.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;
using apoio::ROSA;

// A picture the build painted, by its row in the catalogue.
struct Imagem {
    BITMAP* b;
    explicit Imagem(Catalogo::Peca peca)
        : b(load_bitmap(
              (std::string(MAR_IMAGENS_DIR) + "/" + Catalogo::FICHAS[peca].arquivo).c_str(),
              nullptr)) {}
    ~Imagem() {
        if (b) destroy_bitmap(b);
    }
};

bool Dentro(const Zona& z, int x, int y) {
    return z.Contem(x, y);
}

int RosasEm(BITMAP* b, const Zona& z) {
    int n = 0;
    for (int y = z.y1; y <= z.y2; ++y)
        for (int x = z.x1; x <= z.x2; ++x) n += CorEm(b, x, y) == ROSA;
    return n;
}

Zona DoQuadro(const Quadro& q) {
    return {q.sx, q.sy, q.sx + 2 * q.l - 1, q.sy + 2 * q.h - 1};
}

// The files the build paints and installs are the ones its configure step read from the
// catalogue: the same names in the same order, in the catalogue's folder, each painted.
TEST(Imagens, OBuildPintaOsArquivosDoCatalogo) {
    std::string nomes;
    for (const FichaImagem& f : Catalogo::FICHAS) {
        nomes += std::string(nomes.empty() ? "" : ",") + f.arquivo;
        Imagem pintada(static_cast<Catalogo::Peca>(f.peca));
        EXPECT_NE(pintada.b, nullptr) << f.arquivo;
    }
    EXPECT_EQ(MAR_IMAGENS_LISTA, nomes);
    const std::string pasta = MAR_IMAGENS_DIR;
    EXPECT_EQ(pasta.substr(pasta.size() - std::string(Catalogo::PASTA).size()), Catalogo::PASTA);
}

TEST(Imagens, OMarSemRosaRepeteACada585Linhas) {
    Imagem mar(Catalogo::MAR);
    ASSERT_NE(mar.b, nullptr);
    ASSERT_GE(mar.b->w, 800);
    ASSERT_GE(mar.b->h, 1800);
    EXPECT_EQ(RosasEm(mar.b, {0, 0, 799, 1799}), 0);
    int diferentes = 0;
    for (int y = 615; y <= 1214; ++y)
        for (int x = 0; x < 800; ++x)
            diferentes += !(CorEm(mar.b, x, y) == CorEm(mar.b, x, y + 585));
    EXPECT_EQ(diferentes, 0) << "rows 615-1214 must equal rows 1200-1799";
}

TEST(Imagens, ABarreiraFechaEsquerdaCimaEBaixoEMostraOMar) {
    Imagem barreira(Catalogo::BARREIRA);
    ASSERT_NE(barreira.b, nullptr);
    ASSERT_EQ(barreira.b->w, 800);
    ASSERT_EQ(barreira.b->h, 600);
    const Campo& c = Fase::CAMPO_TELA1;
    const Zona agua{c.esquerda, c.cima, 799, c.baixo};
    int muroRosa = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (!Dentro(agua, x, y)) muroRosa += CorEm(barreira.b, x, y) == ROSA;
    EXPECT_EQ(muroRosa, 0) << "the walls are solid";
    const int areaAgua = (agua.x2 - agua.x1 + 1) * (agua.y2 - agua.y1 + 1);
    EXPECT_EQ(RosasEm(barreira.b, agua), areaAgua) << "the sea shows everywhere in between";
}

TEST(Imagens, AsFolhasSoTemBarcosNosQuatroQuadros) {
    Imagem folha1(Catalogo::JOGADOR1), folha2(Catalogo::JOGADOR2);
    const Zona quadros[] = {DoQuadro(Quadros::BAIXO), DoQuadro(Quadros::CIMA),
                            DoQuadro(Quadros::DIREITA), DoQuadro(Quadros::ESQUERDA)};
    for (BITMAP* f : {folha1.b, folha2.b}) {
        ASSERT_NE(f, nullptr);
        ASSERT_GE(f->w, Quadros::FOLHA_LARGURA_MINIMA);
        ASSERT_GE(f->h, Quadros::FOLHA_ALTURA_MINIMA);
        int foraRosa = 0, fora = 0;
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x) {
                bool emQuadro = false;
                for (const Zona& q : quadros) emQuadro = emQuadro || Dentro(q, x, y);
                if (emQuadro) continue;
                ++fora;
                foraRosa += CorEm(f, x, y) == ROSA;
            }
        EXPECT_EQ(foraRosa, fora) << "only mask colour outside the frames";
        for (const Zona& q : quadros) {
            const int area = (q.x2 - q.x1 + 1) * (q.y2 - q.y1 + 1);
            EXPECT_LT(RosasEm(f, q), area / 2)
                << "a craft fills the frame at " << q.x1 << "," << q.y1;
        }
    }
    // The two players' craft are told apart at a glance: most of their pixels differ.
    const Zona& baixo = quadros[0];
    int iguais = 0, pintados = 0;
    for (int y = baixo.y1; y <= baixo.y2; ++y)
        for (int x = baixo.x1; x <= baixo.x2; ++x) {
            if (CorEm(folha1.b, x, y) == ROSA) continue;
            ++pintados;
            iguais += CorEm(folha1.b, x, y) == CorEm(folha2.b, x, y);
        }
    EXPECT_LT(iguais, pintados / 2);
}

// Letters are painted near white; the darkened sea under them never comes that close.
int Claros(BITMAP* b, const Zona& z) {
    int n = 0;
    for (int y = z.y1; y <= z.y2; ++y)
        for (int x = z.x1; x <= z.x2; ++x) {
            const Cor c = CorEm(b, x, y);
            n += c.r >= 150 && c.g >= 200 && c.b >= 230 && c.r + c.g + c.b >= 615;
        }
    return n;
}

TEST(Imagens, OsFundosTemUmaPalavraEmCadaZona) {
    struct Caso {
        Catalogo::Peca peca;
        std::vector<Zona> zonas;
    };
    const Caso casos[] = {
        {Catalogo::MENU_RAIZ, {Raiz::ZONA_JOGAR, Raiz::ZONA_CREDITOS, Raiz::ZONA_ENCERRAR}},
        {Catalogo::MENU_CREDITOS, {Creditos::ZONA_VOLTAR}},
        {Catalogo::MENU_SAIR, {Confirmacao::ZONA_SIM, Confirmacao::ZONA_NAO}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Catalogo::FICHAS[c.peca].arquivo);
        Imagem fundo(c.peca);
        ASSERT_NE(fundo.b, nullptr);
        ASSERT_GE(fundo.b->w, 800);
        ASSERT_GE(fundo.b->h, 600);
        EXPECT_EQ(RosasEm(fundo.b, {0, 0, 799, 599}), 0) << "a background hides what was before";
        for (const Zona& z : c.zonas)
            EXPECT_GT(Claros(fundo.b, z), 300) << "zone at " << z.x1 << "," << z.y1;
    }
}

}  // namespace
