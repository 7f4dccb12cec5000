// The player: keys to one step a frame with the frame switch and the 56-pixel turn, the collision
// and bounds flags, and the half-size draw from the sprite sheet.
#include "apoio.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "imagens/ArquivoImagem.h"
#include "imagens/QuadroReduzido.h"
#include "CatalogoImagens.h"
#include "jogo/Constantes.h"
#include "jogo/Jogador.h"

using namespace maraberto;

namespace {

using apoio::Cor;
using apoio::CorEm;

// What a test sets and reads of a player: place, frame and orientation.
struct Pose {
    short x, y;
    // The place sx, sy is in sheet pixels, while l and h are the size on screen, half of what the
    // frame covers in the sheet.
    Quadro q;
    // It is 1 for an upright craft (down and up frames) and 2 for a lying one (right and left
    // frames). A turn between the two is what brings the 56-pixel shift.
    short direcao;
    bool operator==(const Pose& o) const {
        return x == o.x && y == o.y && q.sx == o.q.sx && q.sy == o.q.sy && q.l == o.q.l &&
               q.h == o.q.h && direcao == o.direcao;
    }
};
std::ostream& operator<<(std::ostream& os, const Pose& p) {
    return os << "x " << p.x << " y " << p.y << " frame (" << p.q.sx << "," << p.q.sy << ") "
              << p.q.l << "x" << p.q.h << " direcao " << p.direcao;
}

struct Bloqueios {
    // The constants below and FlagsDe fill these by position, so the order matters. It differs
    // from the order of the bounds in testecolisao, which is left, right, up, down.
    bool cima, baixo, direita, esquerda;
    bool operator==(const Bloqueios& o) const {
        return cima == o.cima && baixo == o.baixo && direita == o.direita && esquerda == o.esquerda;
    }
};
std::ostream& operator<<(std::ostream& os, const Bloqueios& b) {
    return os << "cima " << b.cima << " baixo " << b.baixo << " direita " << b.direita
              << " esquerda " << b.esquerda;
}

// Speed and flags are left alone: the caller sets them apart from the pose.
void Coloca(Jogador& j, const Pose& p) {
    j.setx(p.x);
    j.sety(p.y);
    j.setsx(p.q.sx);
    j.setsy(p.q.sy);
    j.setl(p.q.l);
    j.seth(p.q.h);
    j.setdirecao(p.direcao);
}

Pose Le(const Jogador& j) {
    return {j.getx(), j.gety(), {j.getsx(), j.getsy(), j.getl(), j.geth()}, j.getdirecao()};
}

Bloqueios FlagsDe(const Jogador& j) {
    return {j.getbloqcima(), j.getbloqbaixo(), j.getbloqdireita(), j.getbloqesquerda()};
}

// The flags have no setter: the player's own bound test sets exactly the wanted ones.
void Bloqueia(Jogador& j, const Bloqueios& b) {
    // This partner ends near -29935 across and -29823 down, far from the poses used here, so
    // contact adds no flag and only the bounds decide.
    Jogador longe;
    longe.setx(-30000);
    longe.sety(-30000);
    longe.setl(65);
    longe.seth(177);
    // A side is flagged when the craft goes past its bound. A left bound of x + 1 is therefore
    // always passed, and INT_MIN never is. On the right, x + l is greater than x as long as l is
    // positive, so the pose must be in place before this call.
    j.testecolisao(&longe, b.esquerda ? j.getx() + 1 : INT_MIN, b.direita ? j.getx() : INT_MAX,
                   b.cima ? j.gety() + 1 : INT_MIN, b.baixo ? j.gety() : INT_MAX);
    ASSERT_EQ(FlagsDe(j), b);
}

constexpr Pose INICIO1{250, 250, Quadros::BAIXO, 1};
constexpr Bloqueios LIVRE{false, false, false, false};

struct CasoMovimento {
    const char* nome;
    // Player 1 is steered by the arrows and 2 by W S D A; with another number the craft stays
    // where it is.
    short num;
    Pose antes;
    // The flags serve twice: they are set before the move and expected unchanged after it.
    Bloqueios bloq;
    std::vector<int> teclas;
    Pose depois;
    // The speeds come last, with defaults, so that only the cases about speed need to name them.
    short vx = 1, vy = 1;
};

// Turning from upright to lying adds 56 to y and turning back adds 56 to x, both before the step.
// Right from (250, 250) gives y 306 and x 251; then up gives x 307 and y 305. The 56 is half of
// 177 - 65. Up is preferred to down and to right, and right to left, but a blocked key is passed
// over for the next one held. Sums wrap in 16 bits: 32760 + 56 becomes -32720.
TEST(JogadorMovimento, TeclasEBloqueios) {
    // clang-format off
    const CasoMovimento casos[] = {
        {"right at the start turns, shifts 56 down and steps",
         1, INICIO1, LIVRE, {KEY_RIGHT}, {251, 306, Quadros::DIREITA, 2}},
        {"then up turns back, shifts 56 right and steps",
         1, {251, 306, Quadros::DIREITA, 2}, LIVRE, {KEY_UP}, {307, 305, Quadros::CIMA, 1}},
        {"up at the start: no shift",
         1, INICIO1, LIVRE, {KEY_UP}, {250, 249, Quadros::CIMA, 1}},
        {"down at the start keeps the down frame",
         1, INICIO1, LIVRE, {KEY_DOWN}, {250, 251, Quadros::BAIXO, 1}},
        {"left at the start turns to the left frame",
         1, INICIO1, LIVRE, {KEY_LEFT}, {249, 306, Quadros::ESQUERDA, 2}},
        {"left while lying swaps the frame without a shift",
         1, {300, 300, Quadros::DIREITA, 2}, LIVRE, {KEY_LEFT}, {299, 300, Quadros::ESQUERDA, 2}},
        {"down while lying turns with the shift on x",
         1, {300, 300, Quadros::ESQUERDA, 2}, LIVRE, {KEY_DOWN}, {356, 301, Quadros::BAIXO, 1}},
        {"the step right is vx",
         1, INICIO1, LIVRE, {KEY_RIGHT}, {255, 306, Quadros::DIREITA, 2}, 5, 7},
        {"the step up is vy",
         1, INICIO1, LIVRE, {KEY_UP}, {250, 243, Quadros::CIMA, 1}, 5, 7},
        {"the step left is vx",
         1, INICIO1, LIVRE, {KEY_LEFT}, {245, 306, Quadros::ESQUERDA, 2}, 5, 7},
        {"the step down is vy",
         1, INICIO1, LIVRE, {KEY_DOWN}, {250, 257, Quadros::BAIXO, 1}, 5, 7},
        {"up and down: up",
         1, INICIO1, LIVRE, {KEY_UP, KEY_DOWN}, {250, 249, Quadros::CIMA, 1}},
        {"right and left: right",
         1, INICIO1, LIVRE, {KEY_RIGHT, KEY_LEFT}, {251, 306, Quadros::DIREITA, 2}},
        {"up and right: up",
         1, INICIO1, LIVRE, {KEY_UP, KEY_RIGHT}, {250, 249, Quadros::CIMA, 1}},
        {"up and right with up blocked: turns right",
         1, INICIO1, {true, false, false, false}, {KEY_UP, KEY_RIGHT}, {251, 306, Quadros::DIREITA, 2}},
        {"up and down with up blocked: down",
         1, INICIO1, {true, false, false, false}, {KEY_UP, KEY_DOWN}, {250, 251, Quadros::BAIXO, 1}},
        {"only blocked keys: nothing changes, not even the frame",
         1, {300, 300, Quadros::ESQUERDA, 2}, {true, true, true, false}, {KEY_UP, KEY_DOWN, KEY_RIGHT},
         {300, 300, Quadros::ESQUERDA, 2}},
        {"all four blocked",
         1, INICIO1, {true, true, true, true}, {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}, INICIO1},
        {"player one ignores W S D A",
         1, INICIO1, LIVRE, {KEY_W, KEY_S, KEY_D, KEY_A}, INICIO1},
        {"player two ignores the arrows",
         2, INICIO1, LIVRE, {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}, INICIO1},
        {"player two: D turns right",
         2, INICIO1, LIVRE, {KEY_D}, {251, 306, Quadros::DIREITA, 2}},
        {"player two: A turns left",
         2, INICIO1, LIVRE, {KEY_A}, {249, 306, Quadros::ESQUERDA, 2}},
        {"player two: W before S",
         2, INICIO1, LIVRE, {KEY_S, KEY_W}, {250, 249, Quadros::CIMA, 1}},
        {"player two: S",
         2, {300, 300, Quadros::DIREITA, 2}, LIVRE, {KEY_S}, {356, 301, Quadros::BAIXO, 1}},
        {"player two: D blocked gives A",
         2, {300, 300, Quadros::DIREITA, 2}, {false, false, true, false}, {KEY_D, KEY_A},
         {299, 300, Quadros::ESQUERDA, 2}},
        {"number 3 never moves",
         3, INICIO1, LIVRE, {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_W, KEY_S, KEY_D, KEY_A}, INICIO1},
        {"number 0 never moves",
         0, INICIO1, LIVRE, {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_W, KEY_S, KEY_D, KEY_A}, INICIO1},
        {"x wraps in 16 bits",
         1, {32767, 100, Quadros::DIREITA, 2}, LIVRE, {KEY_RIGHT}, {-32768, 100, Quadros::DIREITA, 2}},
        {"y wraps in 16 bits",
         1, {100, -32768, Quadros::CIMA, 1}, LIVRE, {KEY_UP}, {100, 32767, Quadros::CIMA, 1}},
        {"the turn shift wraps in 16 bits",
         1, {100, 32760, Quadros::BAIXO, 1}, LIVRE, {KEY_RIGHT}, {101, -32720, Quadros::DIREITA, 2}},
    };
    // clang-format on
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The key table outlives each case, so keys held by the one before must be let go first.
        apoio::SoltaTudo();
        // A new player for each case keeps flags and contact history from leaking into the next.
        Jogador j(c.num);
        Coloca(j, c.antes);
        j.setvx(c.vx);
        j.setvy(c.vy);
        // This reads the player's place and size, so it has to come after Coloca.
        Bloqueia(j, c.bloq);
        // Allegro's key table holds a nonzero value for a key that is down.
        for (int k : c.teclas) key[k] = -1;
        apoio::Move(j);
        EXPECT_EQ(Le(j), c.depois);
        EXPECT_EQ(FlagsDe(j), c.bloq) << "moving never touches the flags";
    }
    apoio::SoltaTudo();
}

