#include "imagens/VerificadorImagem.h"

#include "imagens/CabecalhoBmp.h"
#include "imagens/ConsertoImagem.h"
#include "imagens/LeitorBmp.h"

namespace maraberto {

namespace {

// The header alone: a form the reader takes, of a size it makes a picture of, within the budget.
std::string ConfereCabecalho(const Trecho& t, const UsoImagem& uso, CabecalhoBmp& c) {
    std::string falha = c.Ler(t);
    if (falha.empty()) falha = LeitorBmp::ConfereForma(c);
    if (falha.empty()) falha = LeitorBmp::ConfereDimensoes(c);
    if (falha.empty()) falha = OrcamentoImagem::ConfereTamanho(c, uso);
    return falha;
}

std::string FluxoLongoDemais(const CabecalhoBmp& c) {
    return ConsertoImagem::Com("its RLE stream is longer than the " +
                                   std::to_string(LeitorBmp::FluxoMaximo(c)) + " bytes any " +
                                   std::to_string(c.largura) + "x" + std::to_string(c.altura) +
                                   " picture needs",
                               ConsertoImagem::SalvarSemCompressao());
}

}  // namespace

Exame VerificadorImagem::Examinar(const unsigned char* dados, std::size_t tamanho,
                                  const UsoImagem& uso, bool arquivoContinua) {
    const Trecho t{dados, tamanho};
    CabecalhoBmp c;
    Exame e;
    // A header at fault settles it: nothing past the bytes given is wanted.
    e.falha = ConfereCabecalho(t, uso, c);
    if (e.falha.empty() && c.compressao != CabecalhoBmp::BI_BITFIELDS)
        e.falha = OrcamentoImagem::ConfereIntervalo(c);
    if (!e.falha.empty()) {
        e.alcance = tamanho;
        return e;
    }
    e.alcance = LeitorBmp::Alcance(c, e.exato);
    const Exame pixels = LeitorBmp::ConferePixels(t, c);
    e.falha = pixels.falha;
    e.faltou = pixels.faltou;
    if (e.faltou && arquivoContinua && c.Rle()) e.falha = FluxoLongoDemais(c);
    return e;
}

}  // namespace maraberto
