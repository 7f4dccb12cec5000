"""What the window shows when each pass sends only what changed: at every still moment of a
round through the screens, the window is exactly the picture a whole repaint gives, at 2x in 16
bits and at 1x in 24; at 2x every picture of the scrolling sea shows it at one place; and a
window nobody sees gets the current picture as soon as it shows."""

import subprocess
import time

from harness import (Bitmap, Colour, E2ETestCase, HEIGHT, Screen, WIDTH, Xvfb, _picture,
                     confirmation_at, credits_screen, on_screen_1, on_screen_2, root_menu_at,
                     sea_colour, sea_row, sea_top, work_folder)
from test_janela import DESKTOPS, window_picture

# One colour for every row of the sea: play stands still until a key moves a boat, and the
# harness still reads it as sea (row 0).
STILL_SEA = {_picture("mar"): Bitmap(WIDTH, 1800, sea_colour(0)).bmp()}



def _channel_values(i):
    colours = [Colour.WALL, Colour.ROOT_MENU, Colour.CREDITS, Colour.EXIT_MENU, sea_colour(0),
               (0, 0, 0), (255, 0, 255)] + list(Colour.P1.values()) + list(Colour.P2.values())
    return sorted({c[i] for c in colours})


# At 16 bits each channel of a test colour comes back a few steps off: read back as the nearest
# channel value the test pictures use, the harness's colours hold again.
_SNAP = [bytes(min(_channel_values(i), key=lambda v: abs(v - b)) for b in range(256))
         for i in range(3)]


def as_pictures(shot):
    data = bytearray(len(shot.data))
    for i in range(3):
        data[i::3] = shot.data[i::3].translate(_SNAP[i])
    shot.data = bytes(data)
    return shot


SEA_PX_A_SECOND = 469 / 1000 * 120  # the sea's 7 rows in 15 passes, its counter turning at 999


