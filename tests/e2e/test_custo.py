"""What pictures may cost: seven of the costliest files the budget lets through, files far over
it, a start-up short of memory, and a picture swapped while the game starts."""

import math
import os
import random
import subprocess
import threading
import time

from harness import (CATALOGUE, E2ETestCase, GAME_PATH, Game, GameError, PICTURE,
                     PICTURES_FOLDER, _file_header, _info_header, cpu_seconds, test_pictures,
                     work_folder)

MIB = 1 << 20

# The largest each picture may be: four times the pixels the game shows of it, twice each side
# (the sea 1600 x 3600, a background 1600 x 1200, a sheet 1406 x 718).
SIDE = math.isqrt(CATALOGUE["vezes_a_area"])
assert SIDE * SIDE == CATALOGUE["vezes_a_area"]
AT_BUDGET = {p["arquivo"]: (SIDE * p["largura"], SIDE * p["altura"])
             for p in CATALOGUE["imagens"]}
SEA = next(p for p in CATALOGUE["imagens"] if p["chave"] == "mar")
SEA_CROP = "-crop %dx%d+0+0" % (SEA["largura"], SEA["altura"])  # 800x1800


def checkerboard32(width, height, colour=(10, 200, 30)):
    """32-bit pixels, pink and colour in turn: the most bytes to read and to decode, and the
    longest run-length copy a picture of that size can have."""
    pink, other = bytes((255, 0, 255, 0)), bytes((colour[2], colour[1], colour[0], 0))
    even = (pink + other) * (width // 2) + (pink if width % 2 else b"")
    odd = (other + pink) * (width // 2) + (other if width % 2 else b"")
    data = b"".join(even if y % 2 == 0 else odd for y in range(height))
    return _file_header(54 + len(data), 54) + _info_header(width, height, 32, 0, len(data)) + data


def rle8_declaring(width, height):
    """A 60-byte RLE8 file that declares width x height pixels, all black."""
    palette = bytes(4)
    stream = b"\x00\x01"
    offset = 14 + 40 + len(palette)
    return (_file_header(offset + len(stream), offset) +
            _info_header(width, height, 8, 1, len(stream), colours=1) + palette + stream)


def worst_pictures():
    return {name: checkerboard32(w, h) for name, (w, h) in AT_BUDGET.items()}


def outcome(game, timeout=60):
    """The exit code of a run that either shows its first picture (and is then left with Esc)
    or ends on its own at start-up."""
    try:
        game.start(timeout=timeout)
        game.press("Escape")
    except (GameError, subprocess.CalledProcessError):
        pass  # it ended, or is ending, at start-up: its window went as it was looked for
    return game.wait_exit(60)


def peak_resident_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise AssertionError("no VmHWM for %d" % pid)


class Custo(E2ETestCase):
    TIME_LIMIT = 600  # only against a hang: every run here has a time-out of its own

    def test_seven_costliest_pictures_within_400_mib_and_ten_ordinary_starts(self):
        # The cost in processor time to the first picture, beside a start on ordinary pictures
        # under the same server: the machine's speed and load cancel out.
        xvfb = self.xvfb(24)  # 32-bit bitmaps, the costliest depth
        costs = []
        for folder in (work_folder(), work_folder(replace=worst_pictures())):
            with Game(xvfb, folder) as game:
                game.start(timeout=60)
                costs.append(cpu_seconds(game.process.pid))
                peak = peak_resident_mib(game.process.pid)
                game.press("Escape")
                self.assertEqual(game.wait_exit(30), 0)
        self.assertLess(costs[1], 10 * costs[0],
                        "the costliest pictures took %.2f s of processor time to the first "
                        "picture, the ordinary ones %.2f s" % tuple(reversed(costs)))
        self.assertLess(peak, 400)

    def test_pictures_over_their_budget_are_refused_before_any_load(self):
        xvfb = self.xvfb(24)
        # Seven files of 60 bytes that declare 16384 x 16384 pixels each.
        huge = {name: rle8_declaring(16384, 16384) for name in AT_BUDGET}
        # The sea one row over its budget, the rest sound.
        w, h = AT_BUDGET[PICTURE["mar"]]
        over = {PICTURE["mar"]: rle8_declaring(w, h + 1)}
        for pictures, fix in ((huge, SEA_CROP), (over, SEA_CROP)):
            with self.subTest(fix=fix, files=len(pictures)):
                with Game(xvfb, work_folder(replace=pictures)) as game:
                    self.assertEqual(game.wait_exit(30), 255)
                    out = game.stderr()
                    self.assertIn(GAME_PATH.format(PICTURE["mar"]), out)
                    self.assertIn(fix, out)
                    self.assertEqual(xvfb.windows(), [])

    def test_short_of_memory_start_up_ends_with_the_message(self):
        # Address-space limits from below the pictures' first read to above their peak: each
        # run either starts or says it ran short of memory and ends with 255, never a signal.
        xvfb = self.xvfb(24)
        pictures = worst_pictures()
        outcomes = {}
        for mib in range(40, 300, 40):
            with self.subTest(limit_mib=mib):
                with Game(xvfb, work_folder(replace=pictures), memory_limit=mib * MIB) as game:
                    code = outcomes[mib] = outcome(game)
                    self.assertIn(code, (0, 255))
                    if code == 255:
                        self.assertIn("memory", game.stderr())
                        self.assertIn("close other programs", game.stderr())
        self.assertIn(255, outcomes.values(), outcomes)

    def test_a_picture_swapped_while_the_game_starts_is_loaded_as_checked(self):
        # Player one's sheet, read for the player and the cursor, swapped between a sound file
        # and a 65536 x 65536 RLE8 one every millisecond or so.
        xvfb = self.xvfb(24)
        good = test_pictures()[PICTURE["jogador1"]]
        bad = rle8_declaring(65536, 65536)
        codes = []
        for run in range(12):
            folder = work_folder()
            images = os.path.join(folder, PICTURES_FOLDER)
            for name, content in (("good.bmp", good), ("bad.bmp", bad)):
                with open(os.path.join(images, name), "wb") as f:
                    f.write(content)
            sheet = os.path.join(images, PICTURE["jogador1"])
            stop = threading.Event()

            def swap():
                link = sheet + ".new"
                while not stop.is_set():
                    for target in ("good.bmp", "bad.bmp"):
                        os.symlink(target, link)
                        os.replace(link, sheet)
                        time.sleep(random.uniform(0.0002, 0.002))

            swapper = threading.Thread(target=swap)
            swapper.start()
            # The game removes its folder when stopped: the swapping ends first.
            with Game(xvfb, folder) as game:
                try:
                    code = outcome(game)
                finally:
                    stop.set()
                    swapper.join()
                codes.append(code)
                self.assertIn(code, (0, 255), "run %d" % run)
                if code == 255:
                    self.assertIn(GAME_PATH.format(PICTURE["jogador1"]), game.stderr())
                    self.assertIn("larger than 16384", game.stderr())
