// The failure dialog's text in lines that the dialog shows whole.
#include <gtest/gtest.h>

#include "plataforma/Aviso.h"

using namespace maraberto;

namespace {

TEST(Aviso, TheDialogsTextIsBrokenAtSpacesIntoLinesThatFit) {
    struct Caso {
        const char* texto;
        std::size_t colunas;
        const char* linhas;
    } casos[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three", 7, "one two\nthree"},  // a line exactly full
        {"a /very/long/path/to/it b", 8, "a\n/very/long/path/to/it\nb"},
        {"kept\n\nbreaks and  spaces", 40, "kept\n\nbreaks and spaces"},
        {"ends with a line\n", 40, "ends with a line"},
        {"", 10, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Aviso::Envolver(c.texto, c.colunas), c.linhas);
}

}  // namespace
