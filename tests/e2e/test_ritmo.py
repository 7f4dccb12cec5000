"""The game's pace: 120 passes a second, counted by the sea's moves in the window."""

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


class Ritmo(E2ETestCase):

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