class Quadros(E2ETestCase):
    TIME_LIMIT = 150

    def settled(self, game, n):
        """The window's picture once two screenshots a little apart agree."""
        last = None
        for _ in range(30):
            shot = window_picture(game, n)
            self.assertIsNotNone(shot, "a pixel is not an exact %d x %d square" % (n, n))
            if last is not None and shot.data == last.data:
                return shot
            last = shot
            time.sleep(0.05)
        self.fail("the picture did not settle")

    def wait_for(self, game, n, condition, timeout, what, snap=as_pictures):
        """Until condition holds of the window's picture, read at the test pictures' colours
        (snap=None: as it is, a sea with a colour for each row)."""
        deadline = time.monotonic() + timeout
        while not condition((snap or (lambda s: s))(window_picture(game, n))):
            self.assertLess(time.monotonic(), deadline, "no " + what)
            time.sleep(0.05)

    def repainted(self, game, n):
        """The window repainted whole from the game's own picture: unmapped and mapped again,
        it is exposed, and the library puts all of its picture back."""
        game.xvfb.xdotool("windowunmap", "--sync", str(game.window))
        game.xvfb.xdotool("windowmap", "--sync", str(game.window))
        game.xvfb.xdotool("windowfocus", "--sync", str(game.window))
        time.sleep(0.3)
        return self.settled(game, n)

    def check(self, game, n, what, condition):
        shown = self.settled(game, n)
        for _ in range(100):
            if self.depth == 24 and condition(shown) or condition(as_pictures(self.settled(game, n))):
                break
            time.sleep(0.05)
            shown = self.settled(game, n)
        self.assertTrue(condition(as_pictures(Screen(shown.data))), what)
        whole = self.repainted(game, n)
        self.assertEqual(shown.data, whole.data, "%s: the window is not the whole picture" % what)

    def round_of_the_screens(self, n, depth):
        self.depth = depth
        game = self.game(Xvfb(depth, DESKTOPS[n]), work_folder(replace=STILL_SEA))
        self.addCleanup(game.xvfb.close)
        game.start(lambda s: not s.blank())
        self.check(game, n, "the root menu", root_menu_at("play"))
        game.press("Down")
        self.check(game, n, "the cursor moved", root_menu_at("credits"))
        game.press("Return")
        self.check(game, n, "the credits", credits_screen)
        game.press("Escape")
        self.check(game, n, "back from the credits", root_menu_at("credits"))
        game.press("Up")
        self.check(game, n, "the cursor back on play", root_menu_at("play"))
        game.press("Return")
        self.check(game, n, "screen 1", on_screen_1)
        game.press("w", hold=0.8)  # apart, so that the one behind never stops against the other
        game.key_down("Right", "d")
        self.wait_for(game, n, on_screen_2, 20, "screen 2")
        game.key_up("Right", "d")
        self.check(game, n, "screen 2", on_screen_2)
        game.key_down("Left", "a")
        self.wait_for(game, n, on_screen_1, 20, "screen 1 again")
        game.key_up("Left", "a")
        self.check(game, n, "screen 1 again", on_screen_1)
        game.press("Escape")
        self.check(game, n, "the question", confirmation_at("no"))
        game.press("Return")
        self.check(game, n, "play after no", on_screen_1)
        game.press("Escape")
        self.wait_for(game, n, confirmation_at("no"), 10, "the question again")
        game.press("Left")
        self.check(game, n, "yes chosen", confirmation_at("yes"))
        game.press("Return")
        self.check(game, n, "the root menu after yes", root_menu_at("play"))

    def test_at_2x_in_16_bits_every_still_picture_is_whole(self):
        self.round_of_the_screens(2, 16)

    def test_at_1x_in_24_bits_every_still_picture_is_whole(self):
        self.round_of_the_screens(1, 24)

    def sea_out_of_place(self, shot):
        """The first pixel showing a row of the sea other than the one its place gives, or
        None: the test sea has a colour for each row."""
        top = sea_top(shot)
        self.assertIsNotNone(top, "no sea at its probe")
        for y in range(HEIGHT):
            row, expected = shot.row(y), bytes(sea_colour(y - top)) * WIDTH
            if row == expected:
                continue
            for x in range(WIDTH):
                p = row[3 * x:3 * x + 3]
                if p != expected[3 * x:3 * x + 3] and sea_row(tuple(p)) is not None:
                    return (x, y, sea_row(tuple(p)), y - top)
        return None

    def test_at_2x_every_picture_of_the_scrolling_sea_is_whole(self):
        # Both boats still and the sea scrolling, on both screens: each frame is one part of the
        # window, so each picture read from it shows the sea at one place wherever it shows; a
        # row or part of one that the scroll changed and the frame left out shows the row before.
        game = self.game(Xvfb(24, DESKTOPS[2]), work_folder())
        self.addCleanup(game.xvfb.close)
        game.start(lambda s: not s.blank())
        self.wait_for(game, 2, root_menu_at("play"), 10, "the root menu")
        game.press("Return")
        self.wait_for(game, 2, on_screen_1, 10, "screen 1")
        game.press("w", hold=0.8)  # apart, so that the one behind never stops against the other
        for screen, cross in (("screen 1", None), ("screen 2", ("Right", "d", on_screen_2))):
            if cross:
                game.key_down(*cross[:2])
                self.wait_for(game, 2, cross[2], 20, screen, snap=None)
                game.key_up(*cross[:2])
            time.sleep(0.3)
            tops = set()
            for _ in range(12):
                shot = window_picture(game, 2)
                self.assertIsNotNone(shot, "a pixel is not an exact 2 x 2 square")
                tops.add(sea_top(shot))
                wrong = self.sea_out_of_place(shot)
                if wrong:
                    self.fail("%s: (%s, %s) shows the sea's row %s, not %s" % ((screen,) + wrong))
            self.assertGreater(len(tops), 3, "%s: the sea did not move" % screen)

    def test_a_window_over_a_corner_leaves_the_rest_of_the_picture_moving(self):
        # A chat or a terminal over a corner: the window is partly covered, not hidden.
        game = self.started_game()
        game.play()
        info = game.window_info()
        corner = (info["Absolute upper-left X"] + 500, info["Absolute upper-left Y"] + 400)
        cover = subprocess.Popen(["xmessage", "-name", "canto", "-geometry", "400x300+%d+%d"
                                  % corner, "over a corner"], env=game.xvfb.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(cover.wait, 5)
        self.addCleanup(cover.terminate)
        deadline = time.monotonic() + 10
        while not game.xvfb.windows("^canto$", "--onlyvisible"):
            self.assertLess(time.monotonic(), deadline, "the covering window never showed")
            time.sleep(0.05)
        first = game.screenshot()
        time.sleep(1.0)
        shot = game.screenshot()
        self.assertTrue(on_screen_1(shot), "play no longer shown")
        moved = (sea_top(shot) - sea_top(first)) % 585
        expected = (shot.taken_at - first.taken_at) * SEA_PX_A_SECOND
        self.assertLess(abs(moved - expected), 30,
                        "the sea moved %d px in %.2f s beside a window over a corner, not about "
                        "%.0f" % (moved, shot.taken_at - first.taken_at, expected))

    def test_a_minimised_game_goes_on_and_shows_its_picture_when_restored(self):
        xvfb = self.xvfb(24)
        self.openbox(xvfb)
        game = self.game(xvfb)
        game.start(root_menu_at("play"))
        game.play()
        # The sea keeps its pace (469 px in 1000 passes, 120 a second) whatever the window: what
        # it moved between two pictures is what their times say, modulo the picture's 585-row
        # repeat. On a loaded machine the minimise and the restore may take long; a try longer
        # than the repeat reads nothing and is made again.
        for _ in range(3):
            first = game.screenshot()
            xvfb.xdotool("windowminimize", "--sync", str(game.window))
            time.sleep(2.0)
            xvfb.xdotool("windowactivate", "--sync", str(game.window))
            shot = game.wait_until(on_screen_1, what="play shown again")
            elapsed = shot.taken_at - first.taken_at
            if elapsed * SEA_PX_A_SECOND < 585 - 60:
                break
        moved = (sea_top(shot) - sea_top(first)) % 585
        expected = elapsed * SEA_PX_A_SECOND
        self.assertGreater(expected, 100, "the window was not hidden for long")
        # The screenshots' own time, and at most 0.1 s a starved game drops, make the slack.
        self.assertLess(abs(moved - expected), 30,
                        "the sea moved %d px in %.2f s, not about %.0f: it did not go on while "
                        "the window was hidden" % (moved, elapsed, expected))
        self.assertTrue(game.running())
