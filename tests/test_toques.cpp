// Taps: a key or the left button pressed and released between two readings of the input is held
// in the next reading, once; a held key, its repeats included, reads as it always has.
#include "apoio.h"

#include "jogo/Entrada.h"
#include "plataforma/Toques.h"

using namespace maraberto;

namespace {

// Bit 7 marks a release in the codes the library's low-level keyboard callback delivers; the same
// code without it is a press or a repeat.
constexpr int SOLTA = 0x80;

// Sends the two events straight to the recorder and leaves key[] untouched, so a later reading can
// show the key held only because of the recorded tap.
void Toca(int tecla) {
    apoio::SemTela().gettoques().Tecla(tecla);
    apoio::SemTela().gettoques().Tecla(tecla | SOLTA);
}

class ToquesTeste : public ::testing::Test {
protected:
    // Events still pending from earlier are taken and dropped before the reading, so each test
    // starts from a reading with nothing held.
    void SetUp() override {
        apoio::SoltaTudo();
        apoio::SemTela().gettoques().Tomar();
        entrada.Ler();
    }
    // The recorder is reached through SemTela() and not owned by the fixture, so a leftover tap or
    // key[] entry could reach the next test.
    void TearDown() override {
        apoio::SoltaTudo();
        apoio::SemTela().gettoques().Tomar();
    }
    Entrada entrada{apoio::SemTela()};
};

TEST_F(ToquesTeste, UmToqueEntreDuasLeiturasESeguradoNaSeguinteUmaVez) {
    struct Caso {
        const char* nome;
        int tecla;
        std::function<bool(const Entrada&)> segura;
    };
    // Both ways of asking are covered, by action and by player command. The cases share one
    // fixture, and each ends on a reading without the key, which leaves the next a clean start.
    const Caso casos[] = {
        {"Down in a menu", KEY_DOWN, [](const Entrada& e) { return e.Segura(Acao::Baixo); }},
        {"Enter", KEY_ENTER, [](const Entrada& e) { return e.Segura(Acao::Confirmar); }},
        {"Esc in play", KEY_ESC, [](const Entrada& e) { return e.Segura(Acao::Interromper); }},
        {"player one's Left", KEY_LEFT,
         [](const Entrada& e) { return e.DoJogador(1)[Comando::Esquerda]; }},
        {"player two's up", KEY_W, [](const Entrada& e) { return e.DoJogador(2)[Comando::Cima]; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Toca(c.tecla);
        entrada.Ler();
        EXPECT_TRUE(c.segura(entrada)) << "the tap between the readings";
        entrada.Ler();
        EXPECT_FALSE(c.segura(entrada)) << "once only";
        Toca(c.tecla);
        Toca(c.tecla);
        entrada.Ler();
        EXPECT_TRUE(c.segura(entrada)) << "two taps in one gap";
        entrada.Ler();
        EXPECT_FALSE(c.segura(entrada)) << "are one held reading";
    }
}

TEST_F(ToquesTeste, UmaTeclaSeguradaComSuasRepeticoesLeComoSempre) {
    // A real hold shows in two places, the key[] table and the event, so the test sets both by
    // hand.
    key[KEY_DOWN] = -1;
    apoio::SemTela().gettoques().Tecla(KEY_DOWN);
    entrada.Ler();
    EXPECT_TRUE(entrada.Segura(Acao::Baixo));
    for (int i = 0; i < 3; ++i)
        apoio::SemTela().gettoques().Tecla(KEY_DOWN);  // the keyboard's repeat
    entrada.Ler();
    EXPECT_TRUE(entrada.Segura(Acao::Baixo));
    // Within this gap the events are a press then a release, just like a tap. What differs is that
    // the key was already down at the last reading, so the pair must not add a held reading.
    apoio::SemTela().gettoques().Tecla(KEY_DOWN);
    key[KEY_DOWN] = 0;
    apoio::SemTela().gettoques().Tecla(KEY_DOWN | SOLTA);
    entrada.Ler();
    EXPECT_FALSE(entrada.Segura(Acao::Baixo)) << "let go after a repeat: no pass more";
    // Released, and pressed and released again before the next reading: that is a tap.
    key[KEY_DOWN] = -1;
    apoio::SemTela().gettoques().Tecla(KEY_DOWN);
    entrada.Ler();
    key[KEY_DOWN] = 0;
    apoio::SemTela().gettoques().Tecla(KEY_DOWN | SOLTA);
    // The gap now holds release, press, release. The first release ends the old hold, so the pair
    // after it counts as a tap although key[] is 0 when read.
    Toca(KEY_DOWN);
    entrada.Ler();
    EXPECT_TRUE(entrada.Segura(Acao::Baixo));
}

TEST_F(ToquesTeste, UmCliqueEntreDuasLeiturasEUmBotaoSeguradoNaSeguinte) {
    apoio::SemTela().gettoques().Mouse(MOUSE_FLAG_MOVE);
    entrada.Ler();
    EXPECT_FALSE(entrada.Botao()) << "a move is no click";
    apoio::SemTela().gettoques().Mouse(MOUSE_FLAG_LEFT_DOWN);
    apoio::SemTela().gettoques().Mouse(MOUSE_FLAG_LEFT_UP);
    entrada.Ler();
    EXPECT_TRUE(entrada.Botao());
    entrada.Ler();
    EXPECT_FALSE(entrada.Botao());
    apoio::SemTela().gettoques().Mouse(MOUSE_FLAG_RIGHT_DOWN);
    entrada.Ler();
    EXPECT_FALSE(entrada.Botao()) << "only the left button acts";
}

TEST_F(ToquesTeste, UmToqueAntesDoComecoDeUmaTelaNaoAgeNela) {
    // The Enter that opened a screen, tapped in the pass before: held into it, as a held one.
    Toca(KEY_ENTER);
    // Starting the screen must absorb the waiting tap as already held, so neither this check nor
    // the one after the next reading sees a fresh press.
    entrada.Comeca();
    EXPECT_FALSE(entrada.Pressionada(Acao::Confirmar));
    entrada.Ler();
    EXPECT_FALSE(entrada.Pressionada(Acao::Confirmar));
    Toca(KEY_ENTER);
    entrada.Ler();
    EXPECT_TRUE(entrada.Pressionada(Acao::Confirmar)) << "a new tap in the screen acts";
}

}  // namespace
