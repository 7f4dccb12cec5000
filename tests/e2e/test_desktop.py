"""The desktop ends the game: a lost display and the ending signals, at any moment.

Each run has an X server of its own (stopping it is one of the ways the display is lost), and the
runs go side by side. MAR_E2E_VEZES sets the runs of each case (default 3); run this file alone
with a larger number to measure how often each ending happens (the tallies are printed):
    MAR_E2E_VEZES=20 python3 -m unittest -v test_desktop   (with MAR_ABERTO_BIN, MAR_IMAGENS_DIR)
"""

import collections
import concurrent.futures
import os
import random
import signal
import subprocess
import sys
import time

from harness import E2ETestCase, Game, GameError, Xvfb

HERE = os.path.dirname(os.path.abspath(__file__))
DISPLAY_LOST = 3
LOST_LINE = "Mar Aberto: the display was lost; the game has ended.\n"
NO_DISPLAY = "needs a graphical display"
RUNS = int(os.environ.get("MAR_E2E_VEZES", "3"))
WORKERS = min(8, os.cpu_count() or 1)
PROMPT = 1.0  # seconds from the break to the end of the process
HANG = 5.0  # a run still going this long after the break is counted as hung
ENDING_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)
CRASH_SIGNALS = (signal.SIGSEGV, signal.SIGABRT)
# Told by their own signal from the first moment of start-up, not by the library's abort.
EARLY_CRASH_SIGNALS = (signal.SIGSEGV, signal.SIGFPE)


def _tap():
    return random.uniform(0.08, 0.15)


def _window(game, *options):
    """The game's window once xdotool's search finds it with these options."""
    deadline = time.monotonic() + 10
    while True:
        found = subprocess.run(["xdotool", "search"] + list(options) + ["--name", "^mar-aberto$"],
                               env=game.xvfb.env, stdout=subprocess.PIPE, timeout=10).stdout
        if found:
            return int(found.split()[0])
        if not game.running() or time.monotonic() > deadline:
            raise GameError("no game window")


def _root(game):
    # The window exists a moment before it is mapped, and focusing it then fails: in a hundred
    # runs a file, that moment is met.
    _window(game, "--onlyvisible")
    game.start_on_root_menu()


def _play(game):
    _root(game)
    game.play(hold=_tap)


def _credits(game):
    _root(game)
    game.credits(hold=_tap)


def _confirmation(game):
    _play(game)
    game.question(hold=_tap)


