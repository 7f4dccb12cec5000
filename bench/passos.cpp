// One pass of screen 1, screen 2, the root menu and the exit confirmation, each beside the bare
// memcpy/memset of the pixels that pass must at least read and write, at 32 and 16 bits per pixel.
// The table at the end gives each pass's time over its traffic's time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "jogo/Jogador.h"
#include "mundo.h"

using namespace maraberto;

namespace {

using bancada::Mundo;

// Tela1Mar: screen 1 with the sea moving on every pass (it moves on 7 of 15 in play); Tela1Tudo:
// the sea and both boats moving on every pass (both players steering up and down).
enum class Alvo { Tela1, Tela1Mar, Tela1Tudo, Tela2, Raiz, Sair };

const char* NomeDe(Alvo t) {
    switch (t) {
        case Alvo::Tela1:
            return "Tela1";
        case Alvo::Tela1Mar:
            return "Tela1Mar";
        case Alvo::Tela1Tudo:
            return "Tela1Tudo";
        case Alvo::Tela2:
            return "Tela2";
        case Alvo::Raiz:
            return "Raiz";
        case Alvo::Sair:
            return "Sair";
    }
    return "?";
}

// One world for each depth, built on first use and kept, so interleaved benchmarks find theirs
// warm.
Mundo& MundoEm(int profundidade) {
    static std::map<int, std::unique_ptr<Mundo>> mundos;
    std::unique_ptr<Mundo>& m = mundos[profundidade];
    if (!m) m = std::make_unique<Mundo>(profundidade);
    m->Ativar();
    return *m;
}

// Players at their start, the sea at its start: the pass draws what the first pass of play draws.
void PreparaTela(Mundo& m, Alvo t) {
    m.getfase().Comeca();
    m.getmapa().getmar().sety(Mar::Y_INICIAL);
    m.getmapa().getmar().setRV(0);
    if (t == Alvo::Tela2) m.getmapa().Entra(2);
}

// A rectangle of pixels a pass must carry from one bitmap into another.
struct Copia {
    BITMAP* de;
    int dex, dey;
    BITMAP* para;
    int parax, paray;
    int largura, altura;
};

struct Trafego {
    std::vector<Copia> copias;
    BITMAP* limpo;  // the back buffer, cleared at the end of the pass
    int bytesPorPixel;

