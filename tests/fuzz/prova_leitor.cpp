// The proof that the picture check refuses no good file: every file of the unit table goes to the
// library's own BMP reader compiled with AddressSanitizer (see CMakeLists.txt), each in a child
// process of its own. A file refused for the reader's sake must make it crash, return nothing,
// read past the file, take colours from memory the file never set, or load other pixels than the
// file means; a good file must load whole with its pixels and no report. Files refused by a rule
// of the game's own (the budget, a sheet's least size) are shown with what the reader does.
#include <allegro.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "imagens/PacoteMemoria.h"
#include "tabela_imagens.h"

using namespace maraberto;

extern "C" BITMAP* mar_load_bmp_pf(PACKFILE* f, RGB* pal);

// A report ends the child by SIGABRT, and the reader's own leaks are not the question here.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1:detect_leaks=0";
}

namespace {

using namespace tabela;

// What a load gave, written by the child for the parent.
struct Resultado {
    int nulo, alemDoFim, largura, altura;
    unsigned long resumo;  // of every pixel
    int pixelsErrados;     // against what the case says the file means
};

// The game gives the reader no palette, and it then keeps one in its stack frame. Here it gets
// one filled beforehand, so that colours the file never sets show as the fill.
Resultado Carrega(const Caso& c, unsigned char enchimento) {
    Resultado r{};
    PALETTE paleta;
    for (RGB& cor : paleta)
        cor = {static_cast<unsigned char>(enchimento & 63), 0,
               static_cast<unsigned char>(63 - (enchimento & 63)), 0};
    BITMAP* b;
    {
        PacoteMemoria pacote(c.arquivo.data(), c.arquivo.size());
        b = mar_load_bmp_pf(pacote.getarquivo(), paleta);
        r.alemDoFim = pacote.getalemdofim();
    }
    if (b == nullptr) return r.nulo = 1, r;
    r.largura = b->w;
    r.altura = b->h;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) r.resumo = r.resumo * 1000003 + getpixel(b, x, y);
    for (const Pixel& p : c.pixels) {
        const int v = getpixel(b, p.x, p.y);
        r.pixelsErrados += p.x >= b->w || p.y >= b->h || getr(v) != p.cor.r || getg(v) != p.cor.g ||
                           getb(v) != p.cor.b;
    }
    destroy_bitmap(b);
    return r;
}

// Two loads in a child, over different palette fills; the child's end and its first report line.
std::string Examina(const Caso& c, Resultado (&r)[2], bool& caiu) {
    int dados[2], erros[2];
    if (pipe(dados) != 0 || pipe(erros) != 0) std::abort();
    std::fflush(nullptr);
    const pid_t filho = fork();
    if (filho == 0) {
        dup2(erros[1], 2);
        for (int i = 0; i < 2; ++i) {
            const Resultado x = Carrega(c, i ? 0xFF : 0x00);
            if (write(dados[1], &x, sizeof x) != sizeof x) _exit(3);
        }
        _exit(0);
    }
    close(dados[1]);
    close(erros[1]);
    std::string relato;
    char bloco[4096];
    ssize_t n;
    while ((n = read(erros[0], bloco, sizeof bloco)) > 0) relato.append(bloco, n);
    const ssize_t lidos = read(dados[0], r, sizeof r);
    close(dados[0]);
    close(erros[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    caiu = !WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || lidos != sizeof r;
    const std::size_t i = relato.find("ERROR: ");
    if (i != std::string::npos) return relato.substr(i + 7, relato.find('\n', i) - i - 7);
    if (caiu) return WIFSIGNALED(estado) ? strsignal(WTERMSIG(estado)) : "no result";
    return "";
}

// What the reader did with a case, in a few words; empty when it loaded it whole and right.
std::string Falha(const Caso& c, const Resultado (&r)[2], bool caiu, const std::string& relato) {
    if (caiu) return "crashes: " + relato;
    if (!relato.empty()) return "report: " + relato;
    if (r[0].nulo) return "returns no bitmap";
    if (r[0].alemDoFim) return "reads past the file's end";
    if (r[0].resumo != r[1].resumo) return "takes colours from memory the file never set";
    if (!c.palavra.empty() && r[0].pixelsErrados) return "loads other pixels than the file means";
    if (c.palavra.empty() && (r[0].largura != c.largura || r[0].altura != c.altura))
        return "loads at another size";
    if (c.palavra.empty() && r[0].pixelsErrados) return "loads wrong pixels";
    return "";
}

}  // namespace

int main() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    int errados = 0;
    std::printf("%-32s %-6s %s\n", "case", "kind", "what the instrumented reader does");
    for (const Caso& c : Tabela()) {
        Resultado r[2] = {};
        bool caiu = false;
        const std::string relato = Examina(c, r, caiu);
        const std::string falha = Falha(c, r, caiu, relato);
        const char* tipo = c.palavra.empty() ? "good" : c.regra ? "rule" : "bad";
        // A good file must load clean; a file refused for the reader's sake must not.
        const bool certo = c.palavra.empty() ? falha.empty() : c.regra || !falha.empty();
        errados += !certo;
        std::printf("%-32s %-6s %s%s\n", c.nome.c_str(), tipo,
                    falha.empty() ? "loads it whole" : falha.c_str(), certo ? "" : "   <-- WRONG");
    }
    std::printf("%d case(s) wrong\n", errados);
    return errados == 0 ? 0 : 1;
}
