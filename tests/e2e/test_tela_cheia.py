"""The window on a desktop with a window manager (openbox) and with several monitors: F11,
Alt+Enter and --fullscreen, the window manager's own fullscreen and maximize, the scale of the
monitor the window is on, the window centred as it grows, a scale that does not fit."""

import ctypes
import os
import signal
import subprocess
import time

from harness import (HEIGHT, PICTURE, WIDTH, BARRIER_OPENING, Colour, E2ETestCase, XEvent, Xvfb,
                     confirmation_at, credits_screen, libx11, libxtst, on_screen_1,
                     root_menu_at, row_span, work_folder)
from test_janela import Reduced, click_every_zone, steady_picture

BIN = os.environ.get("MAR_ABERTO_BIN", "")
# Wider and taller than 2x but under the 90% that leaves room for panels: a window at 1x,
# fullscreen at 2x with a margin on every side.
SOFA = (1680, 1250)
# A laptop's 1080-line panel on the left, a 1440-line monitor on its right: one X screen.
PANEL, MONITOR = (0, 0, 1920, 1080), (1920, 0, 2560, 1440)


def wm_state(display, window, add, *states):
    """What a pager or the window manager's own keys ask: _NET_WM_STATE add or remove."""
    x11 = libx11()
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    try:
        e = XEvent()
        e.xclient.type = 33  # ClientMessage
        e.xclient.window = window
        e.xclient.format = 32
        e.xclient.message_type = x11.XInternAtom(dpy, b"_NET_WM_STATE", 0)
        e.xclient.data[0] = 1 if add else 0
        for i, state in enumerate(states):
            e.xclient.data[1 + i] = x11.XInternAtom(dpy, b"_NET_WM_STATE_" + state.encode(), 0)
        e.xclient.data[3] = 2  # a pager's request, the user's own
        redirect_and_notify = (1 << 20) | (1 << 19)
        x11.XSendEvent(dpy, x11.XDefaultRootWindow(dpy), 0, redirect_and_notify,
                       ctypes.byref(e))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


class RootRows:
    """Whole rows of the root window read straight from the X server as often as it can, one
    request a row (so each row read is of one moment), and keys pressed through XTest on the same
    connection. Needs a 24-bit screen."""

    def __init__(self, display, width, rows):
        self.width, self.rows = width, rows
        x11 = self.x11 = libx11()
        self.xtst = libxtst()
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = x11.XDefaultRootWindow(self.dpy)

    def read(self):
        """The rows, each as RGB bytes."""
        rows = []
        for y in self.rows:
            image = self.x11.XGetImage(self.dpy, self.root, 0, y, self.width, 1, 0xFFFFFFFF, 2)
            if not image:
                raise RuntimeError("cannot read the root window")
            if image.contents.bits_per_pixel != 32:
                self.x11.XDestroyImage(image)
                raise RuntimeError("the root rows are read on 24-bit screens only")
            bgrx = ctypes.string_at(image.contents.data, 4 * self.width)
            self.x11.XDestroyImage(image)
            rgb = bytearray(3 * self.width)
            rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
            rows.append(bytes(rgb))
        return tuple(rows)

    def key(self, name, down):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None


# The toggles of the reading tests, in turn: in and out by F11, then by Alt+Enter, then by F11.
TOGGLE_KEYS = (("F11",), ("F11",), ("Alt_L", "Return"), ("Alt_L", "Return"), ("F11",), ("F11",))


def toggle_and_read(rows, keys, settled, limit=20):
    """Presses the keys together (a person's tap, 0.1 s) and reads the rows until
    settled(reads, seconds the last read has lasted) holds; returns every read in order, each
    only once in a row."""
    reads, since = [rows.read()], time.monotonic()

    def more():
        nonlocal since
        now = rows.read()
        if now != reads[-1]:
            reads.append(now)
            since = time.monotonic()

    for k in keys:
        rows.key(k, True)
    end = time.monotonic() + 0.1
    while time.monotonic() < end:
        more()
    for k in reversed(keys):
        rows.key(k, False)
    end = time.monotonic() + limit
    while not settled(reads, time.monotonic() - since):
        if time.monotonic() > end:
            raise AssertionError("the screen did not settle within %d s of %s" % (limit, keys))
        more()
    return reads


