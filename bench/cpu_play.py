#!/usr/bin/env python3
"""The CPU that a minute of play at the steady pace takes, the game beside the previous protocol.

Each run starts both the game (BUILD/mar-aberto) and the game with the previous frame protocol
(BUILD/bench/antes/mar-aberto, which bench/run builds from the commit before that protocol: no
send to the X server after the copy, the wait polling with rest(1)), each under a 24-bit Xvfb of its own with the real pictures, enters play with Enter,
and reads both games' and both X servers' utime + stime from /proc/PID/stat every second for
SECONDS (all threads, and the main thread alone, which runs the passes; 100 ticks a second). For the middle half both games' players are steered:
half a second apart (up and down), then right until they have crossed to screen 2 and stopped at
its edge; nothing is held for the rest. bench/vigia-mar reads one column of each window every
10 ms meanwhile and gives the pace from the sea's moves.

    bench/cpu_play.py BUILD_FOLDER [SECONDS] [RUNS] [--perf]

With --perf, after the last run, perf samples the game for 10 s more of play (players at rest)
and the functions that take its time are listed.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import em_jogo

TICK = os.sysconf("SC_CLK_TCK")
LADOS = (("the game", "mar-aberto"), ("previous protocol", os.path.join("bench", "antes",
                                                                        "mar-aberto")))


def cpu_seconds(pid, thread=None):
    path = "/proc/%d/stat" % pid if thread is None else "/proc/%d/task/%d/stat" % (pid, thread)
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields of the whole line; all threads are counted.
    return (int(fields[11]) + int(fields[12])) / TICK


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


def one_run(games, seconds):
    """{side: {'game': %, 'Xvfb': %, 'held': %, 'rest': %, 'ritmo': passes/s}}"""
    pids = [{"game": g.game.process.pid, "Xvfb": g.xvfb.process.pid} for g in games]
    watchers = [g.vigia(seconds, 10) for g in games]

    def read(side):
        now = {k: cpu_seconds(p) for k, p in side.items()}
        now["main"] = cpu_seconds(side["game"], side["game"])
        return now

    start = [read(side) for side in pids]
    began = time.monotonic()
    samples = []  # (time, [per side {name: cpu}])
    q1, q3 = seconds // 4, 3 * seconds // 4
    for second in range(1, seconds + 1):
        if second == q1 + 1:
            # Apart first: at one height the player behind stops against the other for good.
            for g in games:
                g.game.key_down("Up", "s")
            time.sleep(0.5)
            for g in games:
                g.game.key_up("Up", "s")
                g.game.key_down("Right", "d")
        if second == q3 + 1:
            for g in games:
                g.game.key_up("Right", "d")
        time.sleep(max(0.0, began + second - time.monotonic()))
        samples.append((time.monotonic() - began, [read(side) for side in pids]))
    paces = [w.wait()[0]["ritmo"] for w in watchers]
    for g in games:
        if not g.game.running():
            sys.exit("a game ended during the measurement")

    def share(i, name, first, last):
        before = start[i][name] if first == 0 else samples[first - 1][1][i][name]
        span = samples[last - 1][0] - (0 if first == 0 else samples[first - 1][0])
        return 100.0 * (samples[last - 1][1][i][name] - before) / span

    out = []
    for i in range(len(games)):
        idle = (share(i, "game", 0, q1) * q1 + share(i, "game", q3, seconds) * (seconds - q3)) / (
            q1 + seconds - q3)
        out.append({"game": share(i, "game", 0, seconds), "Xvfb": share(i, "Xvfb", 0, seconds),
                    "main": share(i, "main", 0, seconds),
                    "held": share(i, "game", q1, q3), "rest": idle, "ritmo": paces[i]})
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("seconds", nargs="?", type=int, default=60)
    parser.add_argument("runs", nargs="?", type=int, default=5)
    parser.add_argument("--perf", action="store_true")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    print("Play at the steady pace, 24-bit Xvfb, %d runs of %d s, both games at once; CPU from "
          "/proc/PID/stat (%d ticks a second), %% of one core; keys held (Right and D) for the "
          "middle %d s; load average 1/5/15 min at the start of each run"
          % (args.runs, args.seconds, TICK, args.seconds // 2, ))
    print("%-4s %-14s %-18s %7s %9s %9s %12s %7s %9s" % (
        "run", "load", "protocol", "game", "keys held", "no key", "main thread", "Xvfb",
        "passes/s"))
    results = {name: [] for name, _ in LADOS}
    for run in range(1, args.runs + 1):
        load = em_jogo.load()
        with em_jogo.juntos(lambda _, binary: em_jogo.EmJogo(os.path.join(build, binary), build),
                            LADOS) as games:
            figures = one_run(games, args.seconds)
            for (name, _), f in zip(LADOS, figures):
                results[name].append(f)
                print("%-4d %-14s %-18s %6.1f%% %8.1f%% %8.1f%% %11.1f%% %6.1f%% %9.2f" % (
                    run, load, name, f["game"], f["held"], f["rest"], f["main"], f["Xvfb"],
                    f["ritmo"]))
            print("     the game's CPU %.1f%% lower than the previous protocol's (main thread "
                  "%.1f%%)" % (100.0 * (1 - figures[0]["game"] / figures[1]["game"]),
                               100.0 * (1 - figures[0]["main"] / figures[1]["main"])))
            sys.stdout.flush()
            if args.perf and run == args.runs:
                where_the_time_goes(games[0].game.process.pid)
        sys.stdout.flush()
    print("load average at the end: %s" % em_jogo.load())
    for key, what in (("game", "the game's CPU"), ("main", "its main thread's"),
                      ("Xvfb", "its X server's CPU"),
                      ("ritmo", "pace (passes/s)")):
        for name, _ in LADOS:
            v = [f[key] for f in results[name]]
            print("%-18s %-20s median %6.2f (%.2f to %.2f)" % (name, what, em_jogo.median(v),
                                                             min(v), max(v)))
    for key, what in (("game", "the game's CPU"), ("main", "its main thread's CPU")):
        lower = [100.0 * (1 - a[key] / b[key])
                 for a, b in zip(results[LADOS[0][0]], results[LADOS[1][0]])]
        print("%s lower than the previous protocol's, run by run: median %.1f%% (%.1f to %.1f)"
              % (what, em_jogo.median(lower), min(lower), max(lower)))


if __name__ == "__main__":
    main()
