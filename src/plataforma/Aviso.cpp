/*
 * Tells a start-up failure on stderr and, where a dialog can be shown, in the library's box as
 * well. Mostrar writes to stderr first, so the text is already out while the box waits; only the
 * box gets the wrapped copy.
 */
#include "plataforma/Aviso.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace maraberto {

namespace {
constexpr const char* DIALOGO = "xmessage";  // what the library's X driver runs
// The dialog's lines: well inside the narrowest screen at its font (about 7 pixels a character).
constexpr std::size_t COLUNAS_DO_DIALOGO = 72;

// An empty entry in PATH means the current directory, hence "."; the <= lets an empty PATH or a
// trailing colon still yield that entry.
bool NoCaminho(const char* programa) {
    const char* caminho = std::getenv("PATH");
    if (caminho == nullptr) return false;
    std::string pastas = caminho;
    for (size_t inicio = 0; inicio <= pastas.size();) {
        size_t fim = pastas.find(':', inicio);
        if (fim == std::string::npos) fim = pastas.size();
        const std::string pasta = fim > inicio ? pastas.substr(inicio, fim - inicio) : ".";
        if (access((pasta + "/" + programa).c_str(), X_OK) == 0) return true;
        inicio = fim + 1;
    }
    return false;
}
}  // namespace

bool Aviso::HaDialogo() {
    return system_driver != nullptr && system_driver->id != SYSTEM_NONE && NoCaminho(DIALOGO);
}

void Aviso::Escrever(const char* texto) {
    const size_t n = std::strlen(texto);
    std::fputs(texto, stderr);
    if (n == 0 || texto[n - 1] != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Aviso::Mostrar(const char* texto) {
    Escrever(texto);
    if (HaDialogo()) allegro_message("%s", Envolver(texto, COLUNAS_DO_DIALOGO).c_str());
}

std::string Aviso::Envolver(const std::string& texto, std::size_t colunas) {
    std::string saida, linha;
    // The break goes in ahead of a line, once saida holds something: blank lines at the start
    // vanish, while "a\n\nb" keeps its own.
    const auto Fecha = [&] {
        if (!saida.empty()) saida += '\n';
        saida += linha;
        linha.clear();
    };
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '\n') {
            Fecha();
            ++i;
            continue;
        }
        if (texto[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t fim = texto.find_first_of(" \n", i);
        if (fim == std::string::npos) fim = texto.size();
        const std::string palavra = texto.substr(i, fim - i);
        // The 1 is the joining space: at 10 columns "abcd" and "efghi" fill exactly 10 and share a
        // line.
        if (!linha.empty() && linha.size() + 1 + palavra.size() > colunas) Fecha();
        if (!linha.empty()) linha += ' ';
        linha += palavra;
        i = fim;
    }
    if (!linha.empty()) Fecha();
    return saida;
}

}  // namespace maraberto
