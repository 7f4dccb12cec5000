#!/usr/bin/env python3
"""Ten minutes of the game played round and round, its resident memory read every second.

Each cycle goes root menu (the credits every third cycle) -> play (a screen change there and
back every fifth cycle) -> exit confirmation, no -> play -> exit confirmation, yes -> root menu.
After the first minute the resident set must stay within 1 MiB of its value at that minute.
Runs on demand, not in ./test:

    bench/soak.py BUILD_FOLDER [SECONDS] [--csv FILE]

The route through the screens (Percurso) is also what memcheck.py drives the game through.
"""

import argparse
import itertools
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import (Colour, ZONES, centre, confirmation_at, credits_screen,  # noqa: E402
                     on_screen_1, on_screen_2, root_menu_at)

MIB = 1024 * 1024


def playing(shot):
    return on_screen_1(shot) or on_screen_2(shot)


def apart(shot, rise=60):
    """Player one risen and player two sunk by rise pixels from their start: the players no
    longer share a height, so neither blocks the other on the way right."""
    one, two = shot.box(Colour.P1["up"]), shot.box(Colour.P2["down"])
    top1, top2 = harness.START_BOXES[1][1], harness.START_BOXES[2][1]
    return one and two and one[1] <= top1 - rise and two[1] >= top2 + rise


class Percurso:
    """The game driven from screen to screen, each step waiting until the screen shows its end.

    A key that moves a cursor is tapped and the screen checked, again until it shows the place
    wanted, so a slow game (under valgrind) that misses a tap or sees one twice still gets there.
    Keys that only need to be seen are held until the screen has changed."""

    def __init__(self, game, timeout=20, tap=0.06):
        self.game, self.timeout, self.tap = game, timeout, tap

    def wait(self, condition, what, timeout=None):
        return self.game.wait_until(condition, timeout or self.timeout, what)

    def hold_until(self, keys, condition, what, timeout=None):
        self.game.key_down(*keys)
        try:
            return self.wait(condition, what, timeout)
        finally:
            self.game.key_up(*keys)

    def tap_until(self, key, condition, what):
        # The hold changes from try to try: a game whose pass lasts just so (under valgrind)
        # could otherwise see every tap of one length twice, and a toggle never land.
        deadline = time.monotonic() + self.timeout
        for n in itertools.count():
            self.game.press(key, hold=self.tap * (1.0, 0.5, 1.5)[n % 3])
            try:
                return self.wait(condition, what, max(1.0, 10 * self.tap))
            except harness.GameError:
                if time.monotonic() > deadline or not self.game.running():
                    raise

    def click_until(self, zone, condition, what):
        self.game.move_mouse(*centre(ZONES[zone]))
        self.game.mouse_down()
        try:
            return self.wait(condition, what)
        finally:
            self.game.mouse_up()
            self.game.rest_pointer()

    # -- the steps, each from the screen the one before left

    def credits_by_keys(self):
        self.tap_until("Down", root_menu_at("credits"), "credits selected")
        self.tap_until("Return", credits_screen, "the credits")
        self.tap_until("Return", root_menu_at("credits"), "the root menu after the credits")
        self.tap_until("Up", root_menu_at("play"), "play selected")

    def credits_by_mouse(self):
        self.click_until("credits", credits_screen, "the credits from a click")
        self.click_until("back", root_menu_at("credits"), "the root menu from the credits' back")
        self.tap_until("Up", root_menu_at("play"), "play selected")

    def play(self):
        self.wait(root_menu_at("play"), "the root menu on play")
        self.hold_until(["Return"], on_screen_1, "screen 1")

    def screen_2_and_back(self, timeout=90):
        """From the players' start: apart, then both right onto screen 2 and left back again.
        Side by side at one height the one behind would stop against the other for good."""
        self.hold_until(["Up", "s"], apart, "the players at two heights", timeout)
        self.hold_until(["Right", "d"], on_screen_2, "screen 2", timeout)
        self.hold_until(["Left", "a"], on_screen_1, "screen 1 again", timeout)

    def confirmation(self):
        self.hold_until(["Escape"], confirmation_at("no"), "the exit confirmation on no")

    def answer_no(self):
        self.confirmation()
        self.tap_until("Return", playing, "play after no")

    def answer_yes(self):
        self.confirmation()
        self.tap_until("Right", confirmation_at("yes"), "yes selected")
        # Yes by the mouse: each cycle then uses the confirmation's pointer zone as well as its
        # keys (Right chooses yes, Enter answers no).
        self.click_until("yes", root_menu_at("play"), "the root menu after yes")

    def quit(self):
        self.tap_until("Up", root_menu_at("exit"), "exit selected")
        self.game.press("Return")


def resident(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise RuntimeError("no VmRSS for %d" % pid)


class Sampler(threading.Thread):
    """Reads the game's resident set every second, from the moment it is started."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.samples, self.halt = pid, [], threading.Event()
        self.began = time.monotonic()

    def run(self):
        second = 0
        while not self.halt.is_set():
            try:
                self.samples.append((time.monotonic() - self.began, resident(self.pid)))
            except (OSError, RuntimeError):
                return
            second += 1
            self.halt.wait(max(0.0, self.began + second - time.monotonic()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="the build folder (holds mar-aberto)")
    parser.add_argument("seconds", nargs="?", type=int, default=600)
    parser.add_argument("--csv", help="write the samples (seconds, bytes) to this file")
    args = parser.parse_args()
    harness.GAME_BIN = os.path.join(os.path.abspath(args.build), "mar-aberto")

    with harness.Xvfb(24) as x, harness.Game(x) as game:
        route = Percurso(game)
        game.start(root_menu_at("play"))
        sampler = Sampler(game.process.pid)
        sampler.start()
        cycles = changes = 0
        counts = {"credits": 0, "screen changes": 0, "no": 0, "yes": 0}
        while time.monotonic() - sampler.began < args.seconds:
            if cycles % 3 == 0:
                (route.credits_by_keys if cycles % 6 == 0 else route.credits_by_mouse)()
                counts["credits"] += 1
            route.play()
            if cycles % 5 == 1:
                route.screen_2_and_back()
                changes += 2
            route.answer_no()
            route.answer_yes()
            counts["no"] += 1
            counts["yes"] += 1
            cycles += 1
        counts["screen changes"] = changes
        sampler.halt.set()
        sampler.join()
        route.quit()
        code = game.wait_exit(10)

    samples = sampler.samples
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("seconds,rss_bytes\n")
            f.writelines("%.1f,%d\n" % s for s in samples)
    after = [rss for t, rss in samples if t >= 60]
    if not after:
        sys.exit("the run was shorter than a minute: nothing to compare")
    base = after[0]
    spread = max(abs(rss - base) for rss in after)
    print("%d cycles in %.0f s (%s); exit code %d" % (
        cycles, samples[-1][0], ", ".join("%s %d" % kv for kv in counts.items()), code))
    print("resident set: %.2f MiB at start, %.2f MiB at 60 s; after it min %.2f, max %.2f, "
          "last %.2f MiB; largest distance from the 60 s value %.3f MiB (%d samples)" % (
              samples[0][1] / MIB, base / MIB, min(after) / MIB, max(after) / MIB,
              after[-1] / MIB, spread / MIB, len(samples)))
    flat = spread <= MIB and code == 0
    print("FLAT" if flat else "NOT FLAT (or the game did not end with 0)")
    sys.exit(0 if flat else 1)


if __name__ == "__main__":
    main()
