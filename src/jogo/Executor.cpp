#include "jogo/Executor.h"

#include <allegro.h>

#include "plataforma/Apresentacao.h"
#include "plataforma/EventosX.h"
#include "plataforma/Janela.h"
#include "plataforma/Manetes.h"
#include "plataforma/MapaTeclado.h"
#include "plataforma/Relogio.h"

namespace maraberto {

Desfecho Executor::Executar(TelaDoJogo& t) {
    Comecar(t);
    Desfecho d;
    while ((d = Passar(t)) == Desfecho::Fica || d == Desfecho::Troca) {
    }
    Terminar(t);
    return d;
}

void Executor::Terminar(TelaDoJogo& t) {
    Aplicar(t.getfechamento());
    // The pass that ran t goes on, and reads the input as it is now.
    entrada.Ler();
}

void Executor::Comecar(TelaDoJogo& t) {
    EventosX::LerPendentes();  // what is down as the screen begins, as of now
    Aplicar(t.getabertura());
    entrada.Ler();
    t.Abre();
}

void Executor::Aplicar(const Abertura& a) {
    if (a.procuraManetes) Entrada::ProcuraManetes();
    if (a.retem) entrada.Comeca();
    if (a.confirmarAge) entrada.Libera(Acao::Confirmar);
    if (a.pausaMs > 0) Pausar(a.pausaMs);
}

Desfecho Executor::Passar(TelaDoJogo& t) {
    entrada.Ler();
    limpezaPendente = semLimpeza;
    semLimpeza = false;
    intacto = false;
    const long esta = ++passadas;
    const Desfecho d = t.Passo(*this);
    limpezaPendente = false;
    if (d != Desfecho::Fica) return d;
    semLimpeza = t.getcobretudo();
    Apresentacao::Apresentar(buffer, semLimpeza, intacto);
    // A screen run inside this pass drew its own pictures over t's: the buffer is not t's.
    ultimaMostrada = passadas == esta ? &t : nullptr;
    int devidos = 1;
    if (relogio) {
        // Nobody sees play: the steps of several ticks at one wake-up, as on a late pass.
        const bool semVer = t.getrecupera() && !Apresentacao::HaQuemVeja();
        relogio->setlote(semVer ? Ritmo::LOTE_SEM_VER : 1, EventosX::getdescritor());
        devidos = relogio->Esperar();
    }
    // The window's input since the last pass, read by the game alone; a layout switched or a pad
    // plugged in meanwhile is taken in.
    EventosX::LerPendentes();
    MapaTeclado::Vigiar();
    Manetes::Vigiar();
    if (t.getrecupera()) Recuperar(t, devidos - 1);
    return d;
}

void Executor::Recuperar(TelaDoJogo& t, int passos) {
    for (int i = 0; i < passos; ++i) {
        entrada.Ler();
        if (!t.PassoPerdido(*this)) return;
    }
}

void Executor::CompletaLimpeza() {
    if (limpezaPendente) clear_bitmap(buffer);
    limpezaPendente = false;
}

void Executor::Pausar(int ms) {
    if (relogio) relogio->Pausar(ms);
    EventosX::LerPendentes();  // what came during the pause
    entrada.Ler();
}

}  // namespace maraberto
