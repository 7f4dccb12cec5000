#!/usr/bin/env python3
"""The game's goals, each measured beside a previous build in one run and printed beside its goal.

    bench/metas.py BUILD_FOLDER [--antes PREVIOUS_BUILD_FOLDER] [--runs N] [--seconds S]
                   [--carga N] [--trials N] [--only NAME,...]

Each run starts this build's game and the previous build's (when given) at once, each under an
Xvfb of its own (24 bits, with the real pictures), and reads the utime + stime of both games and
both X servers from /proc over SECONDS:
- menu: the root menu left alone, at 1x and at 2x (a 2560 x 1440 desktop);
- play: play on screen 1 with no key held, at 1x and at 3x (3840 x 2160);
- minimised: play, the window minimised under openbox;
- frames: the share of the sea's moves that reach the window as 1 px steps (every pass its own
  frame; bench/vigia-mar), at 1x and 2x, with CARGA busy loops added to the machine's load;
- pass: screen 1's pass (bench/bench-passos) over one memcpy of the window's bytes, at 32 and
  16 bpp, the previous build's pass over this build's memcpy: the mean pass over the sea's cycle
  of 15, a pass with the sea moving, and one with the sea and both boats moving;
- latency: key press to the first changed pixel in play (bench/latencia.py).
Every figure is the median and range of RUNS runs, with the load average at the start of each.
"""

import argparse
import contextlib
import os
import re
import subprocess
import sys
import time

import em_jogo
import latencia
from em_jogo import harness

TICK = os.sysconf("SC_CLK_TCK")
DESKTOPS = {1: (1024, 768), 2: (2560, 1440), 3: (3840, 2160)}
JANELA = re.compile(r"^window memcpy (\d+) bpp ([\d.]+) us")
PASSO = re.compile(r"^Tela1\s+(\d+)\s+([\d.]+)\s")
MOVENDO = re.compile(r"^Tela1Mar\s+(\d+)\s+([\d.]+)\s")
TUDO = re.compile(r"^Tela1Tudo\s+(\d+)\s+([\d.]+)\s")
# A pass in which things move, over one memcpy of the window's bytes, at most.
MOVENDO_METAS = {32: 1.2, 16: 1.5}


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def faixa(v, fmt="%.1f"):
    if not v:
        return "-"
    return (fmt + " (" + fmt + " to " + fmt + ")") % (em_jogo.median(v), min(v), max(v))


class Janela:
    """One game on a desktop of its own: in the root menu, or in play, or in play minimised."""

    def __init__(self, build, binary, scale, where):
        self.xvfb = harness.Xvfb(24, DESKTOPS[scale])
        self.wm = self.game = None
        try:
            if where == "minimised":
                self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.xvfb.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(0.5)
            harness.GAME_BIN = binary
            harness.IMAGES_DIR = os.path.join(build, "Arquivos", "Imagens")
            self.game = harness.Game(self.xvfb, harness.work_folder("real"),
                                     command=[binary])
            self.game.find_window()
            time.sleep(1.5)
            self.game.rest_pointer()
            if where != "menu":
                self.game.press("Return")
                time.sleep(1.5)  # past the first passes of play
            if where == "minimised":
                self.xvfb.xdotool("windowminimize", "--sync", str(self.game.window))
                time.sleep(0.5)
        except BaseException:
            self.close()
            raise

    def cpu(self):
        return cpu_seconds(self.game.process.pid), cpu_seconds(self.xvfb.process.pid)

    def vigia(self, build, seconds, scale):
        sea = os.path.join(build, "Arquivos", "Imagens", "mar.bmp")
        v = em_jogo.Vigia.__new__(em_jogo.Vigia)
        v.process = subprocess.Popen(
            [os.path.join(build, "bench", "vigia-mar"), sea, str(self.game.window),
             str(seconds), "2", "700", str(scale)], env=self.xvfb.env, stdout=subprocess.PIPE,
            text=True)
        return v

    def close(self):
        if self.game:
            self.game.stop()
        if self.wm:
            self.wm.terminate()
            self.wm.wait(5)
        self.xvfb.close()


def lados(build, antes):
    sides = [("this build", os.path.join(build, "mar-aberto"))]
    if antes:
        sides.append(("previous", os.path.join(antes, "mar-aberto")))
    return sides


