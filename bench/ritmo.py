#!/usr/bin/env python3
"""The pace of play and the key-to-screen latency of two builds of the game, side by side, quiet
and on a starved machine.

Each run starts both games at once (FOLDER/mar-aberto, started in FOLDER, which holds
Arquivos/Imagens), each under a 24-bit Xvfb of its own, and enters play. Pace: vigia-mar follows
the sea for SECONDS: its px/s, the steps a second from them, and the watcher's fit of the steps'
times. Latency: over a sea of one colour (pictures copied to a scratch folder), latencia-tecla
times TRIALS key presses. Loaded: both games, their Xvfbs and LOOPS busy shell loops pinned to
CPUS; the watchers are not. Load average 1/5/15 min at each run's start.

    ritmo.py OLD_FOLDER NEW_FOLDER --tools BENCH_BUILD_DIR [--runs 3] [--seconds 15]
             [--trials 400] [--cpus 0,1] [--loops 8] [--skip-pace] [--skip-latency]
BENCH_BUILD_DIR: the bench/ of a build with -DMAR_ABERTO_BENCH=ON (vigia-mar, latencia-tecla).
"""

import argparse, os, re, shutil, struct, subprocess, tempfile, time  # noqa: E401
from statistics import median

# The sea moves when the step counter (0 to 999) mod 15 is under 7: 469 px in 1000 steps, not 7/15
PX_PER_STEP = sum(n % 15 < 7 for n in range(1000)) / 1000
STILL_SEA = (20, 70, 130)
PICTURES = os.path.join("Arquivos", "Imagens")


def load():
    return "%.1f %.1f %.1f" % os.getloadavg()


def pin(cpus):
    return [shutil.which("taskset"), "-c", cpus] if cpus else []


def flat_sea_bmp(width=800, height=1800, rgb=STILL_SEA):
    row = bytes((rgb[2], rgb[1], rgb[0])) * width  # BGR, 2400 bytes: no padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(row) * height,
                       2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(row) * height, 0, 0, 54) + info + row * height


