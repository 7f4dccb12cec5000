#!/usr/bin/env python3
"""The four figures the game is held to, each beside the previous protocol's, in one run.

    bench/metas.py BUILD_FOLDER [--runs N] [--trials N] [--seconds S] [--antes GAME]
                   [--antes-passos BENCH_PASSOS]

- frames: the sea's moves shown as 1 px steps (each pass on screen as its own frame), both games
  at once under their own Xvfb, bench/vigia-mar on each (as bench/quadros.py); goal >= 99%;
- latency: key press to the first changed pixel in play (bench/latencia.py); goal median
  <= 14 ms and 99th percentile <= 25 ms;
- CPU: a minute of play at the steady pace (as bench/cpu_play.py); goal the game 25% below the
  previous protocol in every run;
- a pass: screen 1's pass over the memcpy/memset traffic it must at least make, at 32 and
  16 bpp (bench/bench-passos, as bench/passes.py); goal <= 1.0 at both. With --antes-passos the
  previous build's bench-passos runs in turn with this one's.

The previous protocol's game is BUILD/bench/antes/mar-aberto unless --antes names another. Each
figure is the median and range of RUNS runs, with the load average at the start of each.
"""

import argparse
import os
import re
import subprocess
import sys

import cpu_play
import em_jogo
import latencia

LINHA_PASSO = re.compile(r"^Tela1\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*$")


def faixa(v, fmt="%.1f"):
    return (fmt + " (" + fmt + " to " + fmt + ")") % (em_jogo.median(v), min(v), max(v))


def quadros(sides, build, runs, seconds=20):
    print("== frames: sea moves shown as 1 px steps, %d runs of %d s, both games at once"
          % (runs, seconds))
    share = {name: [] for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, binary: em_jogo.EmJogo(binary, build), sides) as games:
            results = [w.wait()[0] for w in [g.vigia(seconds) for g in games]]
        for (name, _), f in zip(sides, results):
            share[name].append(f["porcento"])
            print("%-4d %-14s %-18s %6.1f%% of %d moves, %.2f passes/s" % (
                run, load, name, f["porcento"], f["movidos"], f["ritmo"]))
        sys.stdout.flush()
    return share


def cpu(sides, build, runs, seconds):
    print("== CPU: %d runs of %d s of play, both games at once, %% of one core" % (runs, seconds))
    cpu_play.LADOS = sides  # absolute paths: os.path.join keeps them
    game = {name: [] for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, binary: em_jogo.EmJogo(binary, build), sides) as games:
            figures = cpu_play.one_run(games, seconds)
        for (name, _), f in zip(sides, figures):
            game[name].append(f["game"])
        print("%-4d %-14s the game %.1f%%, previous protocol %.1f%%: %.1f%% lower" % (
            run, load, figures[0]["game"], figures[1]["game"],
            100.0 * (1 - figures[0]["game"] / figures[1]["game"])))
        sys.stdout.flush()
    return game


def passos(programas, runs):
    """{name: {bpp: [ratio per run]}} for screen 1, the programs taking turns in each run."""
    print("== a pass: screen 1 over its memcpy/memset traffic, %d runs, the builds in turn" % runs)
    ratios = {name: {32: [], 16: []} for name, _ in programas}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        for name, programa in programas:
            out = subprocess.run([programa, "--benchmark_color=false", "--benchmark_repetitions=6",
                                  "--benchmark_filter=Tela1"], check=True, text=True,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
            cells = []
            for line in out[out.index("Medians of the repetitions"):].splitlines():
                m = LINHA_PASSO.match(line)
                if m:
                    ratios[name][int(m.group(1))].append(float(m.group(4)))
                    cells.append("%s bpp %s us / %s us = %s" % m.group(1, 2, 3, 4))
            print("%-4d %-14s %-18s %s" % (run, load, name, "; ".join(cells)))
        sys.stdout.flush()
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--trials", type=int, default=1000)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--antes", help="the previous protocol's game")
    parser.add_argument("--antes-passos", help="the previous build's bench-passos")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    sides = latencia.lados(build, args.antes and os.path.abspath(args.antes))
    print("load average at the start: %s; previous protocol: %s" % (em_jogo.load(), sides[1][1]))

    share = quadros(sides, build, args.runs)
    lat = latencia.medir(build, args.trials, args.runs, sides[1][1])
    game = cpu(sides, build, args.runs, args.seconds)
    programas = [("the game", os.path.join(build, "bench", "bench-passos"))]
    if args.antes_passos:
        programas.append(("previous build", os.path.abspath(args.antes_passos)))
    ratios = passos(programas, args.runs)
    print("load average at the end: %s" % em_jogo.load())

    a, b = (name for name, _ in sides)
    lower = [100.0 * (1 - x / y) for x, y in zip(game[a], game[b])]
    med = {n: [f["mediana"] for f in lat[n]] for n in (a, b)}
    p99 = {n: [f["p99"] for f in lat[n]] for n in (a, b)}
    anterior = programas[-1][0] if len(programas) > 1 else None
    rows = [
        ("each pass on screen as its own frame", faixa(share[a]) + "%", faixa(share[b]) + "%",
         ">= 99%", em_jogo.median(share[a]) >= 99),
        ("key to screen in play, median", faixa(med[a], "%.2f") + " ms",
         faixa(med[b], "%.2f") + " ms", "<= 14 ms", em_jogo.median(med[a]) <= 14),
        ("key to screen in play, p99", faixa(p99[a], "%.2f") + " ms",
         faixa(p99[b], "%.2f") + " ms", "<= 25 ms", em_jogo.median(p99[a]) <= 25),
        ("CPU of play, the game", faixa(game[a]) + "%, " + faixa(lower) + "% lower",
         faixa(game[b]) + "%", "25% lower in every run", min(lower) >= 25),
    ]
    for bpp in (32, 16):
        rows.append(("screen-1 pass / memcpy, %d bpp" % bpp, faixa(ratios[a][bpp], "%.2f"),
                     faixa(ratios[anterior][bpp], "%.2f") if anterior else "-", "<= 1.0",
                     em_jogo.median(ratios[a][bpp]) <= 1.0))
    print("\n%-38s | %-34s | %-26s | %-22s | %s" % ("figure", "the game", "previous", "goal",
                                                    "met"))
    for r in rows:
        print("%-38s | %-34s | %-26s | %-22s | %s" % (r[:4] + ("yes" if r[4] else "no",)))


if __name__ == "__main__":
    main()