TEST(JogadorMovimento, SemNumeroEOJogadorUmEmPe) {
    // Made without a number, a player is player one, upright: the arrows steer it, W A S D do
    // not, and its first turn to lie shifts it as an upright one's does.
    for (const int tecla : {KEY_D, KEY_RIGHT}) {
        apoio::SoltaTudo();
        Jogador j;
        // The fields are set one by one instead of through Coloca, because Coloca would also write
        // direcao, and its initial value is part of what is tested.
        j.setx(INICIO1.x);
        j.sety(INICIO1.y);
        j.setsx(INICIO1.q.sx);
        j.setsy(INICIO1.q.sy);
        j.setl(INICIO1.q.l);
        j.seth(INICIO1.q.h);
        j.setvx(1);
        j.setvy(1);
        key[tecla] = -1;
        apoio::Move(j);
        const Pose deitado{251, 306, Quadros::DIREITA, 2};
        // Only a craft that began upright goes from y 250 to 306 on its first turn right. One that
        // began lying would stay at 250.
        EXPECT_EQ(Le(j), tecla == KEY_D ? INICIO1 : deitado);
    }
    apoio::SoltaTudo();
}

// --- Collision and bounds ---

struct Retangulo {
    // These are short like the player's own fields, so a case can place a craft at the very end of
    // the 16-bit range.
    short x, y, l, h;
};

