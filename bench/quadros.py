#!/usr/bin/env python3
"""How many of the sea's moves reach the window as 1 px steps, the game beside the previous
protocol.

Each run starts both the game (BUILD/mar-aberto) and the game with the previous frame protocol
(BUILD/bench/antes/mar-aberto, which bench/run builds from the commit before that protocol: no
send to the X server after the copy, the polling wait), each
under a 24-bit Xvfb of its own with the real pictures, enters play, and watches both windows at
once for SECONDS with bench/vigia-mar (one column read every 2 ms, matched against the sea
picture). A pass whose frame never reached the window shows as a step of 2 px or more.

    bench/quadros.py BUILD_FOLDER [RUNS] [SECONDS]
"""

import os
import sys

import em_jogo

LADOS = (("the game", "mar-aberto"), ("previous protocol", os.path.join("bench", "antes",
                                                                        "mar-aberto")))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    print("Sea moves shown as 1 px steps, %d runs of %.0f s, both games at once "
          "(load average 1/5/15 min at the start of each run)" % (runs, seconds))
    print("%-4s %-14s %-18s %8s %8s %8s %10s" % ("run", "load", "protocol", "1 px", "moves",
                                                "share", "passes/s"))
    figures = {name: [] for name, _ in LADOS}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, binary: em_jogo.EmJogo(os.path.join(build, binary), build),
                            LADOS) as games:
            watchers = [g.vigia(seconds) for g in games]
            results = [w.wait() for w in watchers]
        for (name, _), (f, text) in zip(LADOS, results):
            figures[name].append(f)
            print("%-4d %-14s %-18s %8d %8d %7.1f%% %10.2f" % (run, load, name, f["um_px"],
                                                           f["movidos"], f["porcento"],
                                                           f["ritmo"]))
            if f["perdidas"] > 0.01 * f["leituras"]:
                print("     (%d of %d reads matched no place of the sea)" % (f["perdidas"],
                                                                          f["leituras"]))
        sys.stdout.flush()
    print("load average at the end: %s" % em_jogo.load())
    for name, _ in LADOS:
        shares = [f["porcento"] for f in figures[name]]
        paces = [f["ritmo"] for f in figures[name]]
        print("%-18s 1 px steps: median %.1f%% (%.1f to %.1f); pace median %.2f passes/s "
              "(%.2f to %.2f)" % (name, em_jogo.median(shares), min(shares), max(shares),
                                  em_jogo.median(paces), min(paces), max(paces)))


if __name__ == "__main__":
    main()