    long Bytes() const {
        long n = 0;
        for (const Copia& c : copias) n += 2L * c.largura * c.altura * bytesPorPixel;  // in and out
        return n + static_cast<long>(limpo->w) * limpo->h * bytesPorPixel;
    }
};

// What the pass draws, as bare rectangles: the layers, the frames at their drawn size, the push
// of the whole buffer to the screen, then the clear.
Trafego TrafegoDe(Mundo& m, Alvo t) {
    BITMAP* buffer = m.getprincipal().getjogo().getbuffer();
    const int largura = buffer->w, altura = buffer->h;
    Trafego tr{{}, buffer, (bitmap_color_depth(buffer) + 7) / 8};
    auto quadro = [&](Jogador& j) {
        tr.copias.push_back(
            {j.getimg(), j.getsx(), j.getsy(), buffer, j.getx(), j.gety(), j.getl(), j.geth()});
    };
    auto cursor = [&](const Ponto& p) {
        tr.copias.push_back({m.getmenu().getcursor(), Cursor::SX, Cursor::SY, buffer, p.x, p.y,
                             Cursor::LARGURA, Cursor::ALTURA});
    };
    Mapa1& mapa = m.getmapa();
    switch (t) {
        case Alvo::Tela1:
        case Alvo::Tela1Mar:
        case Alvo::Tela1Tudo:
        case Alvo::Tela2:
            tr.copias.push_back(
                {mapa.getmar().getimg(), 0, -mapa.getmar().gety(), buffer, 0, 0, largura, altura});
            if (t != Alvo::Tela2)
                tr.copias.push_back(
                    {mapa.getbarreira().getimg(), 0, 0, buffer, 0, 0, largura, altura});
            quadro(m.getprincipal().getjogador1());
            quadro(m.getprincipal().getjogador2());
            break;
        case Alvo::Raiz:
            tr.copias.push_back({m.getmenu().getfundoraiz(), 0, 0, buffer, 0, 0, largura, altura});
            cursor(Raiz::CURSOR_JOGAR);
            break;
        case Alvo::Sair:
            tr.copias.push_back({m.getmenu().getfundosair(), 0, 0, buffer, 0, 0, largura, altura});
            cursor(Confirmacao::CURSOR_NAO);
            break;
    }
    tr.copias.push_back({buffer, 0, 0, screen, 0, 0, largura, altura});
    return tr;
}

void Copiar(const Trafego& tr) {
    const int bpp = tr.bytesPorPixel;
    for (const Copia& c : tr.copias)
        for (int y = 0; y < c.altura; ++y)
            std::memcpy(c.para->line[c.paray + y] + c.parax * bpp,
                        c.de->line[c.dey + y] + c.dex * bpp, static_cast<size_t>(c.largura) * bpp);
    const size_t linha = static_cast<size_t>(tr.limpo->w) * bpp;
    for (int y = 0; y < tr.limpo->h; ++y) std::memset(tr.limpo->line[y], 0, linha);
}

void Passo(benchmark::State& estado, Alvo t, int profundidade) {
    Mundo& m = MundoEm(profundidade);
    PreparaTela(m, t);
    Menu& menu = m.getmenu();
    const long bytes = TrafegoDe(m, t).Bytes();
    bool seguiu = true;
    long passos = 0, parados = 0;
    Jogador& j1 = m.getprincipal().getjogador1();
    Jogador& j2 = m.getprincipal().getjogador2();
    for (auto _ : estado) {
        switch (t) {
            case Alvo::Tela1Mar:
                m.getmapa().getmar().setRV(0);  // a count at which the sea moves
                seguiu = m.getfase().Passo() == Desfecho::Fica;
                break;
            case Alvo::Tela1Tudo: {
                m.getmapa().getmar().setRV(0);
                // Twelve passes up, twelve down: well inside the bounds, never touching.
                const bool sobe = (passos / 12) % 2 == 0;
                key[KEY_UP] = key[KEY_W] = sobe ? -1 : 0;
                key[KEY_DOWN] = key[KEY_S] = sobe ? 0 : -1;
                const short y1 = j1.gety(), y2 = j2.gety();
                seguiu = m.getfase().Passo() == Desfecho::Fica;
                parados += (j1.gety() == y1) + (j2.gety() == y2);
                ++passos;
                break;
            }
            case Alvo::Tela1:
            case Alvo::Tela2:
                seguiu = m.getfase().Passo() == Desfecho::Fica;
                break;
            case Alvo::Raiz:
                seguiu = apoio::Passa(m.getfase().getexecutor(), menu) == Desfecho::Fica;
                break;
            case Alvo::Sair:
                seguiu = apoio::Passa(m.getfase().getexecutor(), menu.getconfirmacao()) ==
                         Desfecho::Fica;
                break;
        }
        if (!seguiu) {
            estado.SkipWithError("the pass left its screen");
            break;
        }
    }
    for (int k : {KEY_UP, KEY_W, KEY_DOWN, KEY_S}) key[k] = 0;
    if (t == Alvo::Tela1Tudo) estado.counters["boats_still"] = static_cast<double>(parados);
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * bytes);
}

void Memcpy(benchmark::State& estado, Alvo t, int profundidade) {
    Mundo& m = MundoEm(profundidade);
    PreparaTela(m, t);
    const Trafego tr = TrafegoDe(m, t);
    for (auto _ : estado) {
        Copiar(tr);
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * tr.Bytes());
}

// One memcpy of the window's bytes at the depth: the floor any pass that shows a whole new
// picture stands on.
void MemcpyDaJanela(benchmark::State& estado, int profundidade) {
    const size_t bytes = static_cast<size_t>(800) * 600 * ((profundidade + 7) / 8);
    std::vector<unsigned char> de(bytes, 1), para(bytes, 0);
    for (auto _ : estado) {
        std::memcpy(para.data(), de.data(), bytes);
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * 2 * bytes);
}

std::string NomeDaJanela(int profundidade) {
    return "Janela/" + std::to_string(profundidade) + "bpp/memcpy";
}

std::string Nome(Alvo t, int profundidade, const char* lado) {
    return std::string(NomeDe(t)) + "/" + std::to_string(profundidade) + "bpp/" + lado;
}

