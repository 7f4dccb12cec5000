"""How soon a key pressed in play shows, counted in the game's own passes."""

import random
import time

from harness import Colour, E2ETestCase, FrameWatcher, on_screen_1, row_span, run_queue_wait

ROW = 330  # through player one upright at the start and player two lying, heading right
PRESSES = 12
# A press in which the game's thread, or the X server's, waited this long to run may show late
# for the machine's sake: it is pressed again, up to EXTRA_PRESSES times in all.
STARVED = 0.004
EXTRA_PRESSES = 6
HOLD = 0.1  # a person's tap
BURST = 1000  # pointer moves ahead of a key
BURST_STEPS = BURST // 200 + 7  # the most from a burst to the key's frame
BURSTS = 4
# A burst in which the game's thread, or the server's, waited this long to run may count steps
# the machine made up: the check is skipped when every burst over the bound was so.
STARVED_BURST = 0.008
# A pass takes about a millisecond from its tick to its frame: a frame that shows this soon after
# the press belongs to a pass already under way when the key came.
UNDER_WAY = 0.002
TURN_BACK = {"d": 650, "a": 400}  # player two's x: the edge is at 800, player one at 250 to 314


class Latencia(E2ETestCase):

    def test_a_key_shows_at_the_first_pass_after_it_at_the_latest(self):
        # Player two sails right and left with its keys held: its x counts the game's passes,
        # frame by frame. Player one turns up and down at each press, and the first frame that shows the
        # turn says how many passes after the press it came. The key reaches the pass after the
        # tick it arrived before, and that pass moves before it draws: the frame after the pass
        # under way at the press shows it, or the very frame of that pass when the key came
        # before it read the input. A frame left unsent or a key read late shows a pass later.
        game = self.started_game()
        game.play()
        game.key_down("d")
        game.wait_until(lambda s: s.box(Colour.P2["right"]) is not None and on_screen_1(s),
                        what="player two turned right")
        pids = (game.process.pid, game.xvfb.process.pid)
        passes, extra = [], 0
        with FrameWatcher(game.xvfb.display, game.window, ROW, ROW) as watcher:
            def state():
                row = watcher.read()[1][0]
                p1 = next((h for h, c in Colour.P1.items() if row_span(row, c)), None)
                p2 = row_span(row, Colour.P2["right"]) or row_span(row, Colour.P2["left"])
                self.assertIsNotNone(p2, "player two out of its row")
                return p1, p2[0]

            heading, sailing = state()[0], "d"
            while len(passes) < PRESSES:
                # Player two turns back before the edge, and before player one.
                x = state()[1]
                if (sailing == "d") == (x > TURN_BACK[sailing]):
                    watcher.key(sailing, False)
                    sailing = "a" if sailing == "d" else "d"
                    watcher.key(sailing, True)
                    time.sleep(0.05)
                key = "Up" if heading == "down" else "Down"
                time.sleep(random.uniform(0, 0.01))  # anywhere in a pass
                waited = [run_queue_wait(pid) for pid in pids]
                pressed = watcher.key(key, True)
                while True:
                    _, before = state()
                    if time.monotonic() > pressed + UNDER_WAY:
                        break
                while True:
                    now, x = state()
                    if now != heading:
                        break
                    self.assertLess(time.monotonic() - pressed, 1, "%s never showed" % key)
                waited = max(run_queue_wait(pid) - w for pid, w in zip(pids, waited))
                time.sleep(max(0, pressed + HOLD - time.monotonic()))
                watcher.key(key, False)
                heading = now
                shown = abs(x - before)
                if shown > 1 and waited > STARVED and extra < EXTRA_PRESSES:
                    extra += 1
                    continue
                passes.append((shown, round(1000 * waited, 1)))
                time.sleep(0.05)
            watcher.key(sailing, False)
        self.assertTrue(all(0 <= n <= 1 for n, _ in passes),
                        "passes from each press to its frame (and the most ms that the game or "
                        "the server waited to run meanwhile): %s" % passes)

    def test_a_key_behind_a_burst_of_pointer_moves_shows_within_a_few_passes(self):
        # One read of the connection brings the whole burst into Xlib's queue, of which the
        # library's handler takes 50 events a call: the game goes on reading the queue (200 a
        # pass) though nothing new comes on the connection. Left there, the burst and the key
        # behind it wait for whatever next comes in: 50 events a pass at best, if anything comes.
        game = self.started_game()
        game.play()
        game.key_down("d")
        game.wait_until(lambda s: s.box(Colour.P2["right"]) is not None and on_screen_1(s),
                        what="player two turned right")
        game.xvfb.xdotool("mousemove", "--window", str(game.window), "400", "100")
        with FrameWatcher(game.xvfb.display, game.window, ROW, ROW) as watcher:
            def state():
                row = watcher.read()[1][0]
                p1 = next((h for h, c in Colour.P1.items() if row_span(row, c)), None)
                p2 = row_span(row, Colour.P2["right"])
                self.assertIsNotNone(p2, "player two out of its row")
                return p1, p2[0]

            pids = (game.process.pid, game.xvfb.process.pid)
            counts, starved = [], []
            while len(counts) < BURSTS and (not counts or min(counts) > BURST_STEPS):
                heading, start = state()
                self.assertLess(start, 600, "player two too near the edge to count passes")
                key = "Up" if heading == "down" else "Down"
                waited = [run_queue_wait(pid) for pid in pids]
                pressed = watcher.key_behind_moves(key, BURST)
                while True:
                    now, x = state()
                    if now != heading:
                        break
                    self.assertLess(time.monotonic() - pressed, 3, "%s never showed" % key)
                watcher.key(key, False)
                counts.append(x - start)
                starved.append(max(run_queue_wait(p) - w for p, w in zip(pids, waited)))
                time.sleep(0.1)
            watcher.key("d", False)
        # 1000 events take five passes to read, and the key shows a pass after its own: 6 steps
        # here, 20 to 31 with the queue left to wait. A game kept from running makes up the
        # steps it missed in its next pass, which only adds to the count: the best of a few
        # bursts is the game's own.
        if min(counts) > BURST_STEPS and min(starved) > STARVED_BURST:
            self.skipTest("the game or the server was kept from running in every burst: %s steps, "
                          "%s s waited" % (counts, [round(w, 3) for w in starved]))
        self.assertLessEqual(min(counts), BURST_STEPS,
                             "player two's steps from each burst to the key's frame: %s (the most "
                             "s the game or the server waited to run in each: %s)"
                             % (counts, [round(w, 3) for w in starved]))
