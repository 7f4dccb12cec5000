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

Rolagem::Faixa Cenario::Deixa(int linha) const {
    const int largura = buffer->w;
    BITMAP* b = img.get();
    if (b == nullptr || linha < y || linha >= y + b->h) return {0, largura};
    // Beside the picture the layer under it shows; on it, only through its mask pixels.
    int vi = 0, vf = 0;
    const bool mostra = figura.getmascarada() && TemVaos() && vaos.Extensao(linha - y, vi, vf);
    const int esquerda = x, direita = x + b->w;
    return {esquerda > 0 ? 0 : (mostra ? esquerda + vi : direita),
            direita < largura ? largura : (mostra ? esquerda + vf : esquerda)};
}

const std::vector<Rolagem::Faixa>& Cenario::Aberturas() const {
    const int em[4] = {x, y, buffer->w, buffer->h};
    if (aberturasDe != img.get() || !std::equal(em, em + 4, aberturasEm) ||
        aberturas.size() != static_cast<size_t>(buffer->h)) {
        aberturas.clear();
        for (int linha = 0; linha < buffer->h; ++linha) aberturas.push_back(Deixa(linha));
        aberturasDe = img.get();
        std::copy(em, em + 4, aberturasEm);
    }
    return aberturas;
}

void Cenario::Rolou(const Cenario& cobertura, short emX, short deY, short paraY,
                    Mudancas& m) const {
    if (buffer == nullptr || deY == paraY) return;
    // Worked out at the first scroll, once for the picture.
    if (!rolagem.SaoDe(img.get())) rolagem.Calcular(img.get());
    const std::vector<Rolagem::Faixa>* abertas =
        cobertura.buffer == buffer ? &cobertura.Aberturas() : nullptr;
    const int largura = buffer->w;
    for (int linha = 0; linha < buffer->h; ++linha) {
        const Rolagem::Faixa f = rolagem.Entre(linha - deY, linha - paraY);
        if (f.fim <= f.inicio) continue;
        Rolagem::Faixa a{0, largura};
        if (abertas) a = (*abertas)[static_cast<size_t>(linha)];
        const int x0 = std::max({a.inicio, emX + f.inicio, 0});
        const int x1 = std::min({a.fim, emX + f.fim, largura});
        if (x1 > x0) m.SomaLinha(linha, x0, x1);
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