// The console output as usual, and at the end each pass over its own traffic. The runner is
// told to interleave the repetitions of all the benchmarks, so that a slow spell of the machine
// falls on passes and traffic alike; the table takes the median of the repetitions.
class RelatorioComRazao : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the output is often kept in a file.
    RelatorioComRazao() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& corridas) override {
        for (const Run& r : corridas)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tempos[r.run_name.str()].push_back(r.GetAdjustedRealTime() * Micro(r.time_unit));
        ConsoleReporter::ReportRuns(corridas);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nMedians of the repetitions; ratio = pass / memcpy (min ratio = fastest pass /"
            " fastest memcpy)\n");
        std::printf("%-8s %5s %12s %14s %7s %10s\n", "screen", "bpp", "pass (us)", "memcpy (us)",
                    "ratio", "min ratio");
        for (int prof : {32, 16})
            for (Alvo t : {Alvo::Tela1, Alvo::Tela1Mar, Alvo::Tela1Tudo, Alvo::Tela2, Alvo::Raiz,
                           Alvo::Sair}) {
                auto p = tempos.find(Nome(t, prof, "passo"));
                auto c = tempos.find(Nome(t, prof, "memcpy"));
                if (p == tempos.end() || c == tempos.end()) continue;
                const double passo = Mediana(p->second), copia = Mediana(c->second);
                const double minimos = Minimo(p->second) / Minimo(c->second);
                std::printf("%-8s %5d %12.1f %14.1f %7.2f %10.2f", NomeDe(t), prof, passo, copia,
                            passo / copia, minimos);
                std::printf("\n");
            }
        for (int prof : {32, 16}) {
            auto j = tempos.find(NomeDaJanela(prof));
            auto p = tempos.find(Nome(Alvo::Tela1, prof, "passo"));
            if (j == tempos.end() || p == tempos.end()) continue;
            const double janela = Mediana(j->second);
            std::printf("window memcpy %d bpp %.1f us; screen 1's pass over it %.2f\n", prof,
                        janela, Mediana(p->second) / janela);
            auto mar = tempos.find(Nome(Alvo::Tela1Mar, prof, "passo"));
            if (mar != tempos.end())
                std::printf("screen 1's pass with the sea moving over it, %d bpp %.2f\n", prof,
                            Mediana(mar->second) / janela);
            auto tudo = tempos.find(Nome(Alvo::Tela1Tudo, prof, "passo"));
            if (tudo != tempos.end())
                std::printf(
                    "screen 1's pass with the sea and both boats moving over it, %d bpp "
                    "%.2f\n",
                    prof, Mediana(tudo->second) / janela);
        }
        std::fflush(stdout);
    }

private:
    static double Mediana(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
    }
    static double Minimo(const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    }
    static double Micro(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond:
                return 1e-3;
            case benchmark::kMicrosecond:
                return 1.0;
            case benchmark::kMillisecond:
                return 1e3;
            case benchmark::kSecond:
                return 1e6;
        }
        return 1.0;
    }
    std::map<std::string, std::vector<double>> tempos;
};

}  // namespace

int main(int argc, char** argv) {
    // Started before any world exists, so the worlds are gone before the library shuts down.
    bancada::IniciarBiblioteca();
    // Depth by depth, so each world is built once; each pass right beside its traffic.
    for (int prof : {32, 16}) {
        benchmark::RegisterBenchmark(NomeDaJanela(prof).c_str(), MemcpyDaJanela, prof)
            ->Unit(benchmark::kMicrosecond);
        for (Alvo t :
             {Alvo::Tela1, Alvo::Tela1Mar, Alvo::Tela1Tudo, Alvo::Tela2, Alvo::Raiz, Alvo::Sair}) {
            benchmark::RegisterBenchmark(Nome(t, prof, "passo").c_str(), Passo, t, prof)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Nome(t, prof, "memcpy").c_str(), Memcpy, t, prof)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    // Repetitions interleaved at random by default; any flag given on the command line wins.
    std::vector<char*> argumentos{argv[0]};
    static char repeticoes[] = "--benchmark_repetitions=12";
    static char intercalar[] = "--benchmark_enable_random_interleaving=true";
    static char tempo[] = "--benchmark_min_time=0.1";
    argumentos.insert(argumentos.end(), {repeticoes, intercalar, tempo});
    argumentos.insert(argumentos.end(), argv + 1, argv + argc);
    int n = static_cast<int>(argumentos.size());
    benchmark::Initialize(&n, argumentos.data());
    if (benchmark::ReportUnrecognizedArguments(n, argumentos.data())) return 1;
    RelatorioComRazao relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
