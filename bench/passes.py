#!/usr/bin/env python3
"""One pass of each screen beside its memcpy/memset traffic, RUNS times in one go.

Runs bench/bench-passos RUNS times (each with REPETITIONS interleaved repetitions; its own
table gives the medians of one run), then gives each figure as the median and the range of
the runs, with the machine's load average at the start of each.

    bench/passes.py BUILD_FOLDER [RUNS [REPETITIONS]] [bench-passos flags...]
"""

import os
import re
import subprocess
import sys

ROW = re.compile(r"^(\S+)\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*$")


def median(v):
    v = sorted(v)
    return (v[len(v) // 2] + v[(len(v) - 1) // 2]) / 2


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    numbers = [a for a in rest[:2] if a.isdigit()]
    flags = rest[len(numbers):]
    runs = int(numbers[0]) if numbers else 5
    repetitions = int(numbers[1]) if len(numbers) > 1 else 6
    table = {}  # (screen, bpp) -> [(pass, memcpy, ratio)]
    for run in range(1, runs + 1):
        load = "%.1f %.1f %.1f" % os.getloadavg()
        out = subprocess.run([os.path.join(build, "bench", "bench-passos"),
                              "--benchmark_color=false",
                              "--benchmark_repetitions=%d" % repetitions] + flags, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        summary = out[out.index("Medians of the repetitions"):]
        print("run %d (load average %s at its start):" % (run, load))
        print(summary.rstrip())
        sys.stdout.flush()
        for line in summary.splitlines():
            m = ROW.match(line)
            if m:
                table.setdefault((m.group(1), int(m.group(2))), []).append(
                    tuple(float(m.group(i)) for i in (3, 4, 5)))
    print("\nload average at the end: %.1f %.1f %.1f" % os.getloadavg())
    print("Over the %d runs, median (range), microseconds per pass:" % runs)
    print("%-8s %5s %24s %24s %20s" % ("screen", "bpp", "pass", "memcpy/memset", "ratio"))
    for (screen, bpp), rows in table.items():
        cells = []
        for i, fmt in ((0, "%.1f (%.1f to %.1f)"), (1, "%.1f (%.1f to %.1f)"),
                       (2, "%.2f (%.2f to %.2f)")):
            v = [r[i] for r in rows]
            cells.append(fmt % (median(v), min(v), max(v)))
        print("%-8s %5d %24s %24s %20s" % ((screen, bpp) + tuple(cells)))


if __name__ == "__main__":
    main()
