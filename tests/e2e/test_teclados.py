"""Player two's keys by their place on the keyboard: under US, French, German and Dvorak layouts,
and after layouts switched during play, the four keys at the places of a US W, A, S and D steer
player two, and the keys those layouts label W, A, S or D elsewhere move nobody. Keys are sent as
keycodes through XTest, so what the layout prints on them plays no part in what is sent. Neither
the library's Ctrl+Alt+End nor a user's broken [xkeymap] entry in ~/.allegrorc ends the game."""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import tempfile
import time

from harness import Colour, E2ETestCase, on_screen_1, root_menu_at

LAYOUTS = (("us", None), ("fr", None), ("de", None), ("us", "dvorak"))
# The US places of W, A, S, D by their XKB names, and where each one steers player two.
PLACES = (("AD02", "w", "up"), ("AC03", "d", "right"), ("AC02", "s", "down"),
          ("AC01", "a", "left"))
STEPS = {"up": (0, -1), "down": (0, 1), "right": (1, 0), "left": (-1, 0)}
HOLD = 0.3  # about 36 passes: far more than a poll can miss


class Teclado:
    """A connection of our own to the X server that sends keycodes through XTest."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)

    def keycode_of(self, symbol):
        """The keycode the layout in use prints symbol on (0 when none)."""
        return self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(symbol.encode()))

    def hold(self, keycode, seconds=HOLD):
        self.xtst.XTestFakeKeyEvent(self.dpy, keycode, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(seconds)
        self.xtst.XTestFakeKeyEvent(self.dpy, keycode, 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


def key_names(env):
    """{XKB key name: keycode} of the server's keymap, read back with xkbcomp."""
    out = subprocess.run(["xkbcomp", "-xkb", env["DISPLAY"], "-"], env=env, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout
    return {m.group(1): int(m.group(2))
            for m in re.finditer(r"<(\w+)>\s*=\s*(\d+);", out.decode())}


def setxkbmap(xvfb, layout, variant=None):
    """Puts the layout in use on the server; returns its name."""
    subprocess.run(["setxkbmap", "-layout", layout] + (["-variant", variant] if variant else []),
                   env=xvfb.env, check=True, timeout=10)
    return layout + ("(%s)" % variant if variant else "")


def player_box(shot, player):
    """(heading, box) of the player's frame on the screen, or None."""
    colours = Colour.P1 if player == 1 else Colour.P2
    for heading, colour in colours.items():
        found = shot.box(colour)
        if found:
            return heading, found
    return None


def moved(before, after, heading):
    """How far a player went along heading and across it, from its boxes before and after. A turn
    keeps the top edge and the horizontal centre when it stands the sprite up, and the left edge and
    the vertical centre when it lays it down: those are what a step moves."""
    dx, dy = STEPS[heading]
    if dx == 0:
        return (after[1] - before[1]) * dy, (after[0] + after[2]) - (before[0] + before[2])
    return (after[0] - before[0]) * dx, (after[1] + after[3]) - (before[1] + before[3])


class Teclados(E2ETestCase):

    TIME_LIMIT = 240

    def settled(self, game):
        """Both players as they are once the last key's passes have been shown."""
        time.sleep(0.1)
        shot = game.screenshot()
        return player_box(shot, 1), player_box(shot, 2)

    def test_player_two_steers_with_the_us_places_on_every_layout(self):
        xvfb = self.xvfb(24)  # started with -noreset: each layout stays between the games
        for layout, variant in LAYOUTS:
            name = layout + ("(%s)" % variant if variant else "")
            with self.subTest(layout=name):
                setxkbmap(xvfb, layout, variant)
                places = key_names(xvfb.env)
                # Connected after the change, so that its own copy of the keymap is the new one.
                teclado = Teclado(xvfb.display)
                self.addCleanup(teclado.close)
                game = self.game(xvfb)
                try:
                    self.steer_by_place(game, teclado, name, places, layout == "fr" or
                                        variant == "dvorak")
                finally:
                    game.stop()  # the next layout's game must be the only window

    def test_layouts_switched_during_play_keep_the_four_places(self):
        xvfb = self.xvfb(24)
        setxkbmap(xvfb, "us")
        game = self.game(xvfb)
        self.enter_play(game, "us")
        for n, (layout, variant) in enumerate((("fr", None), ("us", "colemak"), ("us", None))):
            if n:  # both players back at their start: turns add up, and a boat would meet a wall
                game.question()
                game.yes()
                game.play()
            name = setxkbmap(xvfb, layout, variant)
            time.sleep(0.3)  # the server's news of the new map, and the game's next passes
            teclado = Teclado(xvfb.display)  # its own copy of the new keymap
            self.addCleanup(teclado.close)
            with self.subTest(layout=name):
                self.check_places(game, teclado, name, key_names(xvfb.env), layout != "us" or
                                  variant is not None)

    def test_ctrl_alt_end_does_not_end_the_game(self):
        game = self.game(self.xvfb(24))
        self.enter_play(game, "us")
        for chord in (("Control_L", "Alt_L", "End"), ("Control_R", "Alt_R", "End")):
            with self.subTest(chord="+".join(chord)):
                game.press(*chord, hold=0.12)
                self.assertStays(game, on_screen_1, "after " + "+".join(chord))

    def test_a_broken_xkeymap_entry_in_the_users_allegrorc_is_ignored(self):
        xvfb = self.xvfb(24)
        setxkbmap(xvfb, "us")
        places = key_names(xvfb.env)
        home = self.home_with_allegrorc(
            "[xkeymap]\nkeycode%d = 2147483647\nkeycode%d = 2147483647\nkeycode%d = 300\n"
            % (places["AC06"], places["AD02"], places["AB02"]))
        game = self.game(xvfb, env={"HOME": home})
        self.enter_play(game, "us with a broken ~/.allegrorc")
        teclado = Teclado(xvfb.display)
        self.addCleanup(teclado.close)
        for place in ("AC06", "AB02"):  # G and X, out of range in the file: nothing at all
            teclado.hold(places[place])
            self.assertTrue(game.running(), "the game ended on the key at " + place)
        self.check_places(game, teclado, "us with a broken ~/.allegrorc", places, False)

    def home_with_allegrorc(self, text):
        home = tempfile.mkdtemp(prefix="mar-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        with open(os.path.join(home, ".allegrorc"), "w") as f:
            f.write(text)
        return home

    def enter_play(self, game, name):
        game.start(root_menu_at("play"))
        game.press("Return", hold=0.12)
        game.wait_until(on_screen_1, what="play under " + name)

    def steer_by_place(self, game, teclado, name, places, letters_elsewhere):
        self.enter_play(game, name)
        self.check_places(game, teclado, name, places, letters_elsewhere)

    def check_places(self, game, teclado, name, places, letters_elsewhere):
        one, two = self.settled(game)
        for place, letter, heading in PLACES:
            teclado.hold(places[place])
            one_after, two_after = self.settled(game)
            self.assertEqual(one_after, one, "%s's place moved player one under %s"
                             % (letter.upper(), name))
            self.assertEqual(two_after[0], heading, "%s's place under %s" % (letter.upper(), name))
            along, across = moved(two[1], two_after[1], heading)
            self.assertGreater(along, 10, "player two did not go %s under %s" % (heading, name))
            self.assertEqual(across, 0, "player two drifted across its way under %s" % name)
            two = two_after

        # The keys this layout labels W, A, S or D away from those places move nobody.
        # (A letter printed at another of the four places, as Colemak's S, steers from there.)
        four = [places[place] for place, _, _ in PLACES]
        elsewhere = [(letter, teclado.keycode_of(letter)) for _, letter, _ in PLACES
                     if teclado.keycode_of(letter) not in [0] + four]
        if letters_elsewhere:
            self.assertTrue(elsewhere, "the test found no letter away from its place")
        for letter, keycode in elsewhere:
            teclado.hold(keycode)
            self.assertEqual(self.settled(game), (one, two), "the key labelled %s moved a player "
                             "under %s" % (letter.upper(), name))
