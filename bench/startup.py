#!/usr/bin/env python3
"""Start-up time: process start to the root menu's first picture, on an 800 x 600 Xvfb screen.

Runs bench/tempo-inicio (which forks the game and polls the screen in a tight loop) on an X
server of its own, at 24 and 16 bits, RUNS times each, then bench/etapas-inicio, which times the
same start-up step by step inside one process.

    bench/startup.py BUILD_FOLDER [RUNS]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = sys.argv[2] if len(sys.argv) > 2 else "20"
    for depth in (24, 16):
        with harness.Xvfb(depth, (harness.WIDTH, harness.HEIGHT)) as x:
            # No xmessage on the game's PATH: a message box would block the run.
            env = dict(x.env, PATH="/nonexistent")
            print("Xvfb %dx%dx%d, %s runs" % (harness.WIDTH, harness.HEIGHT, depth, runs))
            sys.stdout.flush()
            subprocess.run([os.path.join(build, "bench", "tempo-inicio"),
                            os.path.join(build, "mar-aberto"), build, runs], env=env, check=True)
            print("Inside the process, step by step (3 runs):")
            for _ in range(3):
                sys.stdout.flush()
                subprocess.run([os.path.join(build, "bench", "etapas-inicio")], cwd=build,
                               env=env, check=True)
            print()


if __name__ == "__main__":
    main()
