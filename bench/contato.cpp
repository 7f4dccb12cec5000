// The long run of the contact rule's three partings (the unit test plays a short one): games from
// a first seed on, each a number of passes, on the two players alone.
//   contato [GAMES [PASSES_PER_GAME [FIRST_SEED]]]     (defaults 50000 3000 1)
// Prints the figures and exits 1 when any contact fails a parting.
#include <cstdio>
#include <cstdlib>

#include "contato.h"

int main(int argc, char** argv) {
    const int jogos = argc > 1 ? std::atoi(argv[1]) : 50000;
    const long passes = argc > 2 ? std::atol(argv[2]) : 3000;
    const int primeiro = argc > 3 ? std::atoi(argv[3]) : 1;
    if (jogos <= 0 || passes <= 0) {
        std::fprintf(stderr, "usage: contato [GAMES [PASSES_PER_GAME [FIRST_SEED]]]\n");
        return 2;
    }
    const contato::Figuras f = contato::Joga(primeiro, jogos, passes);
    std::printf(
        "%ld games (seeds %d to %d), %ld passes, %ld contacts, %ld passes in contact, %ld "
        "of them tried\n",
        f.jogos, primeiro, primeiro + jogos - 1, f.passes, f.contatos, f.emContato, f.provados);
    std::printf("traps (no held pair of opposite keys parts them): %ld\n", f.armadilhas);
    std::printf("the centres' pair of the contact's first pass, held, fails: %ld\n",
                f.falhasDoInicio);
    std::printf("re-steering by the centres pass by pass fails: %ld\n", f.falhasDoReajuste);
    std::printf(
        "slowest partings: %d passes (best pair), %d (first pass's pair), %d (re-steering)\n",
        f.piorArmadilha, f.piorInicio, f.piorReajuste);
    if (!f.primeiraFalha.empty()) std::printf("first failure: %s\n", f.primeiraFalha.c_str());
    return f.Falhas() == 0 ? 0 : 1;
}
