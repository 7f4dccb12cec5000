"""Level one played in the window: start places, the scrolling sea, the pace, both screens."""

import time

from harness import (Colour, E2ETestCase, LYING, SEA_CYCLE, START_BOXES, on_screen_1, on_screen_2,
                     rect, sea_top)

PASSES_PER_SECOND = 120
SEA_PIXELS_PER_PASS = 7 / 15
TURN_SHIFT = 56  # an upright sprite turned to lie keeps its vertical centre


def box(shot, player, heading):
    return shot.box((Colour.P1 if player == 1 else Colour.P2)[heading])


class Fase(E2ETestCase):

    def speed(self, moved, seconds=1.5):
        """Pixels a second, moved(first screen, last screen) measured over seconds of play."""
        first = self.game_.screenshot()
        time.sleep(seconds)
        last = self.game_.screenshot()
        return moved(first, last) / (last.taken_at - first.taken_at)

    def assertAbout(self, measured, expected, what, tolerance=0.2):
        self.assertLess(abs(measured - expected), tolerance * expected,
                        "%s: %.1f, expected about %.1f" % (what, measured, expected))

    def test_play_across_both_screens(self):
        game = self.game_ = self.started_game()
        shot = game.play()
        self.assertEqual(box(shot, 1, "down"), START_BOXES[1])
        self.assertEqual(box(shot, 2, "down"), START_BOXES[2])
        self.assertIsNotNone(sea_top(shot), "no sea through the barrier")
        self.assertTrue(-1200 <= sea_top(shot) <= -616, sea_top(shot))

        sea = self.speed(lambda a, b: (sea_top(b) - sea_top(a)) % SEA_CYCLE)
        self.assertAbout(sea, PASSES_PER_SECOND * SEA_PIXELS_PER_PASS, "sea pixels a second")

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
        pace = self.speed(lambda a, b: box(b, 1, "right")[0] - box(a, 1, "right")[0])
        self.assertAbout(pace, PASSES_PER_SECOND, "player one's pixels a second")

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
