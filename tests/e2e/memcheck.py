#!/usr/bin/env python3
"""A whole run of the game under valgrind's memcheck, driven through every screen.

Root menu -> credits (keys) -> credits (mouse) -> play -> screen 2 and back -> exit confirmation,
no -> exit confirmation, yes -> root menu -> exit. The game runs under Xvfb with the test
pictures; valgrind checks every read and write and, at the end, every block still allocated.
bench/valgrind.supp hides only the library's and X11's own allocations (each one explained
there). Runs on demand, not in ./test (it takes minutes):

    tests/e2e/memcheck.py BUILD_FOLDER [--log FILE]

Exit code 0 when valgrind found no invalid access, no use of uninitialised memory and no block
definitely or indirectly lost, and the game itself ended with 0.
"""

import argparse
import os
import re
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from soak import Percurso, root_menu_at  # noqa: E402

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SUPPRESSIONS = os.path.join(ROOT, "bench", "valgrind.supp")
# The error code valgrind gives the game's exit when it found an error (a leak counts as one).
VALGRIND_ERROR = 99


def wrapper(folder, game, log, reachable=False):
    """A script that runs the game under memcheck, for the harness to start in its place. The
    harness gives the game no PATH, so every path in it is absolute."""
    path = os.path.join(folder, "mar-aberto-memcheck")
    kinds = "all" if reachable else "definite,indirect,possible"
    with open(path, "w") as f:
        f.write("#!/bin/sh\nexec /usr/bin/valgrind --tool=memcheck --leak-check=full "
                "--show-leak-kinds=" + kinds + " --errors-for-leak-kinds=definite,indirect "
                "--track-origins=yes --num-callers=40 --error-exitcode=%d "
                "--suppressions=%s --gen-suppressions=all --log-file=%s %s \"$@\"\n"
                % (VALGRIND_ERROR, SUPPRESSIONS, log, game))
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def wait_visible(xvfb, game, timeout):
    """Waits until the game's window is mapped. The harness focuses the window as soon as it
    exists, and under memcheck it exists for a long while before it is mapped."""
    deadline = time.monotonic() + timeout
    while not xvfb.windows("^mar-aberto$") or subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^mar-aberto$"], env=xvfb.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        if not game.running() or time.monotonic() > deadline:
            raise harness.GameError("no visible game window")
        time.sleep(0.2)


def summary(log):
    text = open(log).read()

    def bytes_of(kind):
        m = re.search(r"%s: ([\d,]+) bytes in ([\d,]+) blocks" % kind, text)
        return (int(m.group(1).replace(",", "")), int(m.group(2).replace(",", ""))) if m else (0, 0)

    errors = re.search(r"ERROR SUMMARY: ([\d,]+) errors from ([\d,]+) contexts", text)
    kinds = {}
    for m in re.finditer(r"^==\d+== (Invalid (?:read|write|free)[^\n]*|Conditional jump[^\n]*|"
                         r"Use of uninitialised[^\n]*|Syscall param[^\n]*|Mismatched[^\n]*)",
                         text, re.M):
        kinds[m.group(1)] = kinds.get(m.group(1), 0) + 1
    return {
        "definitely lost": bytes_of("definitely lost"),
        "indirectly lost": bytes_of("indirectly lost"),
        "possibly lost": bytes_of("possibly lost"),
        "still reachable": bytes_of("still reachable"),
        "suppressed": bytes_of("suppressed"),
        "errors": int(errors.group(1).replace(",", "")) if errors else None,
        "kinds": kinds,
        "game frames": len(re.findall(r"\(\S*/src/(?:\w+/)?\w+\.(?:cpp|h):\d+\)", text)),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="the build folder (holds mar-aberto)")
    parser.add_argument("--log", help="keep valgrind's log in this file")
    parser.add_argument("--reachable", action="store_true",
                        help="also list the blocks still reachable at exit in the log")
    args = parser.parse_args()
    game_bin = os.path.join(os.path.abspath(args.build), "mar-aberto")
    scratch = tempfile.mkdtemp(prefix="mar-aberto-memcheck-")
    log = os.path.abspath(args.log) if args.log else os.path.join(scratch, "valgrind.log")
    # The game is started through a wrapper: the pictures' catalogue is the build's.
    os.environ.setdefault("MAR_CATALOGO", os.path.join(os.path.dirname(game_bin),
                                                       "catalogo-imagens.json"))
    harness.GAME_BIN = wrapper(scratch, game_bin, log, args.reachable)

    # Under memcheck a pass takes tens of times longer: every wait is long, every tap longer.
    with harness.Xvfb(24) as x, harness.Game(x) as game:
        route = Percurso(game, timeout=180, tap=0.25)
        wait_visible(x, game, 180)
        game.start(root_menu_at("play"), timeout=180)
        steps = [("credits by keys", route.credits_by_keys),
                 ("credits by mouse", route.credits_by_mouse),
                 ("play", route.play),
                 ("screen 2 and back", lambda: route.screen_2_and_back(timeout=600)),
                 ("exit confirmation, no", route.answer_no),
                 ("exit confirmation, yes", route.answer_yes),
                 ("play again", route.play),
                 ("exit confirmation, yes", route.answer_yes),
                 ("exit", route.quit)]
        for name, step in steps:
            print("step:", name)
            sys.stdout.flush()
            step()
        code = game.wait_exit(600)

    found = summary(log)
    print("game's exit code under valgrind: %d (%d means valgrind found errors)" %
          (code, VALGRIND_ERROR))
    for kind in ("definitely lost", "indirectly lost", "possibly lost", "still reachable",
                 "suppressed"):
        print("%-16s %10d bytes in %d blocks" % ((kind + ":",) + found[kind]))
    print("errors (after suppressions): %s; by kind: %s" % (found["errors"], found["kinds"] or "none"))
    print("stack frames in the game's code among them: %d" % found["game frames"])
    print("valgrind's log:", log)
    clean = (code == 0 and found["errors"] == 0 and found["definitely lost"][0] == 0
             and found["indirectly lost"][0] == 0)
    print("CLEAN" if clean else "NOT CLEAN")
    sys.exit(0 if clean else 1)


if __name__ == "__main__":
    main()
