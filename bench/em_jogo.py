"""The built game in play under an Xvfb of its own, for the benchmarks that watch it from outside.

    with EmJogo(binary, build) as g:   # started, in play on screen 1 with its real pictures
        g.game, g.xvfb                  # the harness's Game and Xvfb
        g.vigia(seconds, every_ms)      # bench/vigia-mar on its window: the sea's steps and pace
"""

import contextlib
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def differs(a, b, grid=20):
    """True when most of a grid of pixels differs between two screenshots."""
    points = [(x, y) for x in range(10, harness.WIDTH, harness.WIDTH // grid)
              for y in range(10, harness.HEIGHT, harness.HEIGHT // grid)]
    return sum(a.pixel(x, y) != b.pixel(x, y) for x, y in points) > len(points) // 2


def load():
    """The machine's load average over 1, 5 and 15 minutes, as text."""
    return "%.1f %.1f %.1f" % os.getloadavg()


@contextlib.contextmanager
def juntos(comeca, itens):
    """One game for each item, started with comeca(*item) and all running at once; every game
    started is closed at the end, also when a later one fails to start."""
    games = []
    try:
        for item in itens:
            games.append(comeca(*item))
        yield games
    finally:
        for g in games:
            g.close()


class EmJogo:
    def __init__(self, binary, build, depth=24):
        self.build = build
        self.xvfb = harness.Xvfb(depth)
        try:
            harness.GAME_BIN = binary
            harness.IMAGES_DIR = os.path.join(build, "Arquivos", "Imagens")
            self.game = harness.Game(self.xvfb, harness.work_folder("real"))
            menu = self.game.start()
            self.game.press("Return")
            self.game.wait_until(lambda s: differs(s, menu), 10, "play to start")
            time.sleep(1)  # past the first passes of play
        except BaseException:
            self.close()
            raise

    def vigia(self, seconds, every_ms=2):
        """Starts bench/vigia-mar on the window; wait() on the result for its figures."""
        return Vigia(self, seconds, every_ms)

    def close(self):
        if getattr(self, "game", None):
            self.game.stop()
        self.xvfb.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Vigia:
    def __init__(self, em_jogo, seconds, every_ms):
        sea = os.path.join(em_jogo.build, "Arquivos", "Imagens", "mar.bmp")
        self.process = subprocess.Popen(
            [os.path.join(em_jogo.build, "bench", "vigia-mar"), sea, str(em_jogo.game.window),
             str(seconds), str(every_ms)], env=em_jogo.xvfb.env, stdout=subprocess.PIPE,
            text=True)

    def wait(self):
        """{'um_px', 'movidos', 'porcento', 'ritmo', ...} and the tool's text."""
        out = self.process.communicate()[0]
        if self.process.returncode != 0:
            raise RuntimeError("vigia-mar failed: " + out)
        line = [l for l in out.splitlines() if l.startswith("resultado ")][-1]
        figures = {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line)}
        return figures, "\n".join(l for l in out.splitlines() if not l.startswith("resultado "))


def median(values):
    v = sorted(values)
    n = len(v)
    return (v[n // 2] + v[(n - 1) // 2]) / 2 if n else float("nan")
