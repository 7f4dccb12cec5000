"""The window on the desktop: the game's own class, process and icon, and the picture at a whole
scale on large desktops (each pixel an exact square, the pointer zones where they are drawn)."""

import ctypes
import ctypes.util
import os
import subprocess

from harness import (HEIGHT, IMAGES_DIR, WIDTH, Colour, E2ETestCase, Screen, Xvfb,
                     ZONES, centre, confirmation_at, credits_screen, on_screen_1, root_menu_at,
                     showing, work_folder)

DESKTOPS = {1: (1024, 768), 2: (2560, 1440), 3: (3840, 2160)}
ICON_PNG = os.path.join(IMAGES_DIR, "..", "..", "icones", "mar-aberto-48.png")


def in_root_menu(shot):
    return showing(shot, Colour.ROOT_MENU)


def xprop(xvfb, window, *names):
    return subprocess.run(["xprop", "-id", str(window)] + list(names), env=xvfb.env,
                          stdout=subprocess.PIPE, timeout=10, check=True).stdout.decode()


def window_picture(game, n):
    """The whole picture at scale n from game.origin (its top-left on the screen), and the
    800 x 600 picture it shows when every n x n block is one colour (None otherwise)."""
    w, h = WIDTH * n, HEIGHT * n
    ppm = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (
        w, h, game.origin[0], game.origin[1]), "-depth", "8", "ppm:-"], env=game.xvfb.env,
        stdout=subprocess.PIPE, timeout=30, check=True).stdout
    big = Screen.from_ppm(ppm)  # the top-left 800 x 600 of the crop; its data is replaced below
    data = ppm[len(ppm) - 3 * w * h:]
    rows = []
    for y in range(HEIGHT):
        row = data[3 * w * y * n:3 * w * (y * n + 1)]
        small = b"".join(row[3 * n * x:3 * n * x + 3] for x in range(WIDTH))
        if row != b"".join(small[3 * x:3 * x + 3] * n for x in range(WIDTH)):
            return None
        if any(data[3 * w * (y * n + k):3 * w * (y * n + k + 1)] != row for k in range(1, n)):
            return None
        rows.append(small)
    big.data = b"".join(rows)
    return big


def steady_picture(test, game, n):
    """The picture once two screenshots a little apart agree (the menu is still)."""
    last = None
    for _ in range(20):
        shot = window_picture(game, n)
        test.assertIsNotNone(shot, "a pixel of the picture is not an exact %d x %d square"
                             % (n, n))
        if last is not None and shot.data == last.data:
            return shot
        last = shot
    test.fail("the picture did not settle")