struct PassoColisao {
    Retangulo s, o;
    Campo campo;
    // What is expected of each player after both have run their test in this frame.
    Bloqueios esperadoS, esperadoO;
    // Neither player may gain from being tested first, so a case can swap the order and expect the
    // same flags.
    bool doisPrimeiro = false;  // player two's test runs first
};

struct CasoColisao {
    const char* nome;
    // The steps share their players because the flags also depend on how the two lay when the
    // contact began.
    std::vector<PassoColisao> passos;  // one frame each, on the same two players
};

// As the cases below show, screen 1 is clear from x 91 and y 92 up to x + l 1000 and y + h 502,
// and screen 2 from x -200 and y 0 up to 800 and 600. The limits themselves are still inside.
constexpr Campo T1 = Fase::CAMPO_TELA1;
constexpr Campo T2 = Fase::CAMPO_TELA2;
// No place can pass these bounds, so a case that uses them sees contact flags alone.
constexpr Campo ABERTO{INT_MIN, INT_MAX, INT_MIN, INT_MAX};
// The names below spell the flags that are set: C for cima, B for baixo, D for direita and E for
// esquerda. DB is thus baixo and direita.
constexpr Bloqueios NADA{false, false, false, false};
constexpr Bloqueios C{true, false, false, false};
constexpr Bloqueios B{false, true, false, false};
constexpr Bloqueios D{false, false, true, false};
constexpr Bloqueios E{false, false, false, true};
constexpr Bloqueios DC{true, false, true, false};
constexpr Bloqueios DB{false, true, true, false};
constexpr Bloqueios EC{true, false, false, true};
constexpr Bloqueios DCB{true, true, true, false};
constexpr Bloqueios EB{false, true, false, true};
constexpr Bloqueios ED{false, false, true, true};
// A partner inside either screen's bounds and far from every S below.
constexpr Retangulo AO_LADO{400, 200, 65, 177};

