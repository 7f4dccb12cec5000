"""Two pads play the whole game with the keyboard untouched: the menus, both players, the exit
question; one pad pulled out in play leaves the game going on the keyboard and the other pad, and
a pad plugged in is found within a second in any screen. Pads act only with the window's focus,
and one that never answers holds no pass. The pads are a test library loaded into
the game (LD_PRELOAD) that serves /dev/input/js0 and js1 from FIFOs this test writes the kernel's
struct js_event records into."""

import ctypes
import ctypes.util
import os
import signal
import struct
import tempfile
import time

from harness import (Colour, GameError, confirmation_at, cpu_seconds, credits_screen, E2ETestCase, on_screen_1, root_menu_at)

SHIM = os.environ.get("MAR_MANETES_FALSAS", "")

# struct js_event: time (ms), value, type, number.
BUTTON, AXIS, INIT = 0x01, 0x02, 0x80
# The test library's pads: axes X, Y, Z, RX, RY, RZ, d-pad X, d-pad Y; button 0 is A, 7 Start.
STICK_X, STICK_Y, LEFT_TRIGGER, RIGHT_TRIGGER, DPAD_X, DPAD_Y = 0, 1, 2, 5, 6, 7
FIRST, START = 0, 7
FULL = 32767
TAP = 0.12
HOLD = 0.3


