#!/usr/bin/env python3
"""CPU of the game and of its X server while both players steer, beside a previous build's.

Both games at once, each on a desktop of its own (bench/metas.py's), in play; each player swings
left and right every 0.4 s (player one's arrows, player two's A and D), so that both boats move on
every pass, as when two people play. utime + stime of each game and each X server from /proc over
SECONDS, in % of one core; RUNS runs at each scale.

    bench/pilotando.py BUILD_FOLDER [--antes PREVIOUS_BUILD] [--runs N] [--seconds S] [--escalas 1,2]
"""

import os
import subprocess
import sys
import time

import em_jogo
import metas

VAIVEM = ("while :; do xdotool keydown Right keydown d; sleep 0.4; "
          "xdotool keyup Right keyup d keydown Left keydown a; sleep 0.4; "
          "xdotool keyup Left keyup a; done")


def medir(build, antes, runs, seconds, escala):
    sides = metas.lados(build, antes)
    print("== CPU, both players steering at %dx: %d runs of %d s, %% of one core"
          % (escala, runs, seconds))
    totais = {name: [] for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, b: metas.Janela(build, b, escala, "play"), sides) as games:
            maos = [subprocess.Popen(["sh", "-c", VAIVEM], env=g.xvfb.env) for g in games]
            try:
                time.sleep(1)
                before = [g.cpu() for g in games]
                t0 = time.monotonic()
                time.sleep(seconds)
                spent = time.monotonic() - t0
                after = [g.cpu() for g in games]
            finally:
                for m in maos:
                    m.terminate()
                    m.wait(5)
            cells = []
            for (name, _), b, a in zip(sides, before, after):
                game, server = (100.0 * (a[i] - b[i]) / spent for i in (0, 1))
                totais[name].append(game + server)
                cells.append("%s: game %.1f%%, Xvfb %.1f%%" % (name, game, server))
            print("%-4d %-14s %s" % (run, load, "; ".join(cells)))
            sys.stdout.flush()
    for name, _ in sides:
        print("%-12s game + Xvfb %s" % (name, metas.faixa(totais[name])))
    if len(sides) == 2:
        print("ratio of the medians: %.2f" % (em_jogo.median(totais[sides[0][0]]) /
                                              em_jogo.median(totais[sides[1][0]])))


def main():
    parser = metas.argumentos(__doc__, 20)
    parser.add_argument("--escalas", default="1,2")
    args = parser.parse_intermixed_args()
    for escala in (int(e) for e in args.escalas.split(",")):
        medir(os.path.abspath(args.build), args.antes and os.path.abspath(args.antes), args.runs,
              args.seconds, escala)


if __name__ == "__main__":
    main()
