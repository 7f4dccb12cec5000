"""The window the desktop sizes: a window manager's rule that maximizes it as it maps it, a kiosk
that makes every window fill the screen, a monitor that changes under the window; and the
window's identity of the newer kind: its icon at every size (_NET_WM_ICON) and the pings of the
window manager answered (_NET_WM_PING)."""

import ctypes
import os
import signal
import subprocess
import sys
import time

import test_tela_cheia
from harness import (HEIGHT, IMAGES_DIR, WIDTH, ZONES, E2ETestCase, XEvent, Xvfb, centre,
                     libx11, on_screen_1, root_menu_at)
from test_janela import Reduced, png_rgba, steady_picture

KIOSK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "quiosque.py")
ICONS = os.path.join(IMAGES_DIR, "..", "..", "icones")
ICON_SIDES = (32, 48, 64, 128, 256)  # the desktop entry's icons
# Openbox's own settings with one rule of a person's: the game's windows start maximized.
RULE = ('<application class="MarAberto"><maximized>yes</maximized></application>')


class WindowManagerSide:
    """What a window manager does with a window, on a connection of its own: reads its
    properties, and pings it as GNOME, KDE or xfwm4 do (the answer comes back to the root)."""

    def __init__(self, display):
        x11 = self.x11 = libx11()
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = x11.XDefaultRootWindow(self.dpy)
        x11.XSelectInput(self.dpy, self.root, 1 << 19)  # SubstructureNotify: the answers
        self.stamp = 1000

    def atom(self, name):
        return self.x11.XInternAtom(self.dpy, name.encode(), 0)

    def cardinals(self, window, name):
        """A 32-bit property as a list of numbers (empty when the window has none)."""
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        self.x11.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 24, 0, 0,
                                    ctypes.byref(kind), ctypes.byref(form), ctypes.byref(count),
                                    ctypes.byref(left), ctypes.byref(data))
        if not data.value:
            return []
        # Xlib gives each 32-bit value as a long, sign extended.
        values = [v & 0xFFFFFFFF for v in (ctypes.c_ulong * count.value).from_address(data.value)]
        self.x11.XFree(data)
        return values if form.value == 32 else []

    def ping(self, window):
        """Sends a ping as the window manager does; returns its time stamp."""
        self.stamp += 1
        e = XEvent()
        e.xclient.type = 33  # ClientMessage
        e.xclient.window = window
        e.xclient.format = 32
        e.xclient.message_type = self.atom("WM_PROTOCOLS")
        e.xclient.data[0] = self.atom("_NET_WM_PING")
        e.xclient.data[1] = self.stamp
        e.xclient.data[2] = window
        self.x11.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(e))
        self.x11.XFlush(self.dpy)
        return self.stamp

    def answered(self, window, stamp, seconds):
        """Whether the answer to that ping reached the root within seconds."""
        deadline = time.monotonic() + seconds
        e = XEvent()
        while time.monotonic() < deadline:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(e))
                c = e.xclient
                if (c.type == 33 and c.window == self.root and
                        c.data[0] == self.atom("_NET_WM_PING") and c.data[1] == stamp and
                        c.data[2] == window):
                    return True
            time.sleep(0.01)
        return False

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class TamanhoDoDesktop(E2ETestCase):

    TIME_LIMIT = 240

    # The window manager's side, as the fullscreen tests read it.
    xprop = test_tela_cheia.TelaCheia.xprop
    geometry = test_tela_cheia.TelaCheia.geometry
    settled = test_tela_cheia.TelaCheia.settled
    begin = test_tela_cheia.TelaCheia.begin
    fullscreen = test_tela_cheia.TelaCheia.fullscreen
    assertBlackAround = test_tela_cheia.TelaCheia.assertBlackAround

    def server(self, size):
        xvfb = Xvfb(24, size)
        self.addCleanup(xvfb.close)
        return xvfb

    def kiosk(self, xvfb):
        wm = subprocess.Popen([sys.executable, KIOSK], env=xvfb.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (wm.terminate(), wm.wait(5), wm.stdout.close()))
        self.assertEqual(wm.stdout.readline(), b"ready\n", "the kiosk did not start")
        return wm

    def wait_for_width(self, game, width, what):
        deadline = time.monotonic() + 10
        while self.geometry(game)[2] != width:
            self.assertLess(time.monotonic(), deadline, "%s: the window is %dx%d" % (
                (what,) + self.geometry(game)[2:]))
            time.sleep(0.05)

    def click_play(self, game, n):
        x, y = centre(ZONES["play"])
        game.move_mouse(n * x - 5, n * y + 3)  # a move into the zone first
        game.click(n * x, n * y)
        game.wait_until(lambda s: on_screen_1(Reduced(game, n).shot()), what="play")

    def test_a_rule_that_maximizes_the_window_as_it_maps_it_is_kept(self):
        xvfb = self.server((1700, 1300))
        self.openbox(xvfb, RULE)
        game = self.game(xvfb)
        game.find_window(15)
        self.wait_for_width(game, 1700, "maximized by the rule")
        time.sleep(0.5)  # the window manager's last word on its size
        _, _, w, h = self.geometry(game)
        self.assertEqual(w, 1700)
        self.assertGreater(h, 1200)  # the screen's height less openbox's title bar
        n = self.settled(game, (w, h), "maximized")
        self.assertEqual(n, 2)
        self.assertEqual(self.xprop(xvfb, "-id", str(game.window), "_NET_WM_STATE").count(
            b"_NET_WM_STATE_MAXIMIZED_"), 2)
        game.wait_until(lambda s: root_menu_at("play")(Reduced(game, 2).shot()), 15,
                        "the root menu at 2x")
        game.rest_pointer()
        steady_picture(self, game, 2)  # every pixel an exact 2 x 2 square, from the centred corner
        self.assertBlackAround(game, 2)
        self.assertEqual(self.geometry(game)[2:], (w, h), "the window's size was undone")
        self.click_play(game, 2)

    def test_a_kiosk_window_shows_the_picture_centred_at_the_largest_scale(self):
        # The kiosk compositor's own screen (1280 x 720: 1x, 240 and 60 px of black) and a larger
        # one (2x, 50 px of black on every side).
        for size, n, corner in (((1280, 720), 1, (240, 60)), ((1700, 1300), 2, (50, 50))):
            with self.subTest(screen=size):
                xvfb = self.server(size)
                self.kiosk(xvfb)
                game = self.game(xvfb)
                self.begin(game)
                self.assertEqual(self.geometry(game), (0, 0) + size)
                self.assertEqual((self.settled(game, size, "kiosk"), game.origin), (n, corner))
                steady_picture(self, game, n)
                self.assertBlackAround(game, n)
                # F11 in a window that already fills the screen: the state is asked for and
                # set, nothing moves and nothing is said.
                game.press("F11")
                deadline = time.monotonic() + 5
                while not self.fullscreen(game):
                    self.assertLess(time.monotonic(), deadline, "F11 asked nothing")
                    time.sleep(0.05)
                self.assertStays(game, lambda s: root_menu_at("play")(Reduced(game, n).shot()),
                                 "F11 in the kiosk")
                self.assertEqual(self.geometry(game), (0, 0) + size)
                self.assertEqual(game.stderr(), "")
                self.click_play(game, n)
                game.stop()

    def test_the_monitor_changed_under_the_window_chooses_the_scale_again(self):
        xvfb = self.server((2560, 1440))  # the largest the screen may become
        mode = ["xrandr", "--newmode", "1920x1080", "148.5", "1920", "2008", "2052", "2200",
                "1080", "1084", "1089", "1125", "+hsync", "+vsync"]
        for command in (mode, ["xrandr", "--addmode", "screen", "1920x1080"]):
            subprocess.run(command, env=xvfb.env, timeout=10, check=True)
        self.set_mode(xvfb, 1920, 1080)
        game = self.game(xvfb)
        self.begin(game)
        self.assertEqual(self.geometry(game), (0, 0, WIDTH, HEIGHT))
        self.set_mode(xvfb, 2560, 1440)
        n = self.settled(game, (2 * WIDTH, 2 * HEIGHT), "the monitor at 2560x1440")
        self.assertEqual(self.geometry(game)[:2], (0, 0))
        game.wait_until(lambda s: root_menu_at("play")(Reduced(game, n).shot()), 15,
                        "the root menu at 2x")
        self.set_mode(xvfb, 1920, 1080)
        self.settled(game, (WIDTH, HEIGHT), "the monitor back at 1920x1080")
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def set_mode(self, xvfb, w, h):
        subprocess.run(["xrandr", "--output", "screen", "--mode", "%dx%d" % (w, h), "--fb",
                        "%dx%d" % (w, h)], env=xvfb.env, timeout=10, check=True)

    def test_icon_at_every_size_and_pings_answered_in_a_still_menu_and_in_play(self):
        xvfb = self.server((1024, 768))
        game = self.game(xvfb)
        game.start_on_root_menu()
        wm = WindowManagerSide(xvfb.display)
        self.addCleanup(wm.close)
        self.assertIn(b"_NET_WM_PING", self.xprop(xvfb, "-id", str(game.window),
                                                   "WM_PROTOCOLS"))
        self.assertIn(b"WM_DELETE_WINDOW", self.xprop(xvfb, "-id", str(game.window),
                                                       "WM_PROTOCOLS"))
        self.assertIn(b"_NET_WM_ICON(CARDINAL)", self.xprop(xvfb, "-id", str(game.window),
                                                             "_NET_WM_ICON"))

        # Each of the desktop entry's icons, pixel for pixel (ARGB, not premultiplied).
        icon, sides = wm.cardinals(game.window, "_NET_WM_ICON"), []
        while icon:
            w, h = icon[0], icon[1]
            pixels, icon = icon[2:2 + w * h], icon[2 + w * h:]
            self.assertEqual(len(pixels), w * h)
            png = png_rgba(os.path.join(ICONS, "mar-aberto-%d.png" % w), w)
            want = [(a << 24) | (r << 16) | (g << 8) | b for row in png for r, g, b, a in row]
            self.assertTrue(pixels == want, "the %d px icon is not the desktop's" % w)
            sides.append(w)
        self.assertEqual(tuple(sides), ICON_SIDES)

        time.sleep(1.5)  # a menu nobody touches
        self.assertTrue(wm.answered(game.window, wm.ping(game.window), 1), "a still menu")
        game.play()
        for _ in range(3):
            self.assertTrue(wm.answered(game.window, wm.ping(game.window), 1), "in play")
        # A game that does not pass does not answer; going on, it answers what came meanwhile.
        game.process.send_signal(signal.SIGSTOP)
        try:
            stamp = wm.ping(game.window)
            self.assertFalse(wm.answered(game.window, stamp, 1), "a stopped game answered")
        finally:
            game.process.send_signal(signal.SIGCONT)
        self.assertTrue(wm.answered(game.window, stamp, 2), "going on")
        self.assertTrue(game.running())
