"""The game's pace: 120 passes a second, counted by the sea's moves in the window; and a game
with nothing to show sleeping."""

import glob
import time

from harness import E2ETestCase, FrameWatcher, passes_a_second, row_sea_top, run_queue_wait

PASSES_PER_SECOND = 120
PACE_TOLERANCE = 0.02
PACE_SAMPLE = 3.0  # seconds of frames
SEA_ROW = 100  # of screen 1, where the sea shows through the barrier
# A sample in which the game's thread waited to run for more than this share of it says more
# about the machine than about the game: it is taken again, up to PACE_TRIES in all, and when
# every one was so, the pace is left unmeasured (the test is skipped, saying why).
STARVED = 0.05
PACE_TRIES = 5


# A still game's wake-ups a second, all its threads: a few, against 220 for a still root menu
# and 66 for play minimised when each thread woke on a timer. A sleeping thread is not woken by
# the machine's load, so the limit is generous and the count is the game's.
STILL_WAKE_UPS = 30
STILL_SAMPLE = 3.0


def wake_ups(pid):
    """Context switches, voluntary or not, of every thread of the process so far."""
    total = 0
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                total += sum(int(line.split()[1]) for line in f
                             if line.startswith(("voluntary_ctxt", "nonvoluntary_ctxt")))
        except OSError:
            pass  # a thread that ended meanwhile
    return total


class Ritmo(E2ETestCase):

    def assertSleeps(self, game, where):
        before, t0 = wake_ups(game.process.pid), time.monotonic()
        time.sleep(STILL_SAMPLE)
        rate = (wake_ups(game.process.pid) - before) / (time.monotonic() - t0)
        self.assertLess(rate, STILL_WAKE_UPS, "%s woke %.0f times a second" % (where, rate))
        self.assertTrue(game.running())

    def assertPace(self, game, row=SEA_ROW):
        """The passes a second, counted by the sea's moves in a row of the window where the sea
        shows: within PACE_TOLERANCE of PASSES_PER_SECOND."""
        samples = []
        with FrameWatcher(game.xvfb.display, game.window, row, row) as watcher:
            for _ in range(PACE_TRIES):
                waited = run_queue_wait(game.process.pid)
                frames = watcher.frames(PACE_SAMPLE)
                waited = run_queue_wait(game.process.pid) - waited
                tops = [(when, row_sea_top(rows[0], row)) for when, rows in frames]
                pace = passes_a_second([(when, top) for when, top in tops if top is not None])
                samples.append("%.2f passes a second, the game's thread waiting %.0f ms to run"
                               % (pace, 1000 * waited))
                if abs(pace - PASSES_PER_SECOND) <= PACE_TOLERANCE * PASSES_PER_SECOND:
                    return
                if waited <= STARVED * PACE_SAMPLE:
                    self.fail("pace over %.0f s, expected %d within %.0f%%: %s" %
                              (PACE_SAMPLE, PASSES_PER_SECOND, 100 * PACE_TOLERANCE,
                               "; ".join(samples)))
        self.skipTest("the machine kept the game from running in every sample: %s" %
                      "; ".join(samples))

    def test_play_keeps_120_passes_a_second(self):
        game = self.started_game()
        game.play()
        self.assertPace(game)

    def test_a_still_root_menu_and_play_nobody_sees_sleep(self):
        xvfb = self.xvfb(24)
        self.openbox(xvfb)
        game = self.game(xvfb)
        game.start_on_root_menu()
        game.rest_pointer()
        time.sleep(0.5)  # past the pointer's last motion
        self.assertSleeps(game, "the still root menu")
        game.play()
        xvfb.xdotool("windowminimize", "--sync", str(game.window))
        time.sleep(0.5)
        self.assertSleeps(game, "play minimised")