class Game:
    """One game in play under its own Xvfb, both pinned to cpus when cpus is set."""

    def __init__(self, folder, cpus, still_sea):
        self.scratch = self.xvfb = self.game = None
        try:
            r, w = os.pipe()
            self.xvfb = subprocess.Popen(pin(cpus) + ["Xvfb", "-displayfd", str(w), "-screen", "0",
                                         "1024x768x24", "-nolisten", "tcp", "-noreset"],
                                         pass_fds=(w,), stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            os.close(w)
            with os.fdopen(r) as f:
                number = f.readline().strip()  # until Xvfb answers or ends
            if not number:
                raise RuntimeError("Xvfb ended at start-up")
            self.env = dict(os.environ, DISPLAY=":" + number)
            self.env.pop("XAUTHORITY", None)
            cwd = folder
            if still_sea:  # the folders stay untouched: a copy with a sea of one colour
                self.scratch = cwd = tempfile.mkdtemp(prefix="ritmo-")
                pictures = shutil.copytree(os.path.join(folder, PICTURES),
                                           os.path.join(cwd, PICTURES))
                with open(os.path.join(pictures, "mar.bmp"), "wb") as f:
                    f.write(flat_sea_bmp())
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)  # PATH: no xmessage to block on
            self.game = subprocess.Popen(pin(cpus) + [os.path.join(folder, "mar-aberto")],
                                         cwd=cwd, env=dict(self.env, PATH="/nonexistent"), **quiet)
            self.window = self._window()
            self.xdo("windowfocus", str(self.window))
            self.xdo("mousemove", "795", "5")  # outside every menu zone
            time.sleep(1.5)  # the root menu's first picture
            self.xdo("keydown", "Return", "sleep", "0.1", "keyup", "Return")
            time.sleep(2)  # into play, past its first passes
        except BaseException:
            self.close()
            raise

    def xdo(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True, timeout=20)

    def _window(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^mar-aberto$"], env=self.env, stdout=subprocess.PIPE)
            if found.stdout.split():
                return int(found.stdout.split()[0])
            if self.game.poll() is not None:
                raise RuntimeError("the game ended at start-up")
            time.sleep(0.05)
        raise RuntimeError("no game window")

    def probe(self, *args):
        return subprocess.Popen([str(a) for a in args], env=self.env, stdout=subprocess.PIPE,
                                text=True)

    def close(self):
        for p in (self.game, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill(), p.wait()
        if self.scratch:
            shutil.rmtree(self.scratch, ignore_errors=True)


def figures(process, tool):
    out = process.communicate()[0]
    line = [l for l in out.splitlines() if l.startswith("resultado ")]
    if process.returncode != 0 or not line:
        raise RuntimeError(tool + " failed: " + out)
    f = {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line[-1])}
    over = re.search(r"over ([\d.]+) s", out)  # vigia-mar's time watched
    return dict(f, segundos=float(over.group(1))) if over else f


def run_once(folders, cpus, loops, still_sea, measure):
    """Both games started, the loops (if any) started, both measured at once by measure."""
    games, busy = [], []
    try:
        for folder in folders:
            games.append(Game(folder, cpus, still_sea))
        busy = [subprocess.Popen(pin(cpus) + ["sh", "-c", "while :; do :; done"])
                for _ in range(loops if cpus else 0)]
        time.sleep(2 if busy else 0.5)
        return load(), measure(games)
    finally:
        for b in busy:
            b.kill(), b.wait()
        for g in games:
            g.close()


def pace(args, games):
    sea = os.path.join(args.old, PICTURES, "mar.bmp")
    watchers = [g.probe(os.path.join(args.tools, "vigia-mar"), sea, g.window, args.seconds, 2)
                for g in games]
    out = []
    for w in watchers:
        f = figures(w, "vigia-mar")
        if f["movidos"] == 0:
            raise RuntimeError("the sea never moved: not in play?")
        pxs = f["movidos"] / f["segundos"]
        out.append({"px/s": pxs, "steps/s": pxs / PX_PER_STEP, "fit": f["ritmo"],
                    "1px%": f["porcento"]})
    return out


def latency(args, games):
    probes = [g.probe(os.path.join(args.tools, "latencia-tecla"), g.window, args.trials)
              for g in games]
    return [figures(p, "latencia-tecla") for p in probes]


def series(args, title, still_sea, measure, keys):
    names = ("old", "new")
    for cond, cpus in (("quiet", None), ("loaded", args.cpus)):
        got = {n: [] for n in names}
        print("%s, %s%s" % (title, cond, "" if not cpus else " (games, Xvfbs and %d loops on "
                                                                 "cpus %s)" % (args.loops, cpus)))
        for run in range(1, args.runs + 1):
            at_start, results = run_once((args.old, args.new), cpus, args.loops, still_sea,
                                         lambda g: measure(args, g))
            for n, f in zip(names, results):
                got[n].append(f)
                print("  run %d load %-15s %-3s %s" % (run, at_start, n, "  ".join(
                    "%s %.2f" % (k, f[k]) for k in keys)), flush=True)
        for n in names:
            print("  %-3s %s" % (n, "  ".join("%s median %.2f (%.2f to %.2f)" % (
                k, median([f[k] for f in got[n]]), min(f[k] for f in got[n]),
                max(f[k] for f in got[n])) for k in keys)))
        print("  load at the end: %s" % load(), flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("old"), p.add_argument("new"), p.add_argument("--tools", required=True)
    for name, kind, default in (("--runs", int, 3), ("--seconds", float, 15),
                                ("--trials", int, 400), ("--loops", int, 8),
                                ("--cpus", str, "0,1")):
        p.add_argument(name, type=kind, default=default)
    for name in ("--skip-pace", "--skip-latency"):
        p.add_argument(name, action="store_true")
    args = p.parse_args()
    args.old, args.new = os.path.abspath(args.old), os.path.abspath(args.new)
    if not args.skip_pace:
        series(args, "Pace in play, %.0f s" % args.seconds, False, pace,
               ("px/s", "steps/s", "fit", "1px%"))
    if not args.skip_latency:
        series(args, "Key to screen, %d presses" % args.trials, True, latency,
               ("mediana", "p99", "falhas"))


if __name__ == "__main__":
    main()
