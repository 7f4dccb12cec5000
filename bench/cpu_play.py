#!/usr/bin/env python3
"""The CPU that a minute of play at the steady pace takes.

Starts the built game with its real pictures under an Xvfb screen of its own (24-bit), enters
play with Enter, and reads the game's and the X server's utime + stime from /proc/PID/stat every
second for 60 s. For the middle 30 s both players are steered: half a second apart (up and
down), then right until they have crossed to screen 2 and stopped at its edge; nothing is held
for the rest.

    bench/cpu_play.py BUILD_FOLDER [SECONDS] [DEPTH] [--perf]

With --perf, once the minute is measured, perf samples the game for 10 s more of play (players
at rest) and the functions that take its time are listed.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields of the whole line; all threads are counted.
    return (int(fields[11]) + int(fields[12])) / TICK


def differs(a, b, grid=20):
    """True when most of a grid of pixels differs between two screenshots."""
    points = [(x, y) for x in range(10, harness.WIDTH, harness.WIDTH // grid)
              for y in range(10, harness.HEIGHT, harness.HEIGHT // grid)]
    return sum(a.pixel(x, y) != b.pixel(x, y) for x, y in points) > len(points) // 2


def where_the_time_goes(pid):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        subprocess.run(["perf", "record", "-q", "-F", "2000", "-o", data, "-p", str(pid), "--",
                        "sleep", "10"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        report = subprocess.run(["perf", "report", "-i", data, "--stdio", "--no-children",
                                 "--sort", "dso,sym"], check=True, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True).stdout
    rows = [line for line in report.splitlines() if line.strip() and not line.startswith("#")]
    print("perf, 10 s of play with no key held: the game's samples by library and function")
    for line in rows[:12]:
        print("  " + line.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("seconds", nargs="?", type=int, default=60)
    parser.add_argument("depth", nargs="?", type=int, default=24)
    parser.add_argument("--perf", action="store_true")
    args = parser.parse_args()
    build, seconds, depth = os.path.abspath(args.build), args.seconds, args.depth
    harness.GAME_BIN = os.path.join(build, "mar-aberto")
    harness.IMAGES_DIR = os.path.join(build, "Arquivos", "Imagens")

    with harness.Xvfb(depth) as x, harness.Game(x, harness.work_folder("real")) as game:
        menu = game.start()
        game.press("Return")
        game.wait_until(lambda s: differs(s, menu), 10, "play to start")
        time.sleep(1)  # past the first passes of play
        pids = {"game": game.process.pid, "Xvfb": x.process.pid}
        start = {k: cpu_seconds(p) for k, p in pids.items()}
        began = time.monotonic()
        samples = []
        held = False
        for second in range(1, seconds + 1):
            if second == seconds // 4 + 1:
                # Apart first: at one height the player behind stops against the other for good.
                game.press("Up", "s", hold=0.5)
                game.key_down("Right", "d")
                held = True
            if second == 3 * seconds // 4 + 1:
                game.key_up("Right", "d")
                held = False
            time.sleep(max(0.0, began + second - time.monotonic()))
            samples.append((time.monotonic() - began, held,
                            {k: cpu_seconds(p) for k, p in pids.items()}))
        if not game.running():
            sys.exit("the game ended during the measurement")
        wall = samples[-1][0]

        def share(name, first=0, last=len(samples)):
            before = start[name] if first == 0 else samples[first - 1][2][name]
            span = samples[last - 1][0] - (0 if first == 0 else samples[first - 1][0])
            return 100.0 * (samples[last - 1][2][name] - before) / span

        q1, q3 = seconds // 4, 3 * seconds // 4
        print("Play at the steady pace, %d-bit Xvfb, %.1f s measured (CPU from /proc/PID/stat, "
              "%d ticks a second)" % (depth, wall, TICK))
        print("%-6s %12s %14s %14s" % ("", "whole run", "keys held", "no key held"))
        for name in ("game", "Xvfb"):
            idle = (share(name, 0, q1) * q1 + share(name, q3, seconds) * (seconds - q3)) / (
                q1 + seconds - q3)
            print("%-6s %11.1f%% %13.1f%% %13.1f%%" % (name, share(name), share(name, q1, q3),
                                                      idle))
        print("of one core; the keys held were Right and D, for the middle %d s" % (q3 - q1))
        if args.perf:
            where_the_time_goes(pids["game"])


if __name__ == "__main__":
    main()
