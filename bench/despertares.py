#!/usr/bin/env python3
"""Wake-ups a second of all the game's threads, beside a previous build's in one run.

    bench/despertares.py BUILD_FOLDER [--antes PREVIOUS_BUILD_FOLDER] [--runs N] [--seconds S]
                         [--only menu,play,minimised] [--limite-menu N] [--limite-jogo N]

A wake-up is a context switch of a thread, voluntary or not, as /proc/PID/task/*/status counts
them; the sum over every thread of the game, over SECONDS, is read in three places (each game
under an Xvfb of its own, both builds at once, as bench/metas.py starts them):
- menu: the root menu left alone;
- play: play on screen 1 with no key held;
- minimised: play, the window minimised under openbox.
Every figure is the median and range of RUNS runs, with the load average at the start of each;
the first run also shows each thread's share. With a limit given, exits 1 when this build's
median is above it (the still menu and the minimised game are held to --limite-menu, play to
--limite-jogo).
"""

import glob
import os
import sys
import time

import em_jogo
import metas


def trocas(pid):
    """{thread: context switches so far} of every thread of the process, by name and id."""
    out = {}
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        campos = {}
        try:
            with open(status) as f:
                for linha in f:
                    chave, _, valor = linha.partition(":")
                    campos[chave] = valor.strip()
        except OSError:
            continue  # a thread that ended meanwhile
        tid = status.split("/")[4]
        out["%s/%s" % (campos.get("Name", "?"), tid)] = (
            int(campos.get("voluntary_ctxt_switches", 0)) +
            int(campos.get("nonvoluntary_ctxt_switches", 0)))
    return out


def medir(sides, build, runs, seconds, where):
    """{side: [wake-ups a second]}, both sides at once, and the first run's threads."""
    print("== wake-ups a second, %s: %d runs of %d s, all the game's threads" %
          (where, runs, seconds))
    out = {name: [] for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, b: metas.Janela(build, b, 1, where), sides) as games:
            antes = [trocas(g.game.process.pid) for g in games]
            t0 = time.monotonic()
            time.sleep(seconds)
            depois = [trocas(g.game.process.pid) for g in games]
            gasto = time.monotonic() - t0
            for g in games:
                if not g.game.running():
                    sys.exit("a game ended during the measurement")
        cells = []
        for (name, _), a, d in zip(sides, antes, depois):
            por_fio = {t: (d[t] - a.get(t, 0)) / gasto for t in d}
            total = sum(por_fio.values())
            out[name].append(total)
            cell = "%s: %.1f" % (name, total)
            if run == 1:
                cell += " (" + ", ".join("%s %.1f" % (t, v) for t, v in
                                          sorted(por_fio.items(), key=lambda i: -i[1])) + ")"
            cells.append(cell)
        print("%-4d %-14s %s" % (run, load, "; ".join(cells)))
        sys.stdout.flush()
    return out


def main():
    parser = metas.argumentos(__doc__, 10)
    parser.add_argument("--only", default="menu,play,minimised")
    parser.add_argument("--limite-menu", type=float)
    parser.add_argument("--limite-jogo", type=float)
    a = parser.parse_args()
    build = os.path.abspath(a.build)
    sides = metas.lados(build, a.antes and os.path.abspath(a.antes))
    limites = {"menu": a.limite_menu, "minimised": a.limite_menu, "play": a.limite_jogo}
    falhou = False
    resumo = []
    for where in a.only.split(","):
        f = medir(sides, build, a.runs, a.seconds, where)
        for name, _ in sides:
            resumo.append("%-10s %-11s %s" % (where, name, metas.faixa(f[name])))
        limite = limites.get(where)
        if limite is not None and em_jogo.median(f[sides[0][0]]) > limite:
            resumo.append("%-10s this build is above %.0f wake-ups a second" % (where, limite))
            falhou = True
    print("== wake-ups a second: median (range) of %d runs" % a.runs)
    print("\n".join(resumo))
    return 1 if falhou else 0


if __name__ == "__main__":
    sys.exit(main())