// Edges that meet count as contact: 250 + 65 reaches an x of 315 but not 316. The centres then
// tell the side, so with S at (250, 250) and the other at (315, 300) S is blocked right and down,
// the other left and up. A side stays blocked only if it also held when the contact began: if the
// other goes from x 320 to 280 past an S at 300, neither is blocked across. In the 16-bit case
// 32720 + 65 is 32785, which as a short would turn negative and miss the contact.
TEST(JogadorColisao, ContatoELimites) {
    const CasoColisao casos[] = {
        {"start positions: all clear",
         {{{250, 250, 65, 177}, {450, 250, 65, 177}, T1, NADA, NADA}}},
        {"edges meet side by side, S higher",
         {{{250, 250, 65, 177}, {315, 300, 65, 177}, T1, DB, EC}}},
        {"edges meet side by side at equal y: level up and down, neither is blocked that way",
         {{{250, 250, 65, 177}, {315, 250, 65, 177}, T1, D, E}}},
        {"one pixel apart: nothing", {{{250, 250, 65, 177}, {316, 250, 65, 177}, T1, NADA, NADA}}},
        {"one pixel apart, then one step each: blocked both",
         {{{250, 250, 65, 177}, {316, 250, 65, 177}, T1, NADA, NADA},
          {{251, 250, 65, 177}, {315, 250, 65, 177}, T1, D, E}}},
        {"edges meet one above the other",
         {{{250, 100, 65, 177}, {280, 277, 65, 177}, T1, DB, EC}}},
        {"one above the other, one pixel apart",
         {{{250, 100, 65, 177}, {280, 278, 65, 177}, T1, NADA, NADA}}},
        {"corners meet", {{{250, 100, 65, 177}, {315, 277, 65, 177}, T1, DB, EC}}},
        // The side of the other is read from the centres: a lying boat whose top is lower
        // than an upright one's can still be the higher of the two.
        {"lying against upright: centres 282.5 and 288.5 high",
         {{{250, 250, 177, 65}, {427, 200, 65, 177}, T1, DB, EC}}},
        {"a cross: the upright boat's span inside the lying one's, left edge right of it",
         {{{300, 200, 65, 177}, {280, 300, 177, 65}, T1, DB, EC}}},
        {"a cross, the lying boat's centre left of the upright one's",
         {{{300, 200, 65, 177}, {200, 300, 177, 65}, T1, EB, DC}}},
        {"a cross, equal centres across: neither is blocked across",
         {{{356, 200, 65, 177}, {300, 300, 177, 65}, T1, B, C}}},
        {"same x: neither is blocked across",
         {{{750, 250, 65, 177}, {750, 300, 65, 177}, T1, B, C}}},
        {"same x and y: neither is blocked at all",
         {{{750, 250, 65, 177}, {750, 250, 65, 177}, T1, NADA, NADA}}},
        {"same x and y, player two tested first: the same",
         {{{750, 250, 65, 177}, {750, 250, 65, 177}, T1, NADA, NADA, true}}},
        // Blocked towards the other only where it lies that way now and lay so as the contact
        // began.
        {"same x, then S steps left: level as the contact began, still free across",
         {{{750, 250, 65, 177}, {750, 300, 65, 177}, T1, B, C},
          {{749, 250, 65, 177}, {750, 300, 65, 177}, T1, B, C}}},
        {"the other passes from right to left within one contact: free across from then on",
         {{{300, 250, 65, 177}, {320, 300, 65, 177}, T1, DB, EC},
          {{300, 250, 65, 177}, {280, 300, 65, 177}, T1, B, C},
          {{300, 250, 65, 177}, {320, 300, 65, 177}, T1, DB, EC}}},
        {"a new contact takes the sides anew",
         {{{300, 250, 65, 177}, {320, 300, 65, 177}, T1, DB, EC},
          {{300, 250, 65, 177}, {400, 300, 65, 177}, T1, NADA, NADA},
          {{300, 250, 65, 177}, {280, 300, 65, 177}, T1, EB, DC}}},
        {"level as the contact began, then level no more: still free that way",
         {{{250, 250, 65, 177}, {315, 250, 65, 177}, T1, D, E},
          {{250, 250, 65, 177}, {315, 260, 65, 177}, T1, D, E}}},
        {"a bound flag clears once back inside, also in contact",
         {{{250, 91, 65, 177}, {315, 200, 65, 177}, T1, DCB, EC},
          {{250, 92, 65, 177}, {315, 200, 65, 177}, T1, DB, EC},
          {{250, 92, 65, 177}, {400, 200, 65, 177}, T1, NADA, NADA}}},
        {"a side bound flag clears once back inside, also in contact",
         {{{90, 250, 65, 177}, {155, 250, 65, 177}, T1, ED, E},
          {{91, 250, 65, 177}, {155, 250, 65, 177}, T1, D, E},
          {{91, 250, 65, 177}, {400, 250, 65, 177}, T1, NADA, NADA}}},
        {"sums in int: no 16-bit wrap at the right end",
         {{{32720, 250, 65, 177}, {32767, 250, 65, 177}, ABERTO, D, E}}},
        {"screen 1, x 91 clear", {{{91, 200, 65, 177}, AO_LADO, T1, NADA, NADA}}},
        {"screen 1, x 90 left", {{{90, 200, 65, 177}, AO_LADO, T1, E, NADA}}},
        {"screen 1, y 92 clear", {{{150, 92, 65, 177}, AO_LADO, T1, NADA, NADA}}},
        {"screen 1, y 91 up", {{{150, 91, 65, 177}, AO_LADO, T1, C, NADA}}},
        {"screen 1, y + h 502 clear", {{{150, 325, 65, 177}, AO_LADO, T1, NADA, NADA}}},
        {"screen 1, y + h 503 down", {{{150, 326, 65, 177}, AO_LADO, T1, B, NADA}}},
        {"screen 1, x + l 1000 clear", {{{823, 200, 177, 65}, AO_LADO, T1, NADA, NADA}}},
        {"screen 1, x + l 1001 right", {{{824, 200, 177, 65}, AO_LADO, T1, D, NADA}}},
        {"screen 2, x -200 clear", {{{-200, 200, 65, 177}, AO_LADO, T2, NADA, NADA}}},
        {"screen 2, x -201 left", {{{-201, 200, 65, 177}, AO_LADO, T2, E, NADA}}},
        {"screen 2, y 0 clear, y -1 up",
         {{{150, 0, 65, 177}, AO_LADO, T2, NADA, NADA},
          {{150, -1, 65, 177}, AO_LADO, T2, C, NADA}}},
        {"screen 2, y + h 600 clear, 601 down",
         {{{150, 423, 65, 177}, AO_LADO, T2, NADA, NADA},
          {{150, 424, 65, 177}, AO_LADO, T2, B, NADA}}},
        {"screen 2, x + l 800 clear, 801 right",
         {{{623, 100, 177, 65}, AO_LADO, T2, NADA, NADA},
          {{624, 100, 177, 65}, AO_LADO, T2, D, NADA}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Made once per case, outside the loop of steps, so that what they remember of a contact
        // carries over from frame to frame.
        Jogador s(1), o(2);
        int quadro = 0;
        for (const auto& p : c.passos) {
            // The frame number, from 1, goes into the failure message to tell which step of the
            // case went wrong.
            SCOPED_TRACE(++quadro);
            // Both players are placed before either is tested, so each test sees the other where
            // it stands in this frame. The pairs hold pointers, since the setters must reach the
            // real players.
            for (auto [j, r] : {std::pair<Jogador*, Retangulo>{&s, p.s}, {&o, p.o}}) {
                j->setx(r.x);
                j->sety(r.y);
                j->setl(r.l);
                j->seth(r.h);
            }
            const Campo& k = p.campo;
            // Each player is tested exactly once per frame; doisPrimeiro only decides whether the
            // second goes before or after the first.
            if (p.doisPrimeiro) o.testecolisao(&s, k.esquerda, k.direita, k.cima, k.baixo);
            s.testecolisao(&o, k.esquerda, k.direita, k.cima, k.baixo);
            if (!p.doisPrimeiro) o.testecolisao(&s, k.esquerda, k.direita, k.cima, k.baixo);
            EXPECT_EQ(FlagsDe(s), p.esperadoS);
            EXPECT_EQ(FlagsDe(o), p.esperadoO);
            EXPECT_EQ(s.getx(), p.s.x) << "the test writes nothing but the flags";
            EXPECT_EQ(s.gety(), p.s.y);
        }
    }
}

// --- Drawing from the sheet ---

constexpr Cor FUNDO{10, 20, 30};

// Every pixel of the sheet tells its own place, so a drawn pixel tells where it was read from.
Cor CorDaFolha(int x, int y) {
    // Red and green hold the low eight bits of x and y, and blue holds the rest: (300, 260) gives
    // (44, 4, 18). Within the 703x359 sheet blue is 1, 2, 17, 18, 33 or 34, so no coded pixel can
    // equal FUNDO, whose blue is 30, nor the mask's pink, whose blue is 255.
    return {x & 255, y & 255, 16 * (x >> 8) + (y >> 8) + 1};
}

// The pink hole in the down frame, in sheet pixels.
constexpr int FURO_X1 = 31, FURO_Y1 = 105, FURO_X2 = 50, FURO_Y2 = 140;

// The caller owns the bitmap and must destroy it.
BITMAP* FolhaCodificada() {
    // The height ends exactly with the down frame, whose last row is 358.
    BITMAP* folha = create_bitmap(703, 359);
    for (int y = 0; y < 359; ++y)
        for (int x = 0; x < 703; ++x) {
            const Cor c = CorDaFolha(x, y);
            putpixel(folha, x, y, apoio::Codigo(c));
        }
    // The hole is drawn after the coded pixels, or they would cover it. With the frame starting at
    // (11, 5) and every second pixel read, it shows as columns 10 to 19 and rows 50 to 67 of the
    // drawn craft.
    rectfill(folha, FURO_X1, FURO_Y1, FURO_X2, FURO_Y2, apoio::Codigo(apoio::ROSA));
    return folha;
}

// Both ends are included, as they are in rectfill.
bool NoFuro(int x, int y) {
    return x >= FURO_X1 && x <= FURO_X2 && y >= FURO_Y1 && y <= FURO_Y2;
}

// The expected picture is worked out pixel by pixel from the coded sheet. For the down frame,
// drawn pixel (0, 0) comes from (11, 5) and the last one, (64, 176), from (139, 357).
TEST(JogadorDesenha, CadaQuadroEmMeiaEscala) {
    struct Caso {
        const char* nome;
        Quadro q;
        short x, y;
    };
    const Caso casos[] = {
        // covers (250, 250) to (314, 426), read from (11, 5) to (140, 358)
        {"start frame at the start place", Quadros::BAIXO, 250, 250},
        {"up", Quadros::CIMA, 100, 120},
        {"right", Quadros::DIREITA, 100, 120},
        {"left", Quadros::ESQUERDA, 100, 120},
    };
    BITMAP* folha = FolhaCodificada();
    BITMAP* destino = create_bitmap(800, 600);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a plain buffer, so nothing drawn by the one before can pass for
        // this one's.
        clear_to_color(destino, apoio::Codigo(FUNDO));
        Jogador j;
        j.setimg(folha);
        j.setbuffer(destino);
        // For the start frame the place and frame come from Posicionar, and the values listed in
        // the case only serve as the expectation. This checks the start position as well as the
        // drawing.
        if (c.q.sx == Quadros::BAIXO.sx)
            j.Posicionar(Inicio::JOGADOR1);
        else
            Coloca(j, {c.x, c.y, c.q, 1});
        j.Desenha();
        // Drawn pixel (i, j) is sheet pixel (sx + 2i, sy + 2j); the pink ones let the buffer show.
        int erros = 0;
        // The loops go one pixel past the frame on each side, where the background must remain, so
        // a craft drawn too large or shifted by one is caught.
        for (int dy = -1; dy <= c.q.h; ++dy)
            for (int dx = -1; dx <= c.q.l; ++dx) {
                const int fx = c.q.sx + 2 * dx, fy = c.q.sy + 2 * dy;
                const bool dentro = dx >= 0 && dx < c.q.l && dy >= 0 && dy < c.q.h;
                const Cor esperada = dentro && !NoFuro(fx, fy) ? CorDaFolha(fx, fy) : FUNDO;
                // The count grows on each wrong pixel, but only the first three are reported,
                // which keeps a wholly wrong frame from flooding the output.
                if (!(CorEm(destino, c.x + dx, c.y + dy) == esperada) && erros++ < 3)
                    ADD_FAILURE() << "at " << c.x + dx << "," << c.y + dy << " expected "
                                  << esperada << " got " << CorEm(destino, c.x + dx, c.y + dy);
            }
        EXPECT_EQ(erros, 0);
    }
    destroy_bitmap(destino);
    destroy_bitmap(folha);
}

TEST(JogadorDesenha, CortadoSemEscreverForaDoBuffer) {
    // The buffer is a window into a larger bitmap: whatever lies around it must stay untouched.
    BITMAP* folha = FolhaCodificada();
    BITMAP* grande = create_bitmap(1000, 800);
    // The sub-bitmap shares its pixels with the larger one, covering columns 100 to 899 and rows
    // 100 to 699. A write past the buffer's edge would therefore show in the margin.
    BITMAP* destino = create_sub_bitmap(grande, 100, 100, 800, 600);
    struct Lugar {
        short x, y;
        bool aparece;
        int bx, by;  // a buffer pixel inside the part drawn
    };
    // Besides craft cut by a corner or just off the buffer, the last two sit near the ends of the
    // 16-bit range. There 32700 + 177 no longer fits a short, and a wrapped sum could bring the
    // craft back into view.
    const Lugar lugares[] = {{-300, 250, false, 0, 0},      {-30, -20, true, 0, 0},
                             {790, 590, true, 799, 599},    {-200, 700, false, 0, 0},
                             {-32768, -32768, false, 0, 0}, {32700, 32700, false, 0, 0}};
    for (const auto& lugar : lugares) {
        SCOPED_TRACE(lugar.x);
        clear_to_color(grande, apoio::Codigo(FUNDO));
        Jogador j;
        j.setimg(folha);
        j.setbuffer(destino);
        // Posicionar supplies the frame as well as a place, so it goes first and the case's own x
        // and y then replace the start ones.
        j.Posicionar(Inicio::JOGADOR1);
        j.setx(lugar.x);
        j.sety(lugar.y);
        j.Desenha();
        int escritosFora = 0, escritosDentro = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1000; ++x) {
                const bool dentro = x >= 100 && x < 900 && y >= 100 && y < 700;
                // No coded sheet pixel has the background's colour, so whatever differs from it
                // was written by Desenha.
                if (CorEm(grande, x, y) == FUNDO) continue;
                (dentro ? escritosDentro : escritosFora)++;
            }
        EXPECT_EQ(escritosFora, 0);
        EXPECT_EQ(escritosDentro > 0, lugar.aparece);
        if (lugar.aparece) {  // the part inside is the matching part of the frame
            // With the craft at (-30, -20), buffer pixel (0, 0) must come from sheet pixel (71,
            // 45). A clip that moved the destination but not the source would show (11, 5) there.
            EXPECT_EQ(CorEm(destino, lugar.bx, lugar.by),
                      CorDaFolha(11 + 2 * (lugar.bx - lugar.x), 5 + 2 * (lugar.by - lugar.y)));
        }
    }
    // Allegro wants a sub-bitmap destroyed before the bitmap that holds its pixels.
    destroy_bitmap(destino);
    destroy_bitmap(grande);
    destroy_bitmap(folha);
}

