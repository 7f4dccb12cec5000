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
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "imagens/ArquivoImagem.h"
#include "imagens/ConsertoImagem.h"
#include "imagens/Figura.h"
#include "imagens/VerificadorImagem.h"
#include "apoio.h"
#include "tabela_imagens.h"

using namespace maraberto;

namespace {

using namespace tabela;

// Every refusal ends with what to do about it, with common tools.
bool NomeiaOConserto(const std::string& falha) {
    for (const char* conserto :
         {": save it", ": put ", ": paint", ": let your user", ": close other programs",
          ": crop it", ": start the game from", ": it is one of the game's installed pictures"})
        if (falha.find(conserto) != std::string::npos) return true;
    return false;
}

class TabelaDeImagens : public ::testing::TestWithParam<Caso> {};

TEST_P(TabelaDeImagens, PassaSoOQueOLeitorCarregaInteiro) {
    const Caso& c = GetParam();
    const Exame exame = VerificadorImagem::Examinar(c.arquivo.data(), c.arquivo.size(), c.uso);
    const std::string& falha = exame.falha;
    if (!c.palavra.empty()) {
        EXPECT_NE(falha.find(c.palavra), std::string::npos) << "fault: \"" << falha << "\"";
        EXPECT_TRUE(NomeiaOConserto(falha)) << "no fix in \"" << falha << "\"";
        return;
    }
    ASSERT_EQ(falha, "");
    EXPECT_FALSE(exame.faltou);
    // Decoded the way the game does: the library's reader over the checked bytes.
    const Imagem imagem = ArquivoImagem::Decodificar(c.arquivo.data(), c.arquivo.size());
    BITMAP* b = imagem.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, c.largura);
    EXPECT_EQ(b->h, c.altura);
    for (const Pixel& p : c.pixels)
        EXPECT_EQ(apoio::CorEm(b, p.x, p.y), p.cor) << "at (" << p.x << ", " << p.y << ")";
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
    const Imagem b = arquivo.Decodificar();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(apoio::CorEm(b.get(), 0, 0), AZUL);
    EXPECT_EQ(apoio::CorEm(b.get(), 0, 1), ROSA);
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

// What a child that has dropped to nobody reads: as root the check would read every file.
struct Leitura {
    int codigo;
    std::string falha;
};
// started in the folder pasta, when one is given.
Leitura ComoNinguem(const std::string& caminho, const char* pasta = nullptr) {
    int canal[2];
    if (pipe(canal) != 0) return {-1, ""};
    const int codigo = NoFilho([&] {
        close(canal[0]);
        if (pasta != nullptr && chdir(pasta) != 0) return 4;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        const std::string falha = ArquivoImagem().Ler(caminho.c_str());
        return write(canal[1], falha.data(), falha.size()) == ssize_t(falha.size()) ? 0 : 3;
    });
    close(canal[1]);
    std::string falha;
    char bloco[512];
    ssize_t n;
    while ((n = read(canal[0], bloco, sizeof bloco)) > 0) falha.append(bloco, n);
    close(canal[0]);
    return {codigo, falha};
}

TEST_F(ArquivoDeImagem, ArquivoSemPermissaoDeLeitura) {
    const std::string fechada = Escreve("fechada.bmp", Coluna().Escreve());
    ASSERT_EQ(chmod(fechada.c_str(), 0), 0);
    const Leitura l = ComoNinguem(fechada);
    ASSERT_EQ(l.codigo, 0);
    ASSERT_FALSE(l.falha.empty());
    EXPECT_TRUE(Diz(l.falha, "the file cannot be read (Permission denied)")) << l.falha;
    EXPECT_NE(l.falha.find("chmod a+r"), std::string::npos);
}

// The command a fix names: what follows "for example with: ", up to a further step.
std::string ComandoDe(const std::string& falha) {
    const std::string marca = "for example with: ";
    const std::size_t i = falha.find(marca);
    if (i == std::string::npos) return "";
    const std::string resto = falha.substr(i + marca.size());
    return resto.substr(0, resto.find(", then"));
}

// A folder on the way that cannot be searched, or a symbolic link on the way that loops, is
// named with a fix; that fix, run as the person would (then the picture or the folder put back
// where the link was), makes the picture load.
TEST_F(ArquivoDeImagem, PastaSemBuscaELacoDeLinksTemConsertoQueFunciona) {
    namespace fs = std::filesystem;
    const Bytes coluna = Coluna().Escreve();
    const auto Poe = [&](const fs::path& destino) {
        fs::create_directories(destino.parent_path());
        std::FILE* f = std::fopen(destino.c_str(), "wb");
        std::fwrite(coluna.data(), 1, coluna.size(), f);
        std::fclose(f);
    };
    const fs::path raiz = fs::path(pasta) / "casos";
    struct Caso {
        const char* nome;
        std::string caminho;          // of the picture
        std::function<void()> monta;  // the fault in place
        std::string culpado;          // the folder or link the fault names
        const char* palavras;
        bool repoe;  // after the fix, the picture is copied back where the link was
    };
    const fs::path sem = raiz / "sem", fundo = raiz / "a" / "b";
    const fs::path laco = raiz / "laco.bmp", volta = raiz / "volta";
    const Caso casos[] = {
        {"pasta sem busca", (sem / "p.bmp").string(),
         [&] {
             Poe(sem / "p.bmp");
             fs::permissions(sem, fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
         },
         sem.string(), "cannot be searched (Permission denied)", false},
        {"pasta funda sem busca", (fundo / "p.bmp").string(),
         [&] {
             Poe(fundo / "p.bmp");
             fs::permissions(fundo, fs::perms::owner_read | fs::perms::owner_write);
         },
         fundo.string(), "cannot be searched", false},
        {"o arquivo e um laco", laco.string(), [&] { fs::create_symlink("laco.bmp", laco); },
         laco.string(), "loops through symbolic links", true},
        {"uma pasta e um laco", (volta / "p.bmp").string(),
         [&] { fs::create_directory_symlink("volta", volta); }, volta.string(),
         "loops through symbolic links", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::create_directories(raiz);
        c.monta();
        const Leitura antes = ComoNinguem(c.caminho);
        ASSERT_EQ(antes.codigo, 0);
        EXPECT_TRUE(Diz(antes.falha, c.palavras)) << antes.falha;
        EXPECT_NE(antes.falha.find(" " + c.culpado + " "), std::string::npos) << antes.falha;
        const std::string comando = ComandoDe(antes.falha);
        EXPECT_NE(comando.find(c.culpado), std::string::npos) << antes.falha;
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
        if (c.repoe) Poe(c.caminho);
        EXPECT_EQ(ComoNinguem(c.caminho).falha, "");
        fs::remove_all(raiz);
    }
}

// Started in a folder it may not enter, the game names that folder, not the first one below it,
// and a fix that works; started by the installed launcher in its pictures' folder, a missing
// picture is missing from the install, not from some other folder to start in.
TEST_F(ArquivoDeImagem, NomeiaAPastaDoJogoQuandoEElaQueFalha) {
    namespace fs = std::filesystem;
    const fs::path fechada = fs::path(pasta) / "fechada";
    fs::create_directories(fechada / "Arquivos" / "Imagens");
    fs::permissions(fechada, geteuid() == 0 ? fs::perms::owner_all : fs::perms::none);
    const Leitura l = ComoNinguem("Arquivos/Imagens/p.bmp", fechada.c_str());
    ASSERT_EQ(l.codigo, 0);
    EXPECT_TRUE(Diz(l.falha, ("the folder . (" + fechada.string() +
                              ", the folder the game was "
                              "started in) cannot be searched")
                                 .c_str()))
        << l.falha;
    EXPECT_EQ(l.falha.find("folder Arquivos "), std::string::npos) << l.falha;
    if (geteuid() == 0) {  // the folder is root's, and the game ran as nobody
        EXPECT_NE(l.falha.find("enter this one (as root)"), std::string::npos) << l.falha;
    }
    const std::string comando = ComandoDe(l.falha);
    EXPECT_EQ(comando, "chmod a+x " + fechada.string());
    ASSERT_EQ(std::system(comando.c_str()), 0);
    EXPECT_NE(ComoNinguem("Arquivos/Imagens/p.bmp", fechada.c_str()).falha.find("not found"),
              std::string::npos);

    const std::string instalada = (fechada / "Arquivos" / "Imagens").string();
    setenv("MAR_ABERTO_DADOS", fechada.c_str(), 1);
    const Leitura lancada = ComoNinguem("Arquivos/Imagens/p.bmp", fechada.c_str());
    setenv("MAR_ABERTO_PACOTE", "mar-aberto-data", 1);
    const Leitura doPacote = ComoNinguem("Arquivos/Imagens/p.bmp", fechada.c_str());
    unsetenv("MAR_ABERTO_PACOTE");
    setenv("MAR_ABERTO_DADOS", pasta.c_str(), 1);  // another folder than the one started in
    const Leitura outra = ComoNinguem("Arquivos/Imagens/p.bmp", fechada.c_str());
    unsetenv("MAR_ABERTO_DADOS");
    EXPECT_NE(doPacote.falha.find(": install the package mar-aberto-data again, for example "
                                  "with: apt install --reinstall mar-aberto-data"),
              std::string::npos)
        << doPacote.falha;
    EXPECT_TRUE(Diz(lancada.falha, ("file not found: it is one of the game's installed "
                                    "pictures, which belong in " +
                                    instalada + ": install")
                                       .c_str()))
        << lancada.falha;
    EXPECT_EQ(lancada.falha.find("start the game from"), std::string::npos) << lancada.falha;
    EXPECT_TRUE(Diz(outra.falha, "start the game from the folder that holds")) << outra.falha;
    fs::remove_all(fechada);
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
    EXPECT_EQ(ConsertoImagem::Mensagem("Arquivos/Imagens/mar.bmp",
                                       "it is odd: save it, e.g. convert <file> BMP3:<file>"),
              "Mar Aberto cannot start: the picture Arquivos/Imagens/mar.bmp is not usable: it "
              "is odd: save it, e.g. convert Arquivos/Imagens/mar.bmp "
              "BMP3:Arquivos/Imagens/mar.bmp.");
}

}  // namespace
