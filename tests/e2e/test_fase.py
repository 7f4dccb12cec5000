"""Level one played in the window: start places, the scrolling sea, the boats' steps, both
screens."""

import time

from harness import (Colour, E2ETestCase, FrameWatcher, LYING, SEA_CYCLE, START_BOXES,
                     on_screen_1, on_screen_2, rect, row_sea_top, row_span, sea_counters,
                     sea_top)

TURN_SHIFT = 56  # an upright sprite turned to lie keeps its vertical centre


def box(shot, player, heading):
    return shot.box((Colour.P1 if player == 1 else Colour.P2)[heading])


class Fase(E2ETestCase):

    def assertOnePixelAPass(self, game, rows, seconds=1.0):
        """Both lying boats, heading right in rows[0] (player two) and rows[1] (player one),
        move one pixel a pass, and the sea 7 pixels in 15 of those passes, frame by frame. A
        frame may carry several passes: how many, player one's pixels say."""
        with FrameWatcher(game.xvfb.display, game.window, rows[0], rows[1]) as watcher:
            frames = watcher.frames(seconds)
        seen = []
        for when, shown in frames:
            p2, p1 = shown[0], shown[-1]
            spans = row_span(p1, Colour.P1["right"]), row_span(p2, Colour.P2["right"])
            sea = row_sea_top(p1, rows[1])
            self.assertNotIn(None, spans + (sea,), "a frame without both boats and the sea")
            seen.append((spans[0][0], spans[1][0], sea))
        first = seen[0]
        steps = []
        for p1, p2, sea in seen[1:]:
            passes = p1 - first[0]
            self.assertEqual(p2 - first[1], passes,
                             "player two moved %d px in player one's %d passes" %
                             (p2 - first[1], passes))
            steps.append((passes, (sea - first[2]) % SEA_CYCLE))
        self.assertGreater(steps[-1][0], 60 * seconds, "too few passes seen: %s" % steps[-1:])
        self.assertTrue(sea_counters(steps),
                        "the sea moved other than 7 px in 15 passes: (passes, px) %s" % steps[:30])

    def test_play_across_both_screens(self):
        game = self.game_ = self.started_game()
        shot = game.play()
        self.assertEqual(box(shot, 1, "down"), START_BOXES[1])
        self.assertEqual(box(shot, 2, "down"), START_BOXES[2])
        self.assertIsNotNone(sea_top(shot), "no sea through the barrier")
        self.assertTrue(-1200 <= sea_top(shot) <= -616, sea_top(shot))

        # Player two goes up first, so that the two lying sprites pass each other.
        game.key_down("w")
        up = game.wait_until(lambda s: (box(s, 2, "up") or (0, 999))[1] <= 150,
                             what="player two up")
        game.key_up("w")
        time.sleep(0.1)
        p2_up = box(game.screenshot(), 2, "up")
        self.assertEqual(p2_up[0], 450)
        p2_y = p2_up[1] + TURN_SHIFT

        game.key_down("Right", "d")
        turned = game.wait_until(lambda s: box(s, 1, "right") and box(s, 2, "right"),
                                 what="both players turned right")
        p1 = box(turned, 1, "right")
        self.assertEqual((p1[1], p1[3] - p1[1] + 1, p1[2] - p1[0] + 1),
                         (250 + TURN_SHIFT, LYING[1], LYING[0]))
        self.assertEqual(box(turned, 2, "right")[1], p2_y)
        self.assertOnePixelAPass(game, (p2_y + 30, p1[1] + 30))

        # Player two waits beyond the edge (at 824, stopped by the bound 1000) while player
        # one crosses 810: screen 2 then starts with player two exactly at x 0.
        game.wait_until(lambda s: box(s, 2, "right") is None, what="player two past the edge")
        time.sleep(0.4)
        game.key_up("d")
        shot = game.wait_until(on_screen_2, what="screen 2")
        game.key_up("Right")
        self.assertEqual(box(shot, 2, "right"), rect(0, p2_y, *LYING))
        p1 = box(shot, 1, "right")
        self.assertEqual(p1[1], 250 + TURN_SHIFT)
        # It moved on until the key was up; the poll's delay allows for a few dozen passes.
        self.assertLessEqual(p1[0], 60, "player one did not enter screen 2 at x 0")

        # Back: player two first, out past -190 until the bound -200 stops it, then player one.
        game.key_down("a")
        game.wait_until(lambda s: box(s, 2, "left") is None and box(s, 2, "right") is None,
                        what="player two past the left edge")
        time.sleep(0.4)
        game.key_up("a")
        game.key_down("Left")
        shot = game.wait_until(on_screen_1, what="screen 1 again")
        game.key_up("Left")
        self.assertEqual(box(shot, 2, "left"), (750, p2_y, 799, p2_y + LYING[1] - 1))
        p1 = box(shot, 1, "left")
        self.assertEqual(p1[1], 250 + TURN_SHIFT)
        self.assertTrue(690 <= p1[0] <= 750, "player one did not enter screen 1 at x 750")

        # Leaving play from here and playing again starts from the start places.
        game.question()
        game.yes()
        shot = game.play()
        self.assertEqual(box(shot, 1, "down"), START_BOXES[1])
        self.assertEqual(box(shot, 2, "down"), START_BOXES[2])