class Pad:
    """One pad: the writing end of the FIFO the game's /dev/input/jsN reads."""

    def __init__(self, folder, number):
        self.path = os.path.join(folder, "js%d" % number)
        self.plug()

    def plug(self):
        os.mkfifo(self.path)
        # Read-write, so that opening does not wait for the game; the test never reads it.
        self.fd = os.open(self.path, os.O_RDWR | os.O_NONBLOCK)
        # As the kernel does on open: the state of every control, triggers at rest fully out.
        for axis in range(8):
            value = -FULL if axis in (LEFT_TRIGGER, RIGHT_TRIGGER) else 0
            self.send(AXIS | INIT, axis, value)

    def unplug(self):
        """No writer left: the game's reads fail with ENODEV; the node goes, so opens fail."""
        os.close(self.fd)
        os.unlink(self.path)
        self.fd = None

    def send(self, kind, number, value):
        os.write(self.fd, struct.pack("<IhBB", int(time.monotonic() * 1000) & 0xFFFFFFFF, value,
                                      kind, number))

    def axis(self, number, value):
        self.send(AXIS, number, value)

    def button(self, number, down):
        self.send(BUTTON, number, 1 if down else 0)

    def tap_button(self, number, hold=TAP):
        self.button(number, True)
        time.sleep(hold)
        self.button(number, False)

    def tap_axis(self, number, value, hold=TAP):
        self.axis(number, value)
        time.sleep(hold)
        self.axis(number, 0)

    def close(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None


def player(shot, number):
    """(heading, box) of a player's frame, or None when it is not on the screen."""
    for heading, colour in (Colour.P1 if number == 1 else Colour.P2).items():
        found = shot.box(colour)
        if found:
            return heading, found
    return None


class OtherWindow:
    """A window of another program, to take the focus from the game."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        self.x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        self.x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        root = self.x11.XDefaultRootWindow(self.dpy)
        self.window = self.x11.XCreateSimpleWindow(self.dpy, root, 900, 0, 100, 100, 0, 0, 0)
        self.x11.XMapWindow(self.dpy, self.window)
        self.x11.XSync(self.dpy, 0)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class Manetes(E2ETestCase):

    TIME_LIMIT = 150

    def setUp(self):
        super().setUp()
        if not SHIM:
            self.skipTest("MAR_MANETES_FALSAS is not set: run these through ctest")
        self.folder = tempfile.mkdtemp(prefix="mar-aberto-pads-")
        self.pads = [Pad(self.folder, 0), Pad(self.folder, 1)]
        for pad in self.pads:
            self.addCleanup(pad.close)

    def settled(self):
        time.sleep(0.1)
        shot = self.game_.screenshot()
        return player(shot, 1), player(shot, 2)

    def leave_play(self, pad):
        """Start, then yes and the first button: back to a new root menu visit."""
        game = self.game_
        pad.tap_button(START)
        game.wait_until(confirmation_at("no"), what="the question from a pad's Start")
        pad.tap_axis(DPAD_X, -FULL)
        game.wait_until(confirmation_at("yes"), what="yes from a pad's d-pad")
        pad.tap_button(FIRST)
        game.wait_until(root_menu_at("play"), what="the root menu after yes")

    def steers(self, pad, number):
        """Whether holding the pad's d-pad up moves its player up."""
        before = self.settled()[number - 1]
        pad.axis(DPAD_Y, -FULL)
        time.sleep(TAP)
        pad.axis(DPAD_Y, 0)
        after = self.settled()[number - 1]
        return after[0] == "up" and after[1][1] < before[1][1] - 5

    def assertFound(self, works, what, within=1.0):
        """works() becomes true within about a second of now (a tap and a look take their own
        time, so the bound is checked on when the first working try began)."""
        started = time.monotonic()
        while True:
            began = time.monotonic()
            if works():
                self.assertLess(began - started, within, what + ": found too late")
                return
            self.assertLess(began - started, within + 2, what + ": never found")

    def start_game(self, **env):
        game = self.game_ = self.game(self.xvfb(24), env=dict(
            {"LD_PRELOAD": SHIM, "MAR_MANETES": self.folder}, **env))
        game.start(root_menu_at("play"))
        return game

    def test_pad_taps_shorter_than_a_pass_act_once_each(self):
        # Pressed and released 4 ms apart, between two passes: the watch sees the press, and the
        # next pass reads it held once. The watch must wake between the two: on a starved
        # machine it may read both at once, and that tap is sent again (at most twice more);
        # a tap never moves the cursor twice.
        game = self.start_game()
        one = self.pads[0]

        def works():
            one.tap_axis(DPAD_Y, FULL)
            time.sleep(0.1)
            return root_menu_at("credits")(game.screenshot())
        self.assertFound(works, "pad 1 at the first root menu visit", within=5)
        order, place = ["play", "credits", "exit"], "credits"
        for i in range(6):
            nxt = order[(order.index(place) + 1) % len(order)]
            for _ in range(3):
                time.sleep(0.25)  # past the written pause of the move before
                one.tap_axis(DPAD_Y, FULL, hold=0.004)
                try:
                    game.wait_until(lambda s: not root_menu_at(place)(s), 0.5)
                    break
                except GameError:
                    pass
            place = nxt
            self.assertTrue(root_menu_at(place)(game.screenshot()),
                            "d-pad tap %d: one move, to %s" % (i + 1, place))
        self.assertStays(game, root_menu_at(place), "no move more")
        self.assertEqual(place, "credits")
        one.tap_axis(DPAD_Y, -FULL)
        game.wait_until(root_menu_at("play"), what="back to play")
        for _ in range(3):
            time.sleep(0.25)
            one.tap_button(FIRST, hold=0.004)
            try:
                game.wait_until(on_screen_1, 1, "play from a tap of the first button")
                break
            except GameError:
                pass
        self.assertTrue(on_screen_1(game.screenshot()), "play from a tap of the first button")

    def test_a_pad_plugged_in_is_found_in_any_screen_within_a_second(self):
        one, two = self.pads
        one.unplug()
        two.unplug()
        game = self.start_game()
        # On the root menu, with no new visit: pad 1 moves the cursor.
        one.plug()

        def moves_cursor():
            one.tap_axis(DPAD_Y, FULL)
            time.sleep(0.1)
            return root_menu_at("credits")(game.screenshot())
        self.assertFound(moves_cursor, "pad 1 plugged in on the root menu")
        one.tap_axis(DPAD_Y, -FULL)
        game.wait_until(root_menu_at("play"), what="play from pad 1")
        one.tap_button(FIRST)
        game.wait_until(on_screen_1, what="play from pad 1")
        # In play: pad 2 steers player two.
        two.plug()
        self.assertFound(lambda: self.steers(two, 2), "pad 2 plugged in in play")

    def test_a_pad_plugged_in_while_the_watch_of_the_folder_overflows_is_found(self):
        one, two = self.pads
        one.unplug()
        two.unplug()
        game = self.start_game()
        # Stopped, the game reads none of the folder's news: the queue fills and drops the rest,
        # the pad among them.
        with open("/proc/sys/fs/inotify/max_queued_events") as f:
            queue = int(f.read())
        noise = [os.path.join(self.folder, name) for name in ("a", "b")]
        for path in noise:
            open(path, "w").close()
        os.kill(game.process.pid, signal.SIGSTOP)
        try:
            for i in range(queue + 100):
                os.utime(noise[i % 2])  # two names in turn: none merged with the last
            one.plug()
        finally:
            os.kill(game.process.pid, signal.SIGCONT)

        def moves_cursor():
            one.tap_axis(DPAD_Y, FULL)
            time.sleep(0.1)
            return root_menu_at("credits")(game.screenshot())
        self.assertFound(moves_cursor, "pad 1 plugged in as the watch overflowed")

    def test_pads_act_only_while_the_window_has_the_focus(self):
        one, _ = self.pads
        game = self.start_game()
        other = OtherWindow(game.xvfb.display)
        self.addCleanup(other.close)
        game.xvfb.xdotool("windowfocus", "--sync", str(other.window))
        time.sleep(0.2)
        one.tap_button(FIRST)
        self.assertStays(game, root_menu_at("play"), "pad A acted from another window's focus")
        one.tap_axis(DPAD_Y, FULL)
        self.assertStays(game, root_menu_at("play"), "the d-pad acted from another window's focus")
        game.xvfb.xdotool("windowfocus", "--sync", str(game.window))
        time.sleep(0.2)
        one.tap_button(FIRST)
        game.wait_until(on_screen_1, what="play from pad A with the focus back")

    def test_a_pad_that_never_answers_holds_no_pass(self):
        for fault in ("MAR_MANETES_MUDA_ABRIR", "MAR_MANETES_MUDA_LER"):
            with self.subTest(fault=fault):
                game = self.start_game(**{fault: "0"})
                self.pads[0].tap_button(FIRST)  # a read of pad 1, where it opened
                game.press("Down")
                game.wait_until(root_menu_at("credits"), what="credits from the keyboard")
                game.press("Up")
                game.wait_until(root_menu_at("play"), what="play from the keyboard")
                game.play()
                game.question()
                game.yes()
                game.press("Up")
                game.wait_until(root_menu_at("exit"), what="exit from the keyboard")
                game.press("Return")
                self.assertEqual(game.wait_exit(5), 0)
                game.stop()

    def test_two_pads_play_the_whole_game(self):
        one, two = self.pads
        game = self.game_ = self.game(self.xvfb(24), env={"LD_PRELOAD": SHIM,
                                                          "MAR_MANETES": self.folder})
        game.start(root_menu_at("play"))

        # The menus from either pad; the button that opened the credits does not close them.
        two.tap_axis(DPAD_Y, FULL)
        game.wait_until(root_menu_at("credits"), what="credits from pad 2's d-pad")
        one.tap_button(FIRST)
        game.wait_until(credits_screen, what="the credits from pad 1's first button")
        time.sleep(0.3)
        self.assertTrue(credits_screen(game.screenshot()), "the opening press closed the credits")
        one.tap_button(FIRST)
        game.wait_until(root_menu_at("credits"), what="the root menu from the credits")
        one.tap_axis(STICK_Y, -FULL)
        game.wait_until(root_menu_at("play"), what="play from pad 1's stick")
        two.tap_button(FIRST)
        game.wait_until(on_screen_1, what="play from pad 2's first button")

        # Pad 1 steers player one with its stick, pad 2 player two with its d-pad, together (and
        # away from each other, so that neither blocks the other later).
        before = self.settled()
        one.axis(STICK_X, -FULL)
        two.axis(DPAD_Y, -FULL)
        time.sleep(HOLD)
        one.axis(STICK_X, 0)
        two.axis(DPAD_Y, 0)
        after = self.settled()
        self.assertEqual(after[0][0], "left")
        self.assertLess(after[0][1][0], before[0][1][0] - 10, "player one did not go left")
        self.assertEqual(after[1][0], "up")
        self.assertLess(after[1][1][1], before[1][1][1] - 10, "player two did not go up")

        # The question: Start opens it, left and right toggle, the first button answers.
        two.tap_button(START)
        game.wait_until(confirmation_at("no"), what="the question from pad 2's Start")
        one.tap_axis(DPAD_X, -FULL)
        game.wait_until(confirmation_at("yes"), what="yes from pad 1")
        two.tap_axis(STICK_X, FULL)
        game.wait_until(confirmation_at("no"), what="no from pad 2")
        one.tap_button(FIRST)
        game.wait_until(on_screen_1, what="play again after no")
        self.assertEqual(self.settled(), after, "the players moved while the question was up")

        # Pad 2 pulled out while it holds player two down: player two stops, nothing spins, the
        # keyboard and pad 1 go on.
        two.axis(DPAD_Y, FULL)
        time.sleep(HOLD)
        two.unplug()
        stopped = self.settled()
        self.assertEqual(stopped[1][0], "down", "player two did not go down")
        cpu = cpu_seconds(game.process.pid)
        time.sleep(1.0)
        self.assertEqual(self.settled()[1], stopped[1], "player two moved on after its pad went")
        self.assertLess(cpu_seconds(game.process.pid) - cpu, 0.6, "the game spun")
        game.key_down("s")
        time.sleep(HOLD)
        game.key_up("s")
        self.assertGreater(self.settled()[1][1][1], stopped[1][1][1] + 10,
                           "the keyboard did not move player two")
        one.axis(STICK_X, FULL)
        time.sleep(HOLD)
        one.axis(STICK_X, 0)
        self.assertEqual(self.settled()[0][0], "right", "pad 1 stopped working")

        # Plugged in again in play, pad 2 steers player two within a second, and works the root
        # menu after play.
        two.plug()
        self.assertFound(lambda: self.steers(two, 2), "pad 2 plugged in again in play")
        self.leave_play(one)
        two.tap_axis(DPAD_Y, FULL)
        game.wait_until(root_menu_at("credits"), what="credits from pad 2 plugged in again")

        # Pad 1 pulled out: pad 2 still works through the next visit, as pad 2.
        two.tap_axis(DPAD_Y, -FULL)
        game.wait_until(root_menu_at("play"), what="play from pad 2")
        two.tap_button(FIRST)
        game.wait_until(on_screen_1, what="play with both pads")
        one.unplug()
        self.leave_play(two)
        two.tap_axis(DPAD_Y, -FULL)
        game.wait_until(root_menu_at("exit"), what="exit from pad 2 with pad 1 gone")
        two.tap_button(FIRST)
        self.assertEqual(game.wait_exit(5), 0)
