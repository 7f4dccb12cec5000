// The scale the window takes on each desktop.
#include <gtest/gtest.h>

#include "plataforma/Janela.h"
#include "plataforma/JanelaAmpliada.h"
#include "plataforma/QuadroCompartilhado.h"

using namespace maraberto;

namespace {

struct Desktop {
    int largura, altura, escala;
};

TEST(JanelaAmpliada, TakesTheLargestWholeScaleThatFitsWithRoomForPanels) {
    const Desktop casos[] = {
        {640, 480, 1},  // smaller than the picture: still the picture
        {1024, 768, 1},  {1920, 1080, 1},   {1920, 1200, 1},  // 1200 lines: 1080 of them free
        {2560, 1440, 2}, {2560, 1600, 2},   {3840, 2160, 3},
        {3440, 1440, 2},                     // wide: the height decides
        {2560, 2160, 3}, {2000, 2160, 2},    // narrow: the width decides
        {3840, 1080, 1},                     // two 1080p monitors side by side
        {7680, 4320, 6}, {16000, 12000, 8},  // never past the largest --scale takes
    };
    for (const Desktop& d : casos)
        EXPECT_EQ(JanelaAmpliada::EscalaQueCabe(d.largura, d.altura), d.escala)
            << d.largura << "x" << d.altura;
}

TEST(JanelaAmpliada, ShowsThePictureItselfWithNoDisplayWhateverScaleIsAsked) {
    // The pointer's place is divided by the scale: with no window to grow it must stay 1, and
    // there is nothing to tell the player.
    for (const int pedida : {Ampliacao::AUTOMATICA, 2, Ampliacao::MAXIMA}) {
        QuadroCompartilhado quadro;
        JanelaAmpliada janela(quadro, false);
        janela.setpedida(pedida);
        testing::internal::CaptureStderr();
        janela.Ampliar();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "scale " << pedida;
        EXPECT_EQ(janela.getescala(), 1) << "scale " << pedida;
    }
}

}  // namespace