def neither(row, before, after):
    """How many pixels of a row of RGB bytes are neither what that place showed before nor
    after."""
    if row == before or row == after:
        return 0
    return sum(1 for x in range(0, len(row), 3)
               if row[x:x + 3] != before[x:x + 3] and row[x:x + 3] != after[x:x + 3])


def wall_run(row):
    """First and last x of the test barrier's wall colour in a row of RGB bytes, or None."""
    return row_span(row, Colour.WALL)


def fit(width, height):
    """The scale and the top-left of the picture centred at the largest whole scale."""
    n = max(1, min(width // WIDTH, height // HEIGHT))
    return n, (width - n * WIDTH) // 2, (height - n * HEIGHT) // 2


class TelaCheia(E2ETestCase):

    TIME_LIMIT = 240

    def server(self, size, depth=24):
        xvfb = Xvfb(depth, size)
        self.addCleanup(xvfb.close)
        return xvfb

    def xprop(self, xvfb, *args):
        return subprocess.run(["xprop"] + list(args), env=xvfb.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=10).stdout

    def geometry(self, game):
        info = game.window_info()
        return (info["Absolute upper-left X"], info["Absolute upper-left Y"], info["Width"],
                info["Height"])

    def settled(self, game, size, what):
        """Waits for the window to take that size; the game's origin is then the top-left of
        the picture in it, and the picture's scale is returned."""
        deadline = time.monotonic() + 10
        while True:
            x, y, w, h = self.geometry(game)
            if (w, h) == size:
                break
            self.assertLess(time.monotonic(), deadline, "%s: the window is %dx%d, not %dx%d"
                            % ((what, w, h) + tuple(size)))
            time.sleep(0.05)
        n, dx, dy = fit(w, h)
        game.origin = (x + dx, y + dy)
        return n

    def begin(self, game, first=root_menu_at("play")):
        """Started: the window where the game and the window manager leave it (two looks a
        little apart agree), then the first picture in it."""
        game.find_window(15)
        last = None
        for _ in range(100):
            now = self.geometry(game)
            if now == last:
                break
            last = now
            time.sleep(0.2)
        n = self.settled(game, last[2:], "start-up")
        game.wait_until(lambda s: first(Reduced(game, n).shot() if n > 1 else s), 15,
                        "the first picture")
        game.rest_pointer()

    def fullscreen(self, game):
        return b"_NET_WM_STATE_FULLSCREEN" in self.xprop(game.xvfb, "-id", str(game.window),
                                                          "_NET_WM_STATE")

    def assertBlackAround(self, game, n):
        """Every pixel of the window outside the picture is black."""
        x, y, w, h = self.geometry(game)
        ppm = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                              "-depth", "8", "rgb:-"], env=game.xvfb.env, stdout=subprocess.PIPE,
                             timeout=30, check=True).stdout
        px, py = game.origin[0] - x, game.origin[1] - y
        for row in range(h):
            line = ppm[3 * w * row:3 * w * (row + 1)]
            if py <= row < py + n * HEIGHT:
                outside = line[:3 * px] + line[3 * (px + n * WIDTH):]
            else:
                outside = line
            self.assertEqual(outside.count(0), len(outside), "row %d has colour in a margin" % row)

    def steady(self, game, n):
        game.rest_pointer()
        return steady_picture(self, game, n)

    def test_f11_and_alt_enter_toggle_fullscreen_in_every_screen(self):
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        before = self.geometry(game)
        self.assertEqual(before[2:], (WIDTH, HEIGHT))
        one = self.steady(game, 1)

        game.press("F11")
        n = self.settled(game, SOFA, "F11")
        self.assertEqual((n, self.fullscreen(game)), (2, True))
        self.assertTrue(steady_picture(self, game, 2).data == one.data,
                        "the fullscreen picture is not the 1x one scaled up, centred")
        self.assertBlackAround(game, 2)
        game.press("F11")
        self.settled(game, (WIDTH, HEIGHT), "F11 again")
        self.assertEqual(self.geometry(game), before)
        self.assertFalse(self.fullscreen(game))

        # Alt+Enter in each screen where Enter acts: into fullscreen and out, the screen kept.
        reduced = lambda cond: (lambda s: cond(Reduced(game, n).shot()))  # noqa: E731
        screens = [("the root menu", None, root_menu_at("play")),
                   ("the credits", lambda: game.credits(), credits_screen),
                   ("play", lambda: (game.press("Escape"),
                                     game.wait_until(root_menu_at("credits")),
                                     game.press("Up"), game.wait_until(root_menu_at("play")),
                                     game.play()), on_screen_1),
                   ("the exit question", lambda: game.question(), confirmation_at("no"))]
        for name, go, stays in screens:
            with self.subTest(screen=name):
                if go:
                    n = self.settled(game, (WIDTH, HEIGHT), name)
                    go()
                for size in (SOFA, (WIDTH, HEIGHT)):
                    game.key_down("alt")
                    game.press("Return")
                    game.key_up("alt")
                    n = self.settled(game, size, "Alt+Enter in " + name)
                    self.assertStays(game, reduced(stays), name + " after Alt+Enter")
        game.press("F11")  # F11 in the exit question too, and Enter there answers as written
        n = self.settled(game, SOFA, "F11 in the exit question")
        game.press("Return")
        game.wait_until(reduced(on_screen_1), what="play after no")
        game.press("Escape")
        game.wait_until(reduced(confirmation_at("no")), what="the exit question")
        game.press("Left")
        game.wait_until(reduced(confirmation_at("yes")), what="yes")
        game.press("Return")
        game.wait_until(reduced(root_menu_at("play")), what="the root menu")
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def read_toggles(self, game, rows, check, settled):
        """The six toggles of TOGGLE_KEYS, the rows read all through each; check(read, toggle)
        says what is wrong with a read (None when nothing is). Fails with every wrong read."""
        wrong = []
        for i, keys in enumerate(TOGGLE_KEYS):
            reads = toggle_and_read(rows, keys, settled(i))
            size = SOFA if i % 2 == 0 else (WIDTH, HEIGHT)
            self.settled(game, size, "+".join(keys))
            for j, read in enumerate(reads):
                what = check(read, i, reads)
                if what:
                    wrong.append("toggle %d (%s), read %d of %d: %s"
                                 % (i + 1, "+".join(keys), j, len(reads), what))
        if wrong:
            self.fail("%d reads of a frame that is neither before nor after:\n%s"
                      % (len(wrong), "\n".join(wrong)))

    def test_toggles_in_the_root_menu_show_each_place_as_before_or_as_after(self):
        """Six toggles in the root menu, with the real pictures (no two places alike), rows of
        the root window read as often as the server answers: every pixel of every read is what
        its place showed before the toggle or what it shows after it. The unscaled picture in the
        screen's corner, a black frame and the fullscreen layout in the 800 x 600 window each
        break that; the old picture in its old place until the new one is laid out does not."""
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb, work_folder("real"))
        self.begin(game, lambda s: not s.blank())
        _, y, _, _ = self.geometry(game)
        # Through the corner an unscaled picture would take at the screen's top-left, above the
        # window; through the window and that corner; through the window, below the corner.
        rows = RootRows(xvfb.display, SOFA[0], (150, y + 100, y + 500))
        self.addCleanup(rows.close)
        toggle_and_read(rows, (), lambda reads, lasted: lasted > 0.3)  # the menu is still
        ends = {}

        def settled(i):
            def done(reads, lasted):
                ends[i] = reads[-1]
                return reads[-1] != reads[0] and lasted > 0.3
            return done

        def check(read, i, reads):
            before, after = reads[0], ends[i]
            counts = [neither(r, b, a) for r, b, a in zip(read, before, after)]
            if any(counts):
                return "pixels neither before nor after, by row: %s" % counts
            return None

        self.read_toggles(game, rows, check, settled)
        self.assertEqual(rows.read(), ends[len(TOGGLE_KEYS) - 1], "the menu did not stay still")
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_toggles_in_play_show_the_picture_in_its_old_place_or_its_new_one(self):
        """Six toggles in play, with the test pictures: the barrier's wall is a column down the
        picture's left edge. In every row read the wall lies where the windowed picture has it
        or where the fullscreen one does: never in the screen's corner, never at the fullscreen
        place within the window, never missing (a black frame)."""
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        game.play()
        x, y, _, _ = self.geometry(game)
        n, fx, fy = fit(*SOFA)
        wall, top, bottom = BARRIER_OPENING[0], BARRIER_OPENING[1], BARRIER_OPENING[3]
        places = [(x, x + wall - 1), (fx, fx + n * wall - 1)]  # windowed, fullscreen
        ys = (y + 150, y + 400)
        for r in ys:  # rows where both pictures show the wall's column and the sea beside it
            self.assertTrue(top <= r - y < bottom and top <= (r - fy) // n < bottom, r)
        rows = RootRows(xvfb.display, SOFA[0], ys)
        self.addCleanup(rows.close)

        def settled(i):
            first = []

            def done(reads, lasted):
                if not first and all(wall_run(r) == places[1 - i % 2] for r in reads[-1]):
                    first.append(time.monotonic())
                return bool(first) and time.monotonic() - first[0] > 0.3
            return done

        def check(read, i, reads):
            runs = [wall_run(r) for r in read]
            if all(run in places for run in runs):
                return None
            return "the wall at %s, not at %s or %s" % (runs, places[0], places[1])

        self.read_toggles(game, rows, check, settled)
        self.assertTrue(on_screen_1(game.screenshot()), "play left")
        game.press("Escape")

    def test_a_window_manager_that_does_not_answer_a_toggle_leaves_the_screen_going(self):
        """The screen is held still while a toggle waits for the window manager, half a second
        at most: with the window manager stopped the menu still answers its keys on the screen,
        and the toggle is laid out whenever the window manager does answer."""
        xvfb = self.server(SOFA)
        wm = self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        wm.send_signal(signal.SIGSTOP)
        self.addCleanup(wm.send_signal, signal.SIGCONT)
        game.press("F11")
        time.sleep(0.2)
        game.press("Down")
        game.wait_until(root_menu_at("credits"), what="the cursor moved with the toggle unanswered")
        wm.send_signal(signal.SIGCONT)
        n = self.settled(game, SOFA, "F11 answered late")
        game.wait_until(lambda s: root_menu_at("credits")(Reduced(game, n).shot()),
                        what="the menu laid out in fullscreen")
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def curtains(self, xvfb, size):
        """The windows over the whole screen that draw nothing of a window manager's: mapped,
        override-redirect, the screen's size."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=xvfb.env,
                              stdout=subprocess.PIPE, timeout=10).stdout.decode()
        found = []
        for line in tree.splitlines():
            parts = line.split()
            if not parts or not parts[0].startswith("0x"):
                continue
            info = subprocess.run(["xwininfo", "-id", parts[0]], env=xvfb.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  timeout=10).stdout.decode()
            if ("Override Redirect State: yes" in info and "Map State: IsViewable" in info
                    and "Width: %d\n" % size[0] in info and "Height: %d\n" % size[1] in info):
                found.append(parts[0])
        return found

    def test_started_fullscreen_a_picture_that_fails_shows_its_dialog_uncovered(self):
        """The start-up's own toggle holds nothing of the screen: the message of a picture that
        cannot be loaded, shown while the window goes fullscreen, is seen."""
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb, work_folder(replace={PICTURE["mar"]: None}),
                         env={"PATH": "/usr/bin:/bin"}, command=[BIN, "--fullscreen"])
        deadline = time.monotonic() + 15
        while True:
            dialogs = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "xmessage"], env=xvfb.env,
                stdout=subprocess.PIPE, timeout=10).stdout.split()
            if dialogs:
                break
            self.assertTrue(game.running(), "the game ended without its dialog")
            self.assertLess(time.monotonic(), deadline, "no dialog")
            time.sleep(0.1)
        time.sleep(0.5)  # the window manager has made the window fullscreen meanwhile
        self.assertEqual(self.curtains(xvfb, SOFA), [], "the screen is held over the dialog")
        subprocess.run(["xdotool", "windowkill", dialogs[0].decode()], env=xvfb.env, timeout=10)
        self.assertEqual(game.wait_exit(10), 255)

    def test_a_toggle_unanswered_while_play_is_minimised_holds_the_screen_briefly(self):
        """Play nobody sees takes its ticks in long passes: the curtain's bound is still about
        half a second (it was counted in passes, some twelve seconds there)."""
        xvfb = self.server(SOFA)
        wm = self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        game.play()
        xvfb.xdotool("windowminimize", "--sync", str(game.window))
        wm.send_signal(signal.SIGSTOP)
        self.addCleanup(wm.send_signal, signal.SIGCONT)
        xvfb.xdotool("key", "--window", str(game.window), "F11")
        up = time.monotonic() + 5
        while not self.curtains(xvfb, SOFA):
            self.assertLess(time.monotonic(), up, "no toggle was asked for")
            time.sleep(0.01)
        held_from = time.monotonic()
        while self.curtains(xvfb, SOFA) and time.monotonic() < held_from + 10:
            time.sleep(0.05)
        self.assertLess(time.monotonic() - held_from, 3, "the screen held still too long")
        wm.send_signal(signal.SIGCONT)

    def test_f11_held_for_two_seconds_toggles_fullscreen_once(self):
        # The server repeats a held key after its delay (660 ms), 25 times a second: the repeats
        # are the one press still held, not presses of their own.
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        states = [self.fullscreen(game)]
        game.key_down("F11")
        end = time.monotonic() + 2
        while time.monotonic() < end:
            now = self.fullscreen(game)
            if now != states[-1]:
                states.append(now)
            time.sleep(0.02)
        game.key_up("F11")
        self.settled(game, SOFA, "F11 held")
        time.sleep(0.5)
        states.append(self.fullscreen(game))
        self.assertEqual(states, [False, True, True], "fullscreen or not, at each change seen")

    def test_either_alt_with_enter_toggles_and_altgr_with_enter_is_enter(self):
        """Right Alt (keycode 108, Alt_R on mod1 on a US layout) with Enter is Alt+Enter: it
        toggles fullscreen and the Enter acts nowhere. AltGr (keycode 92, ISO_Level3_Shift, on
        another modifier) with Enter is Enter. Each chord sent with no delay, through XTest."""
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)

        def chord(modifier):
            game.xvfb.xdotool("keydown", modifier, "keydown", "Return", "keyup", "Return",
                              "keyup", modifier)

        def shows(cond, n):
            return lambda s: cond(Reduced(game, n).shot())

        def choose(key, cond, n):
            game.press(key)
            game.wait_until(shows(cond, n), what=key)

        choose("Down", root_menu_at("credits"), 1)
        choose("Down", root_menu_at("exit"), 1)
        chord("108")
        n = self.settled(game, SOFA, "right Alt+Enter on exit")
        self.assertTrue(self.fullscreen(game))
        self.assertStays(game, shows(root_menu_at("exit"), n), "right Alt+Enter on exit")
        choose("Up", root_menu_at("credits"), n)
        choose("Up", root_menu_at("play"), n)
        chord("108")
        n = self.settled(game, (WIDTH, HEIGHT), "right Alt+Enter on play")
        self.assertStays(game, shows(root_menu_at("play"), n), "right Alt+Enter on play")
        game.play()
        game.question()
        choose("Left", confirmation_at("yes"), n)
        chord("108")
        n = self.settled(game, SOFA, "right Alt+Enter on yes")
        self.assertStays(game, shows(confirmation_at("yes"), n), "right Alt+Enter on yes")

        chord("92")  # AltGr: yes is answered, the window stays as it is
        game.wait_until(shows(root_menu_at("play"), n), what="the root menu after AltGr+Enter")
        self.assertEqual(self.geometry(game)[2:], SOFA)
        choose("Up", root_menu_at("exit"), n)
        chord("92")
        self.assertEqual(game.wait_exit(5), 0, "AltGr+Enter on exit quits")

    def test_started_fullscreen_every_pointer_zone_acts_at_its_place(self):
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb, command=[BIN, "--fullscreen"])
        game.find_window(15)
        n = self.settled(game, SOFA, "--fullscreen")
        self.assertTrue(self.fullscreen(game))
        click_every_zone(game, n)
        self.assertEqual(game.wait_exit(5), 0)

    def test_the_window_managers_own_fullscreen_and_maximize_centre_the_picture(self):
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb, work_folder("real"))
        self.begin(game, lambda s: not s.blank())
        before = self.geometry(game)
        one = self.steady(game, 1)
        for states in (["FULLSCREEN"], ["MAXIMIZED_VERT", "MAXIMIZED_HORZ"]):
            with self.subTest(states=states):
                wm_state(xvfb.display, game.window, True, *states)
                deadline = time.monotonic() + 10
                while self.geometry(game)[2:] == (WIDTH, HEIGHT):
                    self.assertLess(time.monotonic(), deadline, "the window did not grow")
                    time.sleep(0.05)
                time.sleep(0.3)  # the window manager's last word on its size
                size = self.geometry(game)[2:]
                self.assertEqual(size[0], SOFA[0])
                n = self.settled(game, size, " ".join(states))
                self.assertEqual(n, 2)
                self.assertTrue(steady_picture(self, game, 2).data == one.data)
                self.assertBlackAround(game, 2)
                wm_state(xvfb.display, game.window, False, *states)
                self.settled(game, (WIDTH, HEIGHT), "back")
                self.assertEqual(self.geometry(game), before)
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_maximized_by_the_window_manager_every_pointer_zone_acts_at_its_place(self):
        xvfb = self.server(SOFA)
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        wm_state(xvfb.display, game.window, True, "MAXIMIZED_VERT", "MAXIMIZED_HORZ")
        deadline = time.monotonic() + 10
        while self.geometry(game)[2] != SOFA[0]:
            self.assertLess(time.monotonic(), deadline, "the window did not grow")
            time.sleep(0.05)
        time.sleep(0.3)  # the window manager's last word on its size
        n = self.settled(game, self.geometry(game)[2:], "maximized")
        self.assertEqual(n, 2)
        click_every_zone(game, n)
        self.assertEqual(game.wait_exit(5), 0)

    def test_the_window_is_centred_as_it_grows_under_openbox(self):
        xvfb = self.server((2560, 1440))
        self.openbox(xvfb)
        game = self.game(xvfb)
        self.begin(game)
        x, y, w, h = self.geometry(game)
        self.assertEqual((w, h), (2 * WIDTH, 2 * HEIGHT))
        frame = [int(v) for v in self.xprop(xvfb, "-id", str(game.window), "_NET_FRAME_EXTENTS")
                 .decode().split("=")[1].split(",")]
        left, right = x - frame[0], 2560 - (x + w + frame[1])
        top, bottom = y - frame[2], 1440 - (y + h + frame[3])
        self.assertLessEqual(abs(left - right), 2 * frame[0], (left, right))
        self.assertLessEqual(abs(top - bottom), 1 + frame[2], (top, bottom))
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_the_scale_is_the_monitors_the_window_is_on(self):
        xvfb = self.server((4480, 1440))
        for name, (x, y, w, h), output in (("panel", PANEL, "screen"),
                                           ("monitor", MONITOR, "none")):
            subprocess.run(["xrandr", "--setmonitor", name, "%d/%dx%d/%d+%d+%d" % (
                w, w * 254 // 960, h, h * 254 // 960, x, y), output], env=xvfb.env,
                stdout=subprocess.DEVNULL, timeout=10, check=True)
        game = self.game(xvfb)
        self.begin(game)
        self.assertEqual(self.geometry(game), (0, 0, WIDTH, HEIGHT))  # on the panel: 1x

        subprocess.run(["xdotool", "windowmove", str(game.window), "2500", "300"], env=xvfb.env,
                       timeout=10, check=True)
        n = self.settled(game, (2 * WIDTH, 2 * HEIGHT), "moved to the 1440-line monitor")
        x, y, _, _ = self.geometry(game)
        self.assertEqual((x, y), (2100, 0))  # its centre kept, then on the monitor
        click_every_zone(game, n)
        self.assertEqual(game.wait_exit(5), 0)

    def test_back_from_the_large_monitor_the_window_is_1x_again(self):
        xvfb = self.server((4480, 1440))
        for name, (x, y, w, h), output in (("panel", PANEL, "screen"),
                                           ("monitor", MONITOR, "none")):
            subprocess.run(["xrandr", "--setmonitor", name, "%d/%dx%d/%d+%d+%d" % (
                w, w * 254 // 960, h, h * 254 // 960, x, y), output], env=xvfb.env,
                stdout=subprocess.DEVNULL, timeout=10, check=True)
        game = self.game(xvfb)
        self.begin(game)
        for place, size in (((2500, 300), (2 * WIDTH, 2 * HEIGHT)), ((500, 100), (WIDTH, HEIGHT))):
            subprocess.run(["xdotool", "windowmove", str(game.window)] + [str(v) for v in place],
                           env=xvfb.env, timeout=10, check=True)
            self.settled(game, size, "moved to %d, %d" % place)
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_a_scale_that_does_not_fit_is_said_and_the_largest_that_fits_used(self):
        xvfb = self.server((1024, 768))
        game = self.game(xvfb, command=[BIN, "--scale", "2"])
        self.begin(game)
        self.assertEqual(self.geometry(game)[2:], (WIDTH, HEIGHT))
        self.assertIn("--scale 2 needs a 1600x1200 window, larger than this monitor (1024x768);"
                      " the window is at scale 1 (800x600), the largest that fits",
                      game.stderr())
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_without_a_window_manager_or_xrender_fullscreen_changes_nothing_and_says_why(self):
        cases = [("no window manager", 24, False, "no window manager that supports"),
                 ("a palette display", 8, True, "this display cannot scale the picture")]
        for name, depth, wm, said in cases:
            with self.subTest(name):
                xvfb = self.server(SOFA, depth)
                if wm:
                    self.openbox(xvfb)
                game = self.game(xvfb, command=[BIN, "--fullscreen"])
                self.begin(game, lambda s: not s.blank())
                before = self.geometry(game)
                game.press("F11")
                game.key_down("alt")
                game.press("Return")
                game.key_up("alt")
                self.assertStays(game, lambda s: not s.blank(), name)
                self.assertEqual(self.geometry(game), before)
                self.assertEqual(before[2:], (WIDTH, HEIGHT))
                lines = game.stderr().splitlines()
                self.assertEqual(len(lines), 1, lines)  # said once
                self.assertIn("fullscreen is not available: " + said, lines[0])
                game.press("Escape")
                self.assertEqual(game.wait_exit(5), 0)
