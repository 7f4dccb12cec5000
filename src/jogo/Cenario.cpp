#include "jogo/Cenario.h"

#include <allegro.h>

#include <algorithm>
#include <utility>

#include "jogo/Constantes.h"

namespace maraberto {

void Cenario::Liberar() {
    figura.Liberar();
    vaos.Limpar();
    rolagem.Limpar();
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
    rolagem.Limpar();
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

void Cenario::Deixa(int linha, int& inicio, int& fim) const {
    const int largura = buffer->w;
    inicio = 0;
    fim = largura;
    BITMAP* b = img.get();
    if (b == nullptr || linha < y || linha >= y + b->h) return;
    // Beside the picture the layer under it shows; on it, only through its mask pixels.
    int vi = 0, vf = 0;
    const bool mostra = figura.getmascarada() && TemVaos() && vaos.Extensao(linha - y, vi, vf);
    const int esquerda = x, direita = x + b->w;
    inicio = esquerda > 0 ? 0 : (mostra ? esquerda + vi : direita);
    fim = direita < largura ? largura : (mostra ? esquerda + vf : esquerda);
}

void Cenario::Rolou(const Cenario& cobertura, short emX, short deY, short paraY,
                    Mudancas& m) const {
    if (buffer == nullptr || deY == paraY) return;
    // Worked out at the first scroll, once for the picture.
    if (!rolagem.SaoDe(img.get())) rolagem.Calcular(img.get());
    for (int linha = 0; linha < buffer->h; ++linha) {
        const Rolagem::Faixa f = rolagem.Entre(linha - deY, linha - paraY);
        int inicio = 0, fim = buffer->w;
        if (cobertura.buffer == buffer) cobertura.Deixa(linha, inicio, fim);
        m.SomaLinha(linha, std::max({inicio, emX + f.inicio, 0}),
                    std::min({fim, emX + f.fim, static_cast<int>(buffer->w)}));
    }
}

void Cenario::Movimento() {
    if (RV % Mar::CICLO_RV < Mar::AVANCOS_POR_CICLO) y = static_cast<short>(y + v);
    // The picture repeats every 585 rows, so the jump back never shows.
    if (y >= Mar::Y_SALTO) y = Mar::Y_INICIAL;
    RV = static_cast<short>(RV + 1);
    if (RV > Mar::RV_MAXIMO) RV = 0;
}

}  // namespace maraberto
