// The program's entry. The command line is read here, before anything of the library starts, so
// --help and --version answer with no display and open no window.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "Controles.h"
#include "Principal.h"
#include "plataforma/CodigosSaida.h"
#include "plataforma/Janela.h"

namespace {

// Ends in its own newline because Ruim's format puts the next sentence straight after it.
constexpr const char* USO = "Usage: mar-aberto [--scale N] [--fullscreen] | --help | --version\n";

// Every line fits a terminal of 80 columns. The controls come after this part.
constexpr const char* AJUDA =
    "\n"
    "Mar Aberto (\"open sea\") is a small arcade game for two people at one keyboard.\n"
    "Each steers a speedboat over a sea that drifts slowly down the window; the two\n"
    "boats block each other when they touch. Sail both off the right edge of the\n"
    "harbour to reach the open sea, and both back off its left edge to return.\n"
    "\n"
    "Options:\n"
    "  --scale N  show the 800x600 picture N times larger (1 to 8), each of its\n"
    "             pixels an N x N square; by default the largest that fits the\n"
    "             desktop with room for panels: 1 up to 1080 lines, 2 at 1440,\n"
    "             3 at 2160; a scale larger than the monitor is said on stderr\n"
    "             and the largest that fits is used\n"
    "  --fullscreen  start fullscreen: the picture at the largest whole scale\n"
    "             that fits the monitor, centred, black around it (F11 or\n"
    "             Alt+Enter toggles it in every screen; it needs a window\n"
    "             manager that makes windows fullscreen, and XRender)\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Controls:\n";

// The rest of the help, after the controls.
constexpr const char* AJUDA_FIM =
    "\n"
    "The game reads its seven pictures from Arquivos/Imagens below the folder it is\n"
    "started in; the installed mar-aberto starts it in the folder that holds them.\n"
    "\n"
    "Exit status:\n"
    "  0    left through the root menu, or --help or --version\n"
    "  1    --help or --version could not write its text, or the X server refused\n"
    "       a request of the game's\n"
    "  2    a bad command-line argument\n"
    "  3    the connection to the display was lost\n"
    "  255  start-up failed: no display, no window (or one the window manager does\n"
    "       not show within 10 s), or a missing or bad picture\n"
    "Ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT, the game ends by that signal.\n";

// The controls' table: who in a column of its own, what the keys do beside it, wrapped to fit.
std::string Controles() {
    constexpr std::size_t LARGURA = 79, MARGEM = 2, ENTRE = 2;
    std::size_t coluna = 0;
    for (const maraberto::Controle& c : maraberto::CONTROLES)
        coluna = std::max(coluna, MARGEM + std::strlen(c.quem) + ENTRE);
    std::string texto;
    for (const maraberto::Controle& c : maraberto::CONTROLES) {
        std::string linha = std::string(MARGEM, ' ') + c.quem;
        linha.resize(coluna, ' ');
        std::istringstream palavras(c.teclas);
        bool inicio = true;  // at the start of the keys' column
        for (std::string p; palavras >> p; inicio = false) {
            if (!inicio && linha.size() + 1 + p.size() > LARGURA) {
                texto += linha + "\n";
                linha.assign(coluna, ' ');
                inicio = true;
            }
            linha += (inicio ? "" : " ") + p;
        }
        texto += linha + "\n";
    }
    return texto;
}

// The whole text must match: "--scale=2" is not "--scale", so main tests that prefix separately.
bool E(const char* argumento, const char* opcao) {
    return std::strcmp(argumento, opcao) == 0;
}

// Text for stdout; a write that fails (a full disk, a closed pipe) is said and is not a success.
int Escreve(const char* texto, const char* oque) {
    // Cleared so that an old error is not reported as the cause; if it is still zero after a
    // failure, the message falls back to "write error".
    errno = 0;
    std::fputs(texto, stdout);
    // Output may sit in the stream's buffer, so a full disk can show only at the flush. ferror
    // also catches an earlier failed write, such as that of the usage line main puts out before
    // the help.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return maraberto::Saida::NORMAL;
    std::fprintf(stderr, "mar-aberto: cannot write the %s: %s\n", oque,
                 errno ? std::strerror(errno) : "write error");
    return maraberto::Saida::ESCRITA_FALHOU;
}

// A whole number from 1 to Ampliacao::MAXIMA, or 0.
int EscalaDe(const char* texto) {
    char* fim = nullptr;
    errno = 0;
    const long n = std::strtol(texto, &fim, 10);
    // strtol alone would take leading spaces and a sign, so the first character must be a digit,
    // which also turns away an empty text. "3x" stops at the x and fails the end test, and a
    // number too long for a long sets errno.
    const bool inteiro = *texto >= '0' && *texto <= '9' && *fim == '\0' && errno == 0;
    return inteiro && n >= 1 && n <= maraberto::Ampliacao::MAXIMA ? static_cast<int>(n) : 0;
}

// Returns the exit status so that main can report and leave in one statement, before any window is
// asked for.
int Ruim(const char* argumento, const char* porque) {
    std::fprintf(stderr, "mar-aberto: %s \"%s\"\n%s%s", porque, argumento, USO,
                 "Try \"mar-aberto --help\" for the controls.\n");
    return maraberto::Saida::ARGUMENTO_RUIM;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && E(argv[1], "--help")) {
        std::fputs(USO, stdout);
        return Escreve((AJUDA + Controles() + AJUDA_FIM).c_str(), "help");
    }
    if (argc == 2 && E(argv[1], "--version")) {
        static char versao[64];
        std::snprintf(versao, sizeof versao, "mar-aberto %s\n", MAR_ABERTO_VERSAO);
        return Escreve(versao, "version");
    }
    int escala = maraberto::Ampliacao::AUTOMATICA;
    bool telaCheia = false;
    // --scale and --fullscreen, each at most once and in either order; --help and --version
    // only alone.
    if (argc > 2 && (E(argv[1], "--help") || E(argv[1], "--version")))
        return Ruim(argv[2], "unexpected argument");
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool comEscala = std::strncmp(a, "--scale=", 8) == 0;
        if (E(a, "--fullscreen") && !telaCheia) {
            telaCheia = true;
        } else if ((E(a, "--scale") || comEscala) && escala == maraberto::Ampliacao::AUTOMATICA) {
            if (!comEscala && i + 1 >= argc) return Ruim(a, "no number of times after");
            const char* numero = comEscala ? a + 8 : argv[++i];
            escala = EscalaDe(numero);
            if (escala == 0) return Ruim(numero, "--scale takes a whole number from 1 to 8, not");
        } else {
            return Ruim(a, "unexpected argument");
        }
    }
    maraberto::Principal::Opcoes opcoes;
    opcoes.plataforma.escala = escala;
    opcoes.plataforma.telaCheia = telaCheia;
    maraberto::Principal principal(opcoes);
    return maraberto::Saida::NORMAL;
}
END_OF_MAIN()
