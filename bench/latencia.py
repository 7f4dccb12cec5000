#!/usr/bin/env python3
"""Key press to the first changed pixel in play, the game beside a previous build's.

Each run starts both games (BUILD/mar-aberto and, with --antes, a previous build's), each under a 24-bit Xvfb of its own with the real pictures but for
a sea whose rows are all one colour (it scrolls as ever, yet nothing of it changes on the screen,
so only the player does), enters play, and runs bench/latencia-tecla on both windows at once:
TRIALS presses of player one's Right and Left in turn through XTest, each timed from the press to
the first read of the window that differs.

    bench/latencia.py BUILD_FOLDER [TRIALS] [RUNS] [--antes GAME] [--escala N]

With --escala N both games are started with --scale N on an X screen large enough for it.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import em_jogo
from em_jogo import harness

MAR_PARADO = (20, 70, 130)  # the still sea's colour


def lados(build, antes):
    """This build's game, and a previous build's beside it when one is given."""
    sides = [("this build", os.path.join(build, "mar-aberto"))]
    if antes:
        sides.append(("previous", antes))
    return sides


class EmJogoParado:
    """One game in play on screen 1 over the still sea."""

    def __init__(self, binary, build, escala=1):
        # Room for the window at its scale beside the panels the game leaves room for.
        tela = (harness.WIDTH * escala + 100, harness.HEIGHT * escala + 200)
        self.xvfb = harness.Xvfb(24, tela) if escala > 1 else harness.Xvfb(24)
        self.game = None
        try:
            harness.GAME_BIN = binary
            harness.IMAGES_DIR = os.path.join(build, "Arquivos", "Imagens")
            mar = harness.Bitmap(harness.WIDTH, 1800, MAR_PARADO).bmp()
            comando = [binary, "--scale", str(escala)] if escala > 1 else None
            self.game = harness.Game(self.xvfb, harness.work_folder("real", {"mar.bmp": mar}),
                                     command=comando)
            menu = self.game.start()
            self.game.press("Return")
            self.game.wait_until(lambda s: em_jogo.differs(s, menu), 10, "play to start")
            time.sleep(1)
        except BaseException:
            self.close()
            raise

    def sonda(self, build, trials):
        return subprocess.Popen([os.path.join(build, "bench", "latencia-tecla"),
                                 str(self.game.window), str(trials)], env=self.xvfb.env,
                                stdout=subprocess.PIPE, text=True)

    def close(self):
        if self.game:
            self.game.stop()
        self.xvfb.close()


def resultado(process):
    out = process.communicate()[0]
    line = [l for l in out.splitlines() if l.startswith("resultado ")]
    if process.returncode != 0 or not line:
        raise RuntimeError("latencia-tecla failed: " + out)
    return {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line[-1])}


def medir(build, trials, runs, antes=None, escala=1):
    """{side: [per run {'mediana', 'p99', 'n', 'falhas', ...}]}, printed as it goes."""
    sides = lados(build, antes)
    print("Key press to the first changed pixel in play, 24-bit Xvfb, at %dx, %d runs of %d "
          "presses, both games at once (load average 1/5/15 min at the start of each run)"
          % (escala, runs, trials))
    print("%-4s %-14s %-18s %9s %9s %7s %7s" % ("run", "load", "build", "median", "p99",
                                                "n", "lost"))
    figures = {name: [] for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, binary: EmJogoParado(binary, build, escala), sides) as games:
            probes = [g.sonda(build, trials) for g in games]
            results = [resultado(p) for p in probes]
        for (name, _), f in zip(sides, results):
            figures[name].append(f)
            print("%-4d %-14s %-18s %6.2f ms %6.2f ms %7d %7d" % (
                run, load, name, f["mediana"], f["p99"], f["n"], f["falhas"]))
        sys.stdout.flush()
    print("load average at the end: %s" % em_jogo.load())
    for name, _ in sides:
        med = [f["mediana"] for f in figures[name]]
        p99 = [f["p99"] for f in figures[name]]
        print("%-18s median %.2f ms (%.2f to %.2f), p99 %.2f ms (%.2f to %.2f)" % (
            name, em_jogo.median(med), min(med), max(med), em_jogo.median(p99), min(p99),
            max(p99)))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("trials", nargs="?", type=int, default=1000)
    parser.add_argument("runs", nargs="?", type=int, default=5)
    parser.add_argument("--antes", help="a previous build's game")
    parser.add_argument("--escala", type=int, default=1, help="the scale both games run at")
    args = parser.parse_intermixed_args()
    medir(os.path.abspath(args.build), args.trials, args.runs, args.antes, args.escala)


if __name__ == "__main__":
    main()