// --- Each frame shrunk once at load ---

// Stripes the sprite's pink lets through, so a skipped pixel shows in the comparison.
void Listras(BITMAP* b) {
    // Neighbouring rows differ, so a pixel let through on the wrong row is noticed. The colour is
    // made for the bitmap's own depth, since the test runs at 8, 16 and 32 bits.
    for (int y = 0; y < b->h; ++y)
        hline(b, 0, y, b->w - 1, makecol_depth(bitmap_color_depth(b), (y * 5) & 255, 99, 7));
}

// Both bitmaps must have the same size and depth, as only the first one's are read. Rows are
// compared one at a time through their line pointers, because they need not be contiguous in
// memory.
bool MesmosBytes(BITMAP* a, BITMAP* b) {
    const int bytes = (bitmap_color_depth(a) + 7) / 8;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w * bytes) != 0) return false;
    return true;
}

// The real sheets, decoded as the game decodes them at each depth: every frame the player can
// show, and a rectangle set by hand that is none of them, drawn whole and clipped at each edge,
// give the very bytes of the stretch from the doubled sheet.
TEST(JogadorDesenha, QuadrosReduzidosNaCargaIguaisAoEsticado) {
    struct Lugar {
        short x, y;
    };
    // The same place clips differently by frame: at (-100, 300) an upright craft 65 wide is wholly
    // off the left edge, while a lying one 177 wide is cut. At (700, 560) the upright one is cut
    // only at the bottom, the lying one also on the right.
    const Lugar lugares[] = {{250, 250}, {-30, -20}, {790, 590}, {-100, 300}, {700, 560}, {0, 0}};
    const Quadro aMao{12, 6, 64, 176};  // a frame no move puts in place
    for (int profundidade : {8, 16, 32}) {
        // The depth must be set first: create_bitmap below follows it, and the decoded sheet is
        // asserted to have it too.
        set_color_depth(profundidade);
        for (int peca : {Catalogo::JOGADOR1, Catalogo::JOGADOR2}) {
            const FichaImagem& ficha = Catalogo::FICHAS[peca];
            SCOPED_TRACE(std::to_string(profundidade) + " bpp " + ficha.arquivo);
            ArquivoImagem arquivo;
            ASSERT_EQ(arquivo.Ler((std::string(MAR_IMAGENS_DIR) + "/" + ficha.arquivo).c_str(),
                                  ficha.uso),
                      "");
            const Imagem imagem = arquivo.Decodificar();
            // The sheet is only borrowed from imagem, so it is not destroyed below with the two
            // buffers made here.
            BITMAP* folha = imagem.get();
            ASSERT_NE(folha, nullptr);
            ASSERT_EQ(bitmap_color_depth(folha), profundidade);
            BITMAP* esperado = create_bitmap(800, 600);
            BITMAP* desenhado = create_bitmap(800, 600);
            Jogador j;
            j.setimg(folha);
            j.setbuffer(desenhado);
            for (const Quadro& q :
                 {Quadros::BAIXO, Quadros::CIMA, Quadros::DIREITA, Quadros::ESQUERDA, aMao})
                for (const Lugar& lugar : lugares) {
                    SCOPED_TRACE(std::to_string(q.sx) + " at " + std::to_string(lugar.x) + "," +
                                 std::to_string(lugar.y));
                    // Both buffers are striped again for each place, so they start out equal and
                    // the comparison sees only what the two drawings wrote.
                    Listras(esperado);
                    Listras(desenhado);
                    // This is the reference: an area of 2l by 2h sheet pixels stretched to l by h,
                    // with mask pixels skipped.
                    masked_stretch_blit(folha, esperado, q.sx, q.sy, 2 * q.l, 2 * q.h, lugar.x,
                                        lugar.y, q.l, q.h);
                    Coloca(j, {lugar.x, lugar.y, q, 1});
                    j.Desenha();
                    EXPECT_TRUE(MesmosBytes(esperado, desenhado));
                }
            destroy_bitmap(esperado);
            destroy_bitmap(desenhado);
            // The player lets go of the sheet before imagem ends with this pass of the loop.
            j.setimg(nullptr);
        }
    }
    // The colour depth is global to Allegro, so it is put back for whatever runs next.
    set_color_depth(32);
}

