// The failure dialog's text in lines that the dialog shows whole, and the start-up's messages
// naming the cause.
#include <gtest/gtest.h>

#include "plataforma/Aviso.h"
#include "plataforma/CausaSemTela.h"
#include "plataforma/EsperaJanela.h"

using namespace maraberto;

namespace {

// Breaks go in at spaces, so a word longer than the limit stands whole on a line of its own.
// Breaks already in the text stay, but a run of spaces becomes one and a final break is dropped.
// At 9 columns "one two three" would need 13 and "three four" 10, hence three lines.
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

// The first row has DISPLAY unset as well, yet must name the driver. The two refusals differ in
// the server's words alone, which are quoted and also decide the advice after them.
TEST(Aviso, NoDisplayIsToldByItsFirstCause) {
    using F = CausaSemTela::Fatos;
    struct Caso {
        F fatos;
        const char* dito;
    } casos[] = {
        // The library's configuration first: with it, no display would be used anyway.
        {F{"LNXC", false, "", false, ""}, "chooses the system driver \"LNXC\""},
        {F{"", false, "", false, ""}, "and DISPLAY is not set"},
        {F{"", true, ":1", false, "Maximum number of clients reached"},
         "refused the connection: \"Maximum number of clients reached\". It already serves"},
        {F{"", true, ":1", false, "Authorization required"},
         "refused the connection: \"Authorization required\". Check that your user"},
        {F{"", true, ":1", false, ""}, "needs a graphical display, and none answers at DISPLAY=:1"},
        {F{"", true, ":1", true, ""}, "could not start on the display at DISPLAY=:1"},
    };
    for (const Caso& c : casos) {
        const std::string m = CausaSemTela::Mensagem(c.fatos);
        EXPECT_NE(m.find(c.dito), std::string::npos) << m;
        // A message has to state its cause, not ask the player about DISPLAY.
        EXPECT_EQ(m.find("DISPLAY set?"), std::string::npos) << m;
    }
}

TEST(Aviso, AWindowNeverShownNamesTheWindowManagerWhereItGivesAName) {
    EXPECT_NE(
        EsperaJanela::Mensagem("Mudo", 10).find("within 10 seconds. The window manager (Mudo) was"),
        std::string::npos);
    // With an empty name the brackets go too, leaving one space before "was".
    EXPECT_NE(EsperaJanela::Mensagem("", 10).find("within 10 seconds. The window manager was"),
              std::string::npos);
}

}  // namespace
