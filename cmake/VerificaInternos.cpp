// Compiled and linked when the build is configured: every inside of the game library that the
// game uses is there, in the version it was written against (src/plataforma/Internos.h).
#include "plataforma/Internos.h"

int main() {
    return maraberto::Internos::UsaInternos() == -1;
}