def click_zone(game, n, zone):
    x, y = centre(ZONES[zone])
    game.move_mouse(n * x + n // 2 - 7, n * y + n // 2 - 3)  # a move into the zone first
    game.click(n * x + n // 2, n * y + n // 2)


def click_every_zone(game, n):
    """From the root menu on play, with the picture at scale n from game.origin: a zone's edge
    to the pixel, then a click on every zone of every screen, the last one EXIT."""
    look = lambda cond: (lambda s: cond(Reduced(game, n).shot()))  # noqa: E731
    game.wait_until(look(root_menu_at("play")), what="the root menu")
    # The play zone's left edge: the last window pixel before it, then the first.
    x0, y0, _, y1 = ZONES["play"]
    game.press("Down")
    game.wait_until(look(root_menu_at("credits")), what="credits chosen")
    game.move_mouse(n * x0 - 1, n * ((y0 + y1) // 2))
    game.move_mouse(n * x0 - 1, n * ((y0 + y1) // 2) + 1)
    game.wait_until(look(root_menu_at("credits")), 2, "the pointer outside play")
    game.move_mouse(n * x0, n * ((y0 + y1) // 2) + 1)
    game.wait_until(look(root_menu_at("play")), what="the pointer on play's edge")

    click_zone(game, n, "credits")
    game.wait_until(look(credits_screen), what="the credits")
    click_zone(game, n, "back")
    game.wait_until(look(in_root_menu), what="back to the root menu")
    click_zone(game, n, "play")
    game.wait_until(look(on_screen_1), what="play")
    game.press("Escape")
    game.wait_until(look(confirmation_at("no")), what="the exit question")
    click_zone(game, n, "no")
    game.wait_until(look(on_screen_1), what="play again")
    game.press("Escape")
    game.wait_until(look(confirmation_at("no")), what="the exit question again")
    click_zone(game, n, "yes")
    game.wait_until(look(in_root_menu), what="the root menu after yes")
    click_zone(game, n, "exit")


def _x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class _XImageHead(ctypes.Structure):
    # The start of Xlib's XImage, up to its function table (f.get_pixel is read through it).
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.c_void_p),
                ("get_pixel", ctypes.CFUNCTYPE(ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int,
                                               ctypes.c_int))]


def pixmap_pixels(display, pixmap, side):
    """The side x side pixels of a pixmap on the server, as Xlib reads them (ZPixmap)."""
    x11 = _x11()
    dpy = x11.XOpenDisplay(display.encode())
    try:
        image = x11.XGetImage(dpy, pixmap, 0, 0, side, side, 0xFFFFFFFF, 2)
        if not image:
            raise RuntimeError("cannot read pixmap %#x" % pixmap)
        head = _XImageHead.from_address(image)
        return [[head.get_pixel(image, x, y) for x in range(side)] for y in range(side)]
    finally:
        x11.XCloseDisplay(dpy)


def png_rgba(path, side):
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], stdout=subprocess.PIPE,
                         timeout=30, check=True).stdout
    return [[tuple(raw[4 * (y * side + x):4 * (y * side + x) + 4]) for x in range(side)]
            for y in range(side)]


class Janela(E2ETestCase):

    TIME_LIMIT = 240

    def server(self, n, depth=24):
        xvfb = Xvfb(depth, DESKTOPS[n])
        self.addCleanup(xvfb.close)
        return xvfb

    def test_the_window_is_the_games_own_class_process_and_icon(self):
        xvfb = self.xvfb(24)
        game = self.game(xvfb)
        game.start(root_menu_at("play"))
        props = xprop(xvfb, game.window)
        self.assertIn('WM_CLASS(STRING) = "mar-aberto", "MarAberto"', props)
        self.assertIn('WM_NAME(STRING) = "mar-aberto"', props)  # the title as it was
        self.assertIn("_NET_WM_PID(CARDINAL) = %d" % game.process.pid, props)
        self.assertIn("WM_CLIENT_MACHINE(STRING) = \"%s\"" % os.uname().nodename, props)

        # The icon is the painted one at 48 x 48: every pixel at least half covered in the
        # desktop icon is its colour (to 16 levels a channel) in the window's icon, every other
        # one masked off.
        hints = xprop(xvfb, game.window, "WM_HINTS")
        ids = [int(line.split("#")[-1].split(":")[-1], 16) for line in hints.splitlines()
               if "bitmap id" in line]
        self.assertEqual(len(ids), 2, hints)
        colours = pixmap_pixels(xvfb.display, ids[0], 48)
        mask = pixmap_pixels(xvfb.display, ids[1], 48)
        painted = png_rgba(ICON_PNG, 48)
        shown = 0
        for y in range(48):
            for x in range(48):
                r, g, b, a = painted[y][x]
                self.assertEqual(mask[y][x], 1 if a >= 128 else 0, (x, y))
                if a >= 128:
                    # 16 levels a channel, steps of 17
                    shown_rgb = ((colours[y][x] >> s) & 0xFF for s in (16, 8, 0))
                    for got, want in zip(shown_rgb, (r, g, b)):
                        self.assertLessEqual(abs(got - want), 8, (x, y))
                    shown += 1
        self.assertGreater(shown, 48 * 48 // 2)
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_desktop_entry_names_the_windows_class(self):
        entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             "mar-aberto.desktop")
        with open(entry) as f:
            self.assertIn("StartupWMClass=MarAberto\n", f.read().splitlines(True))

    def start_at(self, n, folder, depth=24):
        xvfb = self.server(n, depth)
        game = self.game(xvfb, folder)
        game.start(lambda s: not s.blank())
        info = game.window_info()
        self.assertEqual((info["Width"], info["Height"]), (WIDTH * n, HEIGHT * n))
        return game

    def steady_picture(self, game, n):
        return steady_picture(self, game, n)

    def test_large_desktops_show_the_same_picture_scaled_pixel_for_pixel(self):
        pictures = {}
        for n in (1, 2, 3):
            with self.subTest(scale=n):
                game = self.start_at(n, work_folder("real"))
                game.rest_pointer()
                pictures[n] = self.steady_picture(game, n)
                game.press("Escape")
                self.assertEqual(game.wait_exit(5), 0)
        self.assertFalse(pictures[1].blank())
        for n in (2, 3):
            self.assertTrue(pictures[n].data == pictures[1].data,
                            "the %dx picture is not the 1x one scaled up" % n)

    def test_at_16_bits_the_scaled_picture_is_the_1x_one_and_at_8_bits_it_stays_1x(self):
        pictures = {}
        for n in (1, 2):
            game = self.start_at(n, work_folder("real"), depth=16)
            game.rest_pointer()
            pictures[n] = self.steady_picture(game, n)
            game.press("Escape")
            self.assertEqual(game.wait_exit(5), 0)
        self.assertTrue(pictures[2].data == pictures[1].data)

        # A palette display cannot be composited: the window as it was, and a word on stderr.
        xvfb = self.server(2, depth=8)
        game = self.game(xvfb, command=[os.environ["MAR_ABERTO_BIN"], "--scale", "2"])
        game.start()
        info = game.window_info()
        self.assertEqual((info["Width"], info["Height"]), (WIDTH, HEIGHT))
        self.assertIn("the window stays 800x600", game.stderr())
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_scale_option_chooses_the_window(self):
        # On the largest desktop, where 3x would be chosen: 1x and 2x, as asked.
        for n in (1, 2):
            with self.subTest(scale=n):
                xvfb = self.server(3)
                game = self.game(xvfb, command=[os.environ["MAR_ABERTO_BIN"], "--scale", str(n)])
                game.start()
                info = game.window_info()
                self.assertEqual((info["Width"], info["Height"]), (WIDTH * n, HEIGHT * n))
                game.press("Escape")
                self.assertEqual(game.wait_exit(5), 0)

    def test_every_pointer_zone_acts_at_its_place_at_scale(self):
        for n in (2, 3):
            with self.subTest(scale=n):
                game = self.start_at(n, None)
                click_every_zone(game, n)
                self.assertEqual(game.wait_exit(5), 0)

    def test_a_scaled_window_destroyed_by_another_client_ends_as_a_lost_display(self):
        game = self.start_at(2, None)
        subprocess.run(["xdotool", "windowclose", str(game.window)], env=game.xvfb.env,
                       timeout=10)
        self.assertEqual(game.wait_exit(2), 3)
        self.assertEqual(game.stderr(), "Mar Aberto: the display was lost; the game has ended.\n")


class Reduced:
    """A screenshot of a scaled window read one pixel per n x n block, as the harness's 800 x 600
    screens are read."""

    def __init__(self, game, n):
        self.game, self.n = game, n

    def shot(self):
        g, n = self.game, self.n
        grab = subprocess.Popen(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (
            WIDTH * n, HEIGHT * n, g.origin[0], g.origin[1]), "-depth", "8", "ppm:-"],
            env=g.xvfb.env, stdout=subprocess.PIPE)
        try:
            ppm = subprocess.run(["convert", "ppm:-", "-sample", "%dx%d" % (WIDTH, HEIGHT),
                                  "ppm:-"], stdin=grab.stdout, stdout=subprocess.PIPE,
                                 timeout=30, check=True).stdout
        finally:
            grab.stdout.close()
            grab.wait(30)
        return Screen.from_ppm(ppm)
