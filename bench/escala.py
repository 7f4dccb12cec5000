#!/usr/bin/env python3
"""The window at each scale side by side: the game's CPU, the X server's, the frames that reach
the window and the pace.

Each run starts the game three times at once, each under a 24-bit Xvfb of its own sized for one
scale (1024x768: 1x, 2560x1440: 2x, 3840x2160: 3x), with the real pictures, and enters play with
Enter. For SECONDS, bench/vigia-mar reads one column of each window every 10 ms (the pace), while
the game's and its server's utime + stime are read from /proc (all threads); then for SECONDS
more every 2 ms (the share of the sea's moves shown as 1 px steps: every pass its own frame).
Nothing is held during play.

    bench/escala.py BUILD_FOLDER [RUNS] [SECONDS]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import em_jogo  # noqa: E402
import harness  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")
DESKTOPS = ((1, (1024, 768)), (2, (2560, 1440)), (3, (3840, 2160)))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


class EmEscala:
    """The game in play on a desktop of the given size."""

    def __init__(self, build, size):
        self.build = build
        self.xvfb = harness.Xvfb(24, size)
        self.game = None
        try:
            harness.GAME_BIN = os.path.join(build, "mar-aberto")  # and its picture catalogue
            harness.IMAGES_DIR = os.path.join(build, "Arquivos", "Imagens")
            self.game = harness.Game(self.xvfb, harness.work_folder("real"),
                                     command=[harness.GAME_BIN])
            self.game.find_window()
            time.sleep(1.5)
            self.game.press("Return")
            time.sleep(1.5)  # past the first passes of play
        except BaseException:
            self.close()
            raise

    def vigia(self, seconds, every_ms, scale):
        sea = os.path.join(self.build, "Arquivos", "Imagens", "mar.bmp")
        v = em_jogo.Vigia.__new__(em_jogo.Vigia)
        v.process = em_jogo.subprocess.Popen(
            [os.path.join(self.build, "bench", "vigia-mar"), sea, str(self.game.window),
             str(seconds), str(every_ms), "700", str(scale)], env=self.xvfb.env,
            stdout=em_jogo.subprocess.PIPE, text=True)
        return v

    def close(self):
        if self.game:
            self.game.stop()
        self.xvfb.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    print("The three scales at once, %d runs of %.0f s + %.0f s" % (runs, seconds, seconds))
    print("%-4s %-14s %-6s %10s %10s %10s %8s" % ("run", "load", "scale", "game %CPU",
                                                 "Xvfb %CPU", "passes/s", "1 px"))
    figures = {n: {"game": [], "Xvfb": [], "ritmo": [], "px": []} for n, _ in DESKTOPS}
    for run in range(1, runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, size: EmEscala(build, size), DESKTOPS) as games:
            before = [(cpu_seconds(g.game.process.pid), cpu_seconds(g.xvfb.process.pid))
                      for g in games]
            started = time.monotonic()
            watchers = [g.vigia(seconds, 10, n) for g, (n, _) in zip(games, DESKTOPS)]
            paces = [w.wait()[0] for w in watchers]
            spent = time.monotonic() - started
            after = [(cpu_seconds(g.game.process.pid), cpu_seconds(g.xvfb.process.pid))
                     for g in games]
            watchers = [g.vigia(seconds, 2, n) for g, (n, _) in zip(games, DESKTOPS)]
            frames = [w.wait()[0] for w in watchers]
        for (n, _), b, a, p, f in zip(DESKTOPS, before, after, paces, frames):
            game = 100 * (a[0] - b[0]) / spent
            server = 100 * (a[1] - b[1]) / spent
            fig = figures[n]
            fig["game"].append(game)
            fig["Xvfb"].append(server)
            fig["ritmo"].append(p["ritmo"])
            fig["px"].append(f["porcento"])
            print("%-4d %-14s %-6s %10.1f %10.1f %10.2f %7.1f%%" % (run, load, "%dx" % n, game,
                                                                   server, p["ritmo"],
                                                                   f["porcento"]))
        sys.stdout.flush()
    print("load average at the end: %s" % em_jogo.load())
    base = em_jogo.median(figures[1]["game"])
    for n, _ in DESKTOPS:
        fig = figures[n]
        line = ["%dx:" % n]
        for key, unit in (("game", "%"), ("Xvfb", "%"), ("ritmo", " passes/s"), ("px", "%")):
            v = fig[key]
            line.append("%s %.1f%s (%.1f to %.1f)" % (key, em_jogo.median(v), unit, min(v),
                                                       max(v)))
        line.append("game/1x %.2f" % (em_jogo.median(fig["game"]) / base if base else 0))
        print("  ".join(line))


if __name__ == "__main__":
    main()