// A frame that does not lie inside its sheet is not prepared (the library's stretch would read
// outside it); one inside is, and only for its own rectangle.
TEST(JogadorDesenha, QuadroForaDaFolhaNaoEPreparado) {
    // The sheet is 200 wide, enough for the down frame, whose last column is 140, but not for the
    // right one.
    BITMAP* folha = apoio::Solida(200, 400, {1, 2, 3});
    QuadroReduzido r;
    r.Preparar(folha, Quadros::DIREITA.sx, Quadros::DIREITA.sy, Quadros::DIREITA.l,
               Quadros::DIREITA.h);
    EXPECT_EQ(r.getimg(), nullptr);
    EXPECT_FALSE(
        r.Serve(Quadros::DIREITA.sx, Quadros::DIREITA.sy, Quadros::DIREITA.l, Quadros::DIREITA.h));
    const Quadro& b = Quadros::BAIXO;
    // The same object is used again, so a refused frame must not keep it from preparing a good one
    // afterwards.
    r.Preparar(folha, b.sx, b.sy, b.l, b.h);
    ASSERT_NE(r.getimg(), nullptr);
    // The prepared bitmap has the size drawn on screen, not the doubled size the frame takes in
    // the sheet.
    EXPECT_EQ(r.getimg()->w, b.l);
    EXPECT_EQ(r.getimg()->h, b.h);
    EXPECT_TRUE(r.Serve(b.sx, b.sy, b.l, b.h));
    // A rectangle off by a single column must be refused, or the player would be shown pixels
    // prepared for another frame.
    EXPECT_FALSE(r.Serve(b.sx + 1, b.sy, b.l, b.h));
    r.Liberar();
    destroy_bitmap(folha);
}

}  // namespace