def _leaving(game):
    # Esc goes down while the break is on its way: the game may be leaving when it lands.
    _root(game)
    game.leaving = subprocess.Popen(["xdotool", "keydown", "Escape"], env=game.xvfb.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _stop_server(xvfb):
    """The server keeps accepting connections but answers nothing, as a hung one does."""
    xvfb.process.send_signal(signal.SIGSTOP)


def _resume(xvfb):
    """Lets a stopped server go on, so that it can be ended."""
    if xvfb.process.poll() is None:
        xvfb.process.send_signal(signal.SIGCONT)


def _holds_signals_back(game):
    """Whether the game's main thread has the ending signals blocked: the library is starting."""
    with open("/proc/%d/status" % game.process.pid) as f:
        blocked = next(int(line.split()[1], 16) for line in f if line.startswith("SigBlk:"))
    return all(blocked & (1 << (s - 1)) for s in ENDING_SIGNALS)


def _left_waiting(game):
    time.sleep(0.5)
    if not game.running():
        raise GameError("the game did not wait on the stopped server")
    game.held_back = _holds_signals_back(game)


def _waiting_in_start_up(game):
    _left_waiting(game)
    if not game.held_back:
        raise GameError("the game was not waiting in its start-up")


def _stop_server_once_shared(xvfb):
    """The game's environment that stops the server once the window's picture is shared."""
    return {"LD_PRELOAD": os.environ["MAR_PARA_SERVIDOR"],
            "MAR_SERVIDOR_A_PARAR": str(xvfb.process.pid)}


def _stopped_in_start_up(game):
    # The library's set-up takes some milliseconds after the program starts.
    time.sleep(random.uniform(0.0, 0.008))
    _stop_server(game.xvfb)
    _left_waiting(game)


# Each moment: what is done to the server before the game starts, how the game gets there (None:
# it is starting), and the random wait after it before the break, in seconds.
MOMENTS = {
    "start-up": (None, None, (0.005, 0.35)),
    "root menu": (None, _root, (0.0, 0.2)),
    "credits": (None, _credits, (0.0, 0.2)),
    "play": (None, _play, (0.0, 0.2)),
    "exit confirmation": (None, _confirmation, (0.0, 0.2)),
    "shut-down": (None, _leaving, (0.0, 0.03)),  # xdotool takes some 16 ms to send the key
}
# The game waiting for replies from a server that accepted the connection and then stopped:
# stopped before the game starts, at some moment of its start-up, or just when the window's
# picture has been shared with it (the segment then exists).
HUNG_SERVER = {
    "server stopped before start-up": (_stop_server, _waiting_in_start_up, (0.0, 0.0)),
    "server stopped in start-up": (None, _stopped_in_start_up, (0.0, 0.0)),
    "server stopped with the picture shared": (_stop_server_once_shared, _waiting_in_start_up,
                                               (0.0, 0.0)),
}
MOMENTS.update(HUNG_SERVER)


def _window_manager(xvfb, *arguments):
    """A window manager of the tests' own (gerente_mudo.py); it ends with its server."""
    xvfb.wm = subprocess.Popen([sys.executable, os.path.join(HERE, "gerente_mudo.py")]
                               + list(arguments), env=xvfb.env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    if xvfb.wm.stdout.readline() != b"ready\n":
        raise GameError("the window manager did not start")
    return None


def _mute_window_manager(xvfb):
    """One that never shows a window."""
    return _window_manager(xvfb, "Mudo")


def _slow_window_manager(xvfb):
    """One that shows the window up to a second and a half after it was asked to."""
    return _window_manager(xvfb, "Lento", "%.3f" % random.uniform(0.2, 1.5))


def _waiting_for_its_window(game):
    _window(game)
    _waiting_in_start_up(game)


# Start-up waiting for a window manager that never shows the window: the display lost and the
# signals meet the game there too.
MUTE_WINDOW_MANAGER = "window manager that never shows it"
MOMENTS[MUTE_WINDOW_MANAGER] = (_mute_window_manager, _waiting_for_its_window, (0.0, 0.5))
# A slow one: the break comes while start-up waits for it, or once it has shown the window.
MOMENTS["slow window manager"] = (_slow_window_manager, _window, (0.0, 1.8))


def _on_window(command):
    """Runs the xdotool command on the game's window, in start-up as soon as there is one. It
    fails only when the game has already closed its window."""
    def act(game):
        window = game.window or _window(game)
        subprocess.run(["xdotool", command, str(window)], env=game.xvfb.env, timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return act


def stop_server(game):
    game.xvfb.close()


WAYS = {
    "window killed": _on_window("windowkill"),  # what xkill and a force quit do
    "window destroyed": _on_window("windowclose"),  # by another client; the connection lives
    "X server stopped": stop_server,
}


def _sender(sig):
    return lambda game: game.process.send_signal(sig)


def _clear_segments_of(pid, since):
    """Removes the shared-memory segments the process made that nothing holds any more (a
    window's picture outliving the game and its server), and returns them. since: the wall
    time the process started, so that a segment left by an earlier holder of its pid is not
    taken for its own."""
    with open("/proc/sysvipc/shm") as f:
        rows = [line.split() for line in f.readlines()[1:]]
    # Fields: key, shmid, perms, size, creator's pid, last pid, attached count, ..., the 14th
    # the time of the last change (the creation, for a segment never marked for removal).
    left = [r for r in rows if int(r[4]) == pid and r[6] == "0" and int(r[13]) >= int(since)]
    for r in left:
        subprocess.run(["ipcrm", "-m", r[1]], stderr=subprocess.DEVNULL)
    return ["id %s perms %s" % (r[1], r[2]) for r in left]


class Run:
    """One run of the game brought to a moment and broken there by a named action (a way to
    lose the display, or a signal); what the process did then."""

    def __init__(self, moment, name, brk):
        self.moment, self.name = moment, name
        before, reach, delay = MOMENTS[moment]
        started = time.time()
        with Xvfb(24) as xvfb:
            try:
                env = before(xvfb) if before else None
                with Game(xvfb, env=env) as game:
                    self._break(game, reach, delay, brk)
            finally:
                _resume(xvfb)
        if hasattr(xvfb, "wm"):
            xvfb.wm.wait(10)
            xvfb.wm.stdout.close()
        self.segments = _clear_segments_of(self.pid, started)

    def _break(self, game, reach, delay, brk):
        self.pid = game.process.pid
        if reach:
            reach(game)
        time.sleep(random.uniform(*delay))
        brk(game)
        broken_at = time.monotonic()
        try:
            self.code = game.process.wait(HANG)
        except subprocess.TimeoutExpired:
            self.code = None  # hung; stop() kills it
        self.seconds = time.monotonic() - broken_at
        self.stderr, self.stdout = game.stderr(), game.stdout()
        self.held_back = getattr(game, "held_back", None)
        if hasattr(game, "leaving"):
            game.leaving.wait(10)

    def ending(self):
        """A short name for how the process ended."""
        if self.code is None:
            return "hung"
        if self.code < 0:
            return signal.Signals(-self.code).name
        return "code %d" % self.code

    def __repr__(self):
        return "%s / %s: %s after %.2f s, stderr %r, stdout %r, segments left %s" % (
            self.moment, self.name, self.ending(), self.seconds, self.stderr[-200:],
            self.stdout[-200:], self.segments)


class Unreached:
    """A run that failed before its break: the game never reached the moment."""
    code = seconds = None

    def __init__(self, moment, name, error):
        self.moment, self.name, self.error = moment, name, error

    def ending(self):
        return "unreached"

    def __repr__(self):
        return "%s / %s: not reached: %s" % (self.moment, self.name, self.error)


def _attempt(case):
    try:
        return Run(*case)
    except (GameError, OSError, subprocess.SubprocessError) as e:
        return Unreached(case[0], case[1], e)


def run_all(cases):
    """Runs every (moment, name, break) case RUNS times, side by side."""
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        return list(pool.map(_attempt, [c for c in cases for _ in range(RUNS)]))


def tally(runs):
    def moment(r):
        if getattr(r, "held_back", None) is None:
            return r.moment
        return "%s (%s)" % (r.moment, "held back" if r.held_back else "after")
    counts = collections.Counter(("%s / %s" % (moment(r), r.name), r.ending()) for r in runs)
    return "\n".join("  %-52s %-10s %d" % (k[0], k[1], n) for k, n in sorted(counts.items()))


def sound_loss(r):
    if r.code is None or r.seconds > PROMPT or r.segments:
        return False
    if r.code == DISPLAY_LOST:
        return r.stderr == LOST_LINE
    # The server went before the game reached it: no display was ever open.
    if r.moment == "start-up" and r.name == "X server stopped" and r.code == 255:
        return NO_DISPLAY in r.stderr and r.stdout == ""
    # The game had closed its display on its way out before the break.
    return r.moment == "shut-down" and r.code == 0 and r.stderr == ""


def ended_by_its_signal(r):
    return (r.code is not None and r.code == -signal.Signals[r.name] and r.seconds <= PROMPT
            and r.stderr == "" and not r.segments)


IGNORABLE = ENDING_SIGNALS + EARLY_CRASH_SIGNALS


class Dispositions:
    """Sets this process's dispositions of the ending signals (and of a crash's, sent), which
    the games it starts inherit: an ignored signal stays ignored in them, and a handler becomes
    the default."""

    def __init__(self, ignore):
        self.ignore = ignore

    def __enter__(self):
        self.before = {s: signal.getsignal(s) for s in IGNORABLE}
        for s, d in self.before.items():
            if self.ignore or d == signal.SIG_IGN:
                signal.signal(s, signal.SIG_IGN if self.ignore else signal.SIG_DFL)

    def __exit__(self, *exc):
        for s, d in self.before.items():
            signal.signal(s, d)


class Desktop(E2ETestCase):

    TIME_LIMIT = 120 + 30 * RUNS

    def check(self, what, runs, sound):
        print("\n%s, %d runs:\n%s" % (what, len(runs), tally(runs)))
        bad = [r for r in runs if not sound(r)]
        self.assertEqual(bad, [], "%d of %d runs did not end as %s" % (len(bad), len(runs), what))

    def test_a_lost_display_ends_the_game_with_its_code_at_every_moment(self):
        runs = run_all([(m, w, f) for m in MOMENTS if m not in HUNG_SERVER
                        for w, f in WAYS.items()])
        self.check("a lost display", runs, sound_loss)

    def test_int_term_and_hup_end_the_game_by_the_signal_in_every_screen(self):
        # A shell that starts the tests in the background ignores SIGINT in them: not the games.
        with Dispositions(ignore=False):
            runs = run_all([(m, s.name, _sender(s)) for m in MOMENTS
                            if m not in ("shut-down", MUTE_WINDOW_MANAGER)
                            and m not in HUNG_SERVER
                            for s in ENDING_SIGNALS])
        self.check("the signal", runs, ended_by_its_signal)

    def test_the_signals_end_the_game_while_it_waits_on_a_hung_server(self):
        # The library is still starting: the signals are held back from its own handler, a
        # crash's too.
        with Dispositions(ignore=False):
            runs = run_all([(m, s.name, _sender(s))
                            for m in list(HUNG_SERVER) + [MUTE_WINDOW_MANAGER]
                            for s in ENDING_SIGNALS + EARLY_CRASH_SIGNALS])
        self.check("the signal", runs, ended_by_its_signal)

    def test_a_crash_is_told_by_its_own_signal(self):
        # Not by the library's abort, nor after its shut-down run inside the crash.
        runs = run_all([(m, s.name, _sender(s)) for m in ("root menu", "play")
                        for s in CRASH_SIGNALS])
        self.check("the crash's signal", runs, ended_by_its_signal)

    def assertIgnoresTheSignals(self, game):
        for s in IGNORABLE:
            game.process.send_signal(s)
        time.sleep(0.3)
        self.assertTrue(game.running(), "an ignored signal ended the game")

    def assertLeavesAsUsual(self, game):
        game.press("Escape", hold=_tap())
        self.assertEqual(game.wait_exit(5), 0)
        self.assertEqual(game.stderr(), "")

    def test_a_signal_the_game_was_started_ignoring_stays_ignored(self):
        # nohup, or a background job of a script: the game plays on and leaves as usual.
        xvfb = self.xvfb(24)
        with Dispositions(ignore=True):
            game = self.game(xvfb)
        _root(game)
        self.assertIgnoresTheSignals(game)
        self.assertLeavesAsUsual(game)

    def test_ignored_signals_stay_ignored_while_start_up_waits_and_then_it_goes_on(self):
        xvfb = self.xvfb(24)
        _stop_server(xvfb)
        self.addCleanup(_resume, xvfb)
        with Dispositions(ignore=True):
            game = self.game(xvfb)
        _waiting_in_start_up(game)
        self.assertIgnoresTheSignals(game)
        _resume(xvfb)
        _root(game)
        self.assertLeavesAsUsual(game)