def custo(sides, build, runs, seconds, scale, where):
    """{side: {'game': [%], 'Xvfb': [%]}} of a core, both sides at once."""
    print("== CPU, %s at %dx: %d runs of %d s, %% of one core" % (where, scale, runs, seconds))
    out = {name: {"game": [], "Xvfb": []} for name, _ in sides}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, b: Janela(build, b, scale, where), sides) as games:
            before = [g.cpu() for g in games]
            t0 = time.monotonic()
            time.sleep(seconds)
            spent = time.monotonic() - t0
            after = [g.cpu() for g in games]
            for g in games:
                if not g.game.running():
                    sys.exit("a game ended during the measurement")
        cells = []
        for (name, _), b, a in zip(sides, before, after):
            game, server = (100.0 * (a[i] - b[i]) / spent for i in (0, 1))
            out[name]["game"].append(game)
            out[name]["Xvfb"].append(server)
            cells.append("%s: game %.1f%%, Xvfb %.1f%%" % (name, game, server))
        print("%-4d %-14s %s" % (run, load, "; ".join(cells)))
        sys.stdout.flush()
    return out


@contextlib.contextmanager
def carga(n):
    """n busy loops beside the measurement, as a machine that is compiling."""
    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(n)]
    try:
        yield
    finally:
        for p in loops:
            p.kill()
            p.wait()


def quadros(sides, build, runs, seconds, scale, busy):
    print("== frames at %dx: sea moves shown as 1 px steps, %d runs of %d s, %d busy loops added"
          % (scale, runs, seconds, busy))
    out = {name: [] for name, _ in sides}
    with carga(busy):
        for run in range(1, runs + 1):
            load = em_jogo.load()
            with em_jogo.juntos(lambda _, b: Janela(build, b, scale, "play"), sides) as games:
                results = [w.wait()[0] for w in [g.vigia(build, seconds, scale) for g in games]]
            cells = []
            for (name, _), f in zip(sides, results):
                out[name].append(f["porcento"])
                cells.append("%s %.1f%% of %d moves, %.1f passes/s" % (
                    name, f["porcento"], f["movidos"], f["ritmo"]))
            print("%-4d %-14s %s" % (run, load, "; ".join(cells)))
            sys.stdout.flush()
    return out


