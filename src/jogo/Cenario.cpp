#include "jogo/Cenario.h"

#include <utility>

#include "jogo/Constantes.h"

namespace maraberto {

void Cenario::Liberar() {
    figura.Liberar();
    vaos.Limpar();
    img.reset();
}

void Cenario::setimg(Imagem i) {
    Liberar();
    img = std::move(i);
    Prepara();
}

void Cenario::setimg(BITMAP* i) {
    if (i == img.get())
        Prepara();
    else
        setimg(Imagem(i));
}

void Cenario::DesenhaEm(short emX, short emY) const {
    // The masked sprite draw of the picture, done the fastest way that gives the same pixels.
    figura.Desenha(buffer, emX, emY);
}

void Cenario::Prepara() {
    figura.setimg(img.get());
    vaos.Limpar();
}

bool Cenario::TemVaos() const {
    // Worked out at the first draw over another layer, once for the picture.
    if (!vaos.SaoDe(img.get())) vaos.Calcular(img.get());
    return vaos.SaoDe(img.get());
}

void Cenario::DesenhaSob(const Cenario& cobertura, short emX, short emY) {
    // A layer with mask pixels of its own keeps its masked draw; a cover with none covers all.
    const bool numaSo = !figura.getmascarada() && cobertura.figura.getmascarada() &&
                        cobertura.buffer == buffer && cobertura.TemVaos() &&
                        cobertura.vaos.Compoe(img.get(), emX, emY, cobertura.img.get(), cobertura.x,
                                              cobertura.y, buffer);
    if (numaSo) return;
    DesenhaEm(emX, emY);
    cobertura.Desenha();
}

void Cenario::Movimento() {
    if (RV % Mar::CICLO_RV < Mar::AVANCOS_POR_CICLO) y = static_cast<short>(y + v);
    // The picture repeats every 585 rows, so the jump back never shows.
    if (y >= Mar::Y_SALTO) y = Mar::Y_INICIAL;
    RV = static_cast<short>(RV + 1);
    if (RV > Mar::RV_MAXIMO) RV = 0;
}

}  // namespace maraberto
