#!/usr/bin/env python3
"""Start-up time: process start to the root menu's first picture, on an 800 x 600 Xvfb screen.

Runs bench/tempo-inicio (which forks the game and polls the screen in a tight loop) on an X
server of its own, at 24 and 16 bits, RUNS times each, for the game and, with --antes, a previous
build's game, then bench/etapas-inicio STEP_RUNS times,
which times the same start-up step by step inside one process and splits each step into the
library's calls and the game's own code; those are summed up as median and range.

    bench/startup.py BUILD_FOLDER [--antes GAME] [RUNS [STEP_RUNS]]
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

CALLS = ("allegro_init (opens the X display)", "set_gfx_mode (the window)", "install_timer",
         "install_int_ex (the clock)", "install_keyboard (opens an X input method)",
         "install_mouse", "the BMP reader and colour conversion (8 loads)",
         "  of it the sea (mar.bmp)", "get_rle_sprite (the barrier's sprite)")


def median(v):
    v = sorted(v)
    return (v[len(v) // 2] + v[(len(v) - 1) // 2]) / 2


def steps(build, env, runs):
    rows = []
    for _ in range(runs):
        out = subprocess.run([os.path.join(build, "bench", "etapas-inicio")], cwd=build, env=env,
                             check=True, stdout=subprocess.PIPE, text=True).stdout
        line = [l for l in out.splitlines() if l.startswith("etapas ")][-1]
        rows.append({k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line)})

    def show(name, values):
        print("  %-52s median %6.1f ms (%.1f to %.1f)" % (name, median(values), min(values),
                                                         max(values)))

    library_init = [sum(r["c%d" % c] for c in range(6)) for r in rows]
    library_load = [r["c6"] + r["c8"] for r in rows]
    show("library, window, timer, keyboard, mouse", [r["iniciar"] for r in rows])
    show("  of it the library's calls", library_init)
    for c in range(6):
        show("    " + CALLS[c], [r["c%d" % c] for r in rows])
    # The game's own is a difference of two clock readings: never below nothing.
    show("  of it the game's own", [max(0.0, r["iniciar"] - l) for r, l in zip(rows, library_init)])
    show("pictures checked and loaded", [r["montar"] for r in rows])
    show("  of it the library's calls", library_load)
    for c in (6, 7, 8):
        show("    " + CALLS[c], [r["c%d" % c] for r in rows])
    show("  of it the game's own (the check, the mask scan)",
         [max(0.0, r["montar"] - l) for r, l in zip(rows, library_load)])
    print("  %-52s %6d ms (the game's own wait)" % ("the root menu's pause before its first pass",
                                                   200))
    show("the first pass, sent to the X server", [r["primeiro_passo"] for r in rows])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    args = sys.argv[1:]
    sides = [("this build", "mar-aberto")]
    if "--antes" in args:
        i = args.index("--antes")
        sides.append(("previous", os.path.abspath(args[i + 1])))
        del args[i:i + 2]
    build = os.path.abspath(args[0])
    runs = args[1] if len(args) > 1 else "20"
    step_runs = int(args[2]) if len(args) > 2 else 9
    for depth in (24, 16):
        with harness.Xvfb(depth, (harness.WIDTH, harness.HEIGHT)) as x:
            # No xmessage on the game's PATH: a message box would block the run.
            env = dict(x.env, PATH="/nonexistent")
            print("Xvfb %dx%dx%d, %s runs, load average %.1f %.1f %.1f" % (
                (harness.WIDTH, harness.HEIGHT, depth, runs) + os.getloadavg()))
            sys.stdout.flush()
            for name, binary in sides:
                print("%s:" % name)
                sys.stdout.flush()
                subprocess.run([os.path.join(build, "bench", "tempo-inicio"),
                                os.path.join(build, binary), build, runs], env=env, check=True)
            print("Inside the process, step by step (%d runs):" % step_runs)
            steps(build, env, step_runs)
            print("load average %.1f %.1f %.1f" % os.getloadavg())
            print()
            sys.stdout.flush()


if __name__ == "__main__":
    main()