def passos(build, antes, runs):
    """{'janela': {bpp: [us]}, side: {bpp: [pass us]}}, the builds in turn in each run."""
    print("== screen 1's pass over one memcpy of the window's bytes, %d runs, the builds in turn"
          % runs)
    programs = [("this build", build)] + ([("previous", antes)] if antes else [])
    out = {"janela": {32: [], 16: []}}
    for name, _ in programs:
        out[name] = {32: [], 16: []}
        out[name + " moving"] = {32: [], 16: []}
        out[name + " all moving"] = {32: [], 16: []}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        cells = []
        for name, folder in programs:
            text = subprocess.run(
                [os.path.join(folder, "bench", "bench-passos"), "--benchmark_color=false",
                 "--benchmark_repetitions=6", "--benchmark_filter=Tela1|Janela"], check=True,
                text=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
            for line in text.splitlines():
                m = PASSO.match(line)
                if m:
                    out[name][int(m.group(1))].append(float(m.group(2)))
                    cells.append("%s %s bpp %s us" % (name, m.group(1), m.group(2)))
                m = MOVENDO.match(line)  # builds before 2ecf5f9 have no such row
                if m:
                    out[name + " moving"][int(m.group(1))].append(float(m.group(2)))
                m = TUDO.match(line)  # nor builds before ca35dc8 this one
                if m:
                    out[name + " all moving"][int(m.group(1))].append(float(m.group(2)))
                m = JANELA.match(line)
                if m and name == "this build":
                    out["janela"][int(m.group(1))].append(float(m.group(2)))
                    cells.append("memcpy %s bpp %s us" % m.group(1, 2))
        print("%-4d %-14s %s" % (run, load, "; ".join(cells)))
        sys.stdout.flush()
    return out


def argumentos(doc, seconds):
    """The arguments every bench of a build beside a previous one takes: the build folder, the
    previous build's (--antes), the runs and each run's seconds."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--antes", help="a previous build folder (its mar-aberto, bench/)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=seconds)
    return parser


def main():
    parser = argumentos(__doc__, 10)
    parser.add_argument("--carga", type=int, default=12, help="busy loops for the frames")
    parser.add_argument("--trials", type=int, default=300)
    parser.add_argument("--only", default="menu,play,minimised,frames,pass,latency")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    antes = os.path.abspath(args.antes) if args.antes else None
    only = set(args.only.split(","))
    sides = lados(build, antes)
    print("load average at the start: %s; %s" % (
        em_jogo.load(), "previous build: " + antes if antes else "no previous build"))
    n, s = args.runs, args.seconds
    f = {}
    if "menu" in only:
        f["menu1"] = custo(sides, build, n, s, 1, "menu")
        f["menu2"] = custo(sides, build, n, s, 2, "menu")
    if "play" in only:
        f["play1"] = custo(sides, build, n, s, 1, "play")
        f["play3"] = custo(sides, build, n, s, 3, "play")
    if "minimised" in only:
        f["min"] = custo(sides, build, n, s, 1, "minimised")
    if "frames" in only:
        f["frames1"] = quadros(sides, build, n, 2 * s, 1, args.carga)
        f["frames2"] = quadros(sides, build, n, 2 * s, 2, args.carga)
    if "pass" in only:
        f["pass"] = passos(build, antes, n)
    if "latency" in only:
        f["lat"] = latencia.medir(build, args.trials, n, sides[1][1] if antes else None)
    print("load average at the end: %s" % em_jogo.load())
    tabela(f, sides)


def tabela(f, sides):
    a = sides[0][0]
    b = sides[1][0] if len(sides) > 1 else None
    med = em_jogo.median
    rows = []

    def row(what, mine, theirs, goal, met):
        rows.append((what, mine, theirs, goal, "-" if met is None else ("yes" if met else "no")))

    def both(d, key):
        return d[a][key], (d[b][key] if b else [])

    def soma(d, side):
        return [x + y for x, y in zip(d[side]["game"], d[side]["Xvfb"])]

    if "menu1" in f:
        g, g0 = both(f["menu1"], "game")
        x, x0 = both(f["menu1"], "Xvfb")
        row("root menu left alone 1x, game %", faixa(g), faixa(g0), "<= 3", med(g) <= 3)
        row("root menu left alone 1x, X server %", faixa(x), faixa(x0), "<= 1", med(x) <= 1)
        x, x0 = both(f["menu2"], "Xvfb")
        row("root menu left alone 2x, X server %", faixa(x), faixa(x0), "<= 2", med(x) <= 2)
    if "play1" in f:
        t, t0 = soma(f["play1"], a), soma(f["play1"], b) if b else []
        row("idle play 1x, game + X server %", faixa(t), faixa(t0),
            "<= 60% of previous", med(t) <= 0.6 * med(t0) if b else None)
        x, x0 = both(f["play3"], "Xvfb")
        row("idle play 3x, X server %", faixa(x), faixa(x0), "<= 50% of previous",
            med(x) <= 0.5 * med(x0) if b else None)
    if "min" in f:
        g, g0 = both(f["min"], "game")
        row("minimised in play, game %", faixa(g), faixa(g0), "< 1", med(g) < 1)
    if "frames1" in f:
        for k, goal in (("frames1", 99), ("frames2", 98)):
            v = f[k][a]
            row("frames, each pass its own, %sx %%" % k[-1], faixa(v),
                faixa(f[k][b]) if b else "-", ">= %d" % goal, med(v) >= goal)
    if "pass" in f:
        p = f["pass"]
        for bpp in (32, 16):
            j = med(p["janela"][bpp])
            mine = [x / j for x in p[a][bpp]]
            theirs = [x / j for x in p[b][bpp]] if b else []
            row("screen-1 pass / window memcpy, %d bpp" % bpp, faixa(mine, "%.2f"),
                faixa(theirs, "%.2f"), "<= 2.0", med(mine) <= 2.0)
            meta = MOVENDO_METAS[bpp]
            for kind, what in ((" moving", "the sea"), (" all moving", "the sea and both boats")):
                moving = [x / j for x in p[a + kind][bpp]]
                theirs = [x / j for x in p[b + kind][bpp]] if b and p[b + kind][bpp] else []
                row("... a pass with %s moving, %d bpp" % (what, bpp), faixa(moving, "%.2f"),
                    faixa(theirs, "%.2f") if theirs else "-", "<= %.1f" % meta,
                    med(moving) <= meta)
    if "lat" in f:
        lat = f["lat"]
        for key in ("mediana", "p99"):
            mine = [r[key] for r in lat[a]]
            theirs = [r[key] for r in lat[b]] if b else []
            row("key to screen, %s ms" % ("median" if key == "mediana" else key),
                faixa(mine, "%.2f"), faixa(theirs, "%.2f"), "no worse than previous",
                med(mine) <= med(theirs) * 1.05 if b else None)
    print("\n%-40s | %-26s | %-26s | %-22s | %s" % ("goal", a, b or "previous", "goal", "met"))
    for r in rows:
        print("%-40s | %-26s | %-26s | %-22s | %s" % r)


if __name__ == "__main__":
    main()
