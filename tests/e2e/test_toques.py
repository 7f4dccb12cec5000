"""Taps: a key pressed and released with no delay between the two (one XTest request each, sent
together, so that the game reads both between two of its passes) acts once, in the menus and in
play."""

import ctypes
import ctypes.util
import time

from harness import (ZONES, Colour, E2ETestCase, LYING, START_BOXES, centre, credits_screen,
                     on_screen_1, rect, root_menu_at)

TAPS = 15
ORDER = ["play", "credits", "exit"]  # Down's order, round and round
MENU_PAUSE = 0.2  # the written pause after a move of the choice
TURN_SHIFT = 56  # an upright boat turned to lie keeps its vertical centre


class Tapper:
    """Press and release of a key through XTest, sent to the server in one flush."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)

    def tap(self, name):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class Toques(E2ETestCase):

    def tapper(self, game):
        t = Tapper(game.xvfb.display)
        self.addCleanup(t.close)
        return t

    def test_taps_move_the_root_menu_cursor_once_each(self):
        game = self.started_game()
        keys = self.tapper(game)
        place = "play"
        for i in range(TAPS):
            time.sleep(MENU_PAUSE + 0.05)  # past the written pause of the move before
            keys.tap("Down")
            place = ORDER[(ORDER.index(place) + 1) % len(ORDER)]
            game.wait_until(root_menu_at(place), 5, "tap %d to %s" % (i + 1, place))
        self.assertStays(game, root_menu_at(place), "no move more after %d taps" % TAPS)

    def test_a_click_with_no_delay_acts(self):
        game = self.started_game()
        keys = self.tapper(game)
        game.move_mouse(*centre(ZONES["credits"]))
        game.wait_until(root_menu_at("credits"), 5, "credits pointed at")
        keys.click()
        game.wait_until(credits_screen, 5, "the credits after a click")

    def test_taps_in_play_turn_and_move_player_one_once_each(self):
        game = self.started_game()
        keys = self.tapper(game)
        game.play()
        game.rest_pointer()
        for _ in range(TAPS):
            keys.tap("Right")
            time.sleep(0.06)
        # The first tap turns the boat to lie and steps; each one after it is one step.
        x, y = START_BOXES[1][:2]
        want = rect(x + TAPS, y + TURN_SHIFT, *LYING)
        shot = game.wait_until(lambda s: s.box(Colour.P1["right"]) == want, 5,
                               "player one lying %d px right of its start" % TAPS)
        self.assertTrue(on_screen_1(shot))
        self.assertStays(game, lambda s: s.box(Colour.P1["right"]) == want, "no step more")
