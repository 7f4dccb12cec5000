"""Runs the real game in a real X server and reads what it shows.

Pieces, each usable alone:
  Bitmap, bmp24, bmp_rle8   write BMP files (24-bit BI_RGB, or 8-bit RLE8) from Python
  test_pictures()           the seven pictures in solid colours (see Colour), easy to read back
  Xvfb                      an X server of its own on a free display number, at depth 24 or 16
  work_folder()             a temporary folder with the pictures' folder filled in
  CATALOGUE, PICTURE        the game's pictures as its catalogue names them (the build's JSON)
  Game                      the game started in such a folder: window, keys, mouse, screenshots,
                            waits on the screen, exit code and stdout, and the routes between
                            its screens that the tests share (start_on_root_menu, play,
                            question, yes, credits)
  Screen                    one screenshot of the game's window, with pixel and colour-box reads
  E2ETestCase               unittest base: a watchdog per test, cleanup of everything started, a
                            game started on the root menu, and assertStays

Everything started here is stopped by close()/stop() or the context managers, also on failure.
The game is given no xmessage on its PATH: under X the library's message box would block.
"""

import ctypes
import ctypes.util
import json
import os
import resource
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest

GAME_BIN = os.environ.get("MAR_ABERTO_BIN", "")
IMAGES_DIR = os.environ.get("MAR_IMAGENS_DIR", "")



_catalogue = None


def catalogue():
    """The game's catalogue of pictures, as the build writes it (catalogo-imagens.json): given
    by MAR_CATALOGO, or found beside the game (GAME_BIN, which a script may set after import).
    Read on first use."""
    global _catalogue
    if _catalogue is None:
        places = [os.environ.get("MAR_CATALOGO", "")]
        if GAME_BIN:
            places.append(os.path.join(os.path.dirname(GAME_BIN), "catalogo-imagens.json"))
        found = [p for p in places if p and os.path.exists(p)]
        if not found:
            raise RuntimeError("no catalogo-imagens.json: build the game, or set MAR_CATALOGO")
        with open(found[0]) as f:
            _catalogue = json.load(f)
    return _catalogue


def _pictures_folder():
    return catalogue()["pasta"]


def _picture(key):
    return next(p["arquivo"] for p in catalogue()["imagens"] if p["chave"] == key)


def __getattr__(name):
    """The catalogue's names as module constants, read when first imported or used:
    CATALOGUE; PICTURES_FOLDER, the pictures' folder below the game's working folder;
    PICTURE, each file by its key ("mar", "jogador1", "menu_raiz", ...); PICTURES, the files
    in the order the game reads them; GAME_PATH, a picture's path as the game's messages name
    it."""
    if name == "CATALOGUE":
        return catalogue()
    if name == "PICTURES_FOLDER":
        return _pictures_folder()
    if name == "PICTURE":
        return {p["chave"]: p["arquivo"] for p in catalogue()["imagens"]}
    if name == "PICTURES":
        return tuple(p["arquivo"] for p in catalogue()["imagens"])
    if name == "GAME_PATH":
        return _pictures_folder() + "/{}"
    raise AttributeError("module %r has no attribute %r" % (__name__, name))


WIDTH, HEIGHT = 800, 600
PINK = (255, 0, 255)
BLACK = (0, 0, 0)

# Where the pointer rests unless a test moves it: outside every mouse zone of every screen.
POINTER_REST = (795, 5)


# ---------------------------------------------------------------- pictures

class Bitmap:
    """An RGB picture held as rows of bytes, painted with solid rectangles."""

    def __init__(self, width, height, colour=BLACK):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    def fill(self, x, y, w, h, colour):
        run = bytes(colour) * w
        for row in self.rows[y:y + h]:
            row[3 * x:3 * (x + w)] = run

    def bmp(self):
        return bmp24(self.width, self.height, self.rows)


def _file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def _info_header(width, height, bits, compression, image_size, colours=0, header_size=40):
    header = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                         image_size, 2835, 2835, colours, colours)
    return header + bytes(header_size - 40)


def bmp24(width, height, rows, header_size=40, top_down=False):
    """A 24-bit BI_RGB file of RGB rows (top row first); stored bottom-up unless top_down."""
    stride = (3 * width + 3) & ~3
    data = bytearray()
    for row in (rows if top_down else reversed(rows)):
        bgr = bytearray(row)
        bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
        data += bgr + bytes(stride - 3 * width)
    offset = 14 + header_size
    info = _info_header(width, -height if top_down else height, 24, 0, len(data),
                        header_size=header_size)
    return _file_header(offset + len(data), offset) + info + bytes(data)


def bmp_rle8(width, height, colour, truncate_to=None):
    """A solid 8-bit RLE8 file; truncate_to cuts its stream after that many bytes."""
    stream = bytearray()
    for _ in range(height):
        left = width
        while left:
            run = min(left, 255)
            stream += bytes((run, 0))
            left -= run
        stream += b"\x00\x00"  # end of line
    stream += b"\x00\x01"  # end of picture
    palette = bytes((colour[2], colour[1], colour[0], 0))
    offset = 14 + 40 + len(palette)
    info = _info_header(width, height, 8, 1, len(stream), colours=1)
    whole = _file_header(offset + len(stream), offset) + info + palette + bytes(stream)
    return whole if truncate_to is None else whole[:offset + truncate_to]


class Colour:
    """The colours of the test pictures. No two are alike, none is pink or black, and only the
    sea has blue 200, so each tells at once what is on the screen."""
    WALL = (100, 70, 40)
    ROOT_MENU = (30, 60, 120)
    CREDITS = (60, 120, 30)
    EXIT_MENU = (120, 30, 60)
    # Each player's frames, by the way the player heads; the cursor is player one's RIGHT.
    P1 = {"down": (220, 40, 40), "up": (40, 220, 40), "right": (240, 160, 0),
          "left": (160, 0, 240)}
    P2 = {"down": (40, 40, 220), "up": (220, 220, 40), "right": (0, 210, 160),
          "left": (120, 240, 120)}
    CURSOR = P1["right"]
    SEA_BLUE = 200


# Frame rectangles in a sheet (twice the drawn size), as the game takes them.
SHEET_FRAMES = {"down": (11, 5, 130, 354), "up": (173, 5, 130, 354),
                "right": (348, 154, 354, 130), "left": (349, 3, 354, 130)}
SHEET_SIZE = (703, 359)
# The wall of the test barrier: everything outside this window onto the sea.
BARRIER_OPENING = (86, 86, 800, 510)  # x0, y0, x1 (exclusive), y1 (exclusive)
SEA_HEIGHT = 1800


def sea_colour(row):
    """Each row of the test sea has its own colour, so a pixel tells which row is shown."""
    return (row & 0xFF, 16 + 32 * (row >> 8), Colour.SEA_BLUE)


def sea_row(rgb):
    """The sea row a pixel shows, or None when the pixel is not sea."""
    r, g, b = rgb
    if b != Colour.SEA_BLUE or (g - 16) % 32:
        return None
    return r + 256 * ((g - 16) // 32)


def sheet(frames):
    b = Bitmap(*SHEET_SIZE, colour=PINK)
    for name, (x, y, w, h) in SHEET_FRAMES.items():
        b.fill(x, y, w, h, frames[name])
    return b


_test_pictures = None


def test_pictures():
    """The seven test pictures as {file name: BMP bytes}, made once per process."""
    global _test_pictures
    if _test_pictures is None:
        sea = Bitmap(WIDTH, SEA_HEIGHT)
        sea.rows = [bytearray(bytes(sea_colour(r)) * WIDTH) for r in range(SEA_HEIGHT)]
        barrier = Bitmap(WIDTH, HEIGHT, colour=Colour.WALL)
        x0, y0, x1, y1 = BARRIER_OPENING
        barrier.fill(x0, y0, x1 - x0, y1 - y0, PINK)
        _test_pictures = {
            _picture("mar"): sea.bmp(),
            _picture("barreira"): barrier.bmp(),
            _picture("jogador1"): sheet(Colour.P1).bmp(),
            _picture("jogador2"): sheet(Colour.P2).bmp(),
            _picture("menu_raiz"): Bitmap(WIDTH, HEIGHT, Colour.ROOT_MENU).bmp(),
            _picture("menu_creditos"): Bitmap(WIDTH, HEIGHT, Colour.CREDITS).bmp(),
            _picture("menu_sair"): Bitmap(WIDTH, HEIGHT, Colour.EXIT_MENU).bmp(),
        }
    return _test_pictures


def work_folder(source="test", replace=None, images_folder=True):
    """A new temporary folder holding the pictures' folder, returned as its path.

    source: "test" for the solid-colour set, "real" to copy the built pictures from
    MAR_IMAGENS_DIR, or a folder to copy them from. replace: {file name: bytes, or None to leave
    the file out}. images_folder=False leaves the pictures' folder out altogether.
    """
    folder = tempfile.mkdtemp(prefix="mar-aberto-e2e-")
    if not images_folder:
        return folder
    images = os.path.join(folder, _pictures_folder())
    os.makedirs(images)
    for p in catalogue()["imagens"]:
        name = p["arquivo"]
        if source == "test":
            with open(os.path.join(images, name), "wb") as f:
                f.write(test_pictures()[name])
        else:
            shutil.copy(os.path.join(IMAGES_DIR if source == "real" else source, name), images)
    for name, content in (replace or {}).items():
        path = os.path.join(images, name)
        if content is None:
            os.remove(path)
        else:
            with open(path, "wb") as f:
                f.write(content)
    return folder


# ---------------------------------------------------------------- the game's places

# Window pixels where the game puts things; zones are inclusive (x0, y0, x1, y1).
ROOT_CURSORS = {"play": (153, 275), "credits": (90, 340), "exit": (176, 403)}
CONFIRM_CURSORS = {"yes": (114, 509), "no": (550, 509)}
CURSOR_SIZE = (111, 40)
ZONES = {"play": (260, 266, 534, 320), "credits": (200, 335, 603, 384),
         "exit": (290, 402, 481, 448), "back": (260, 533, 524, 575),
         "yes": (91, 454, 249, 509), "no": (510, 442, 688, 514)}
UPRIGHT, LYING = (65, 177), (177, 65)
START_BOXES = {1: (250, 250, 314, 426), 2: (450, 250, 514, 426)}
# Where the test pictures tell the screens apart: a menu's background, the barrier's wall
# (screen 1 only) and the sea seen through the barrier's opening, away from the players.
MENU_PROBE = (700, 100)
WALL_PROBE = (40, 60)  # above where the players enter screen 2 at x 0
SEA_PROBE = (780, 100)
SEA_CYCLE = 585  # rows the sea scrolls before it jumps back


def centre(zone):
    x0, y0, x1, y1 = zone
    return ((x0 + x1) // 2, (y0 + y1) // 2)


# ---------------------------------------------------------------- X server

def _run(args, env, timeout=10, check=True):
    return subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, check=check)


class Xvfb:
    """An X server of our own. Xvfb picks a free display number itself (-displayfd), so any
    number of them can start at once without colliding."""

    def __init__(self, depth=24, size=(1024, 768), options=()):
        """options: more of Xvfb's own (["-maxclients", "64"])."""
        self.depth = depth
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "{}x{}x{}".format(size[0], size[1], depth), "-nolisten", "tcp", "-noreset"]
            + list(options),
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise RuntimeError("Xvfb did not start")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended at start-up")
                number += chunk
        except BaseException:
            self.close()
            raise
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)

    def xdotool(self, *args, timeout=10):
        return _run(["xdotool"] + list(args), self.env, timeout).stdout.decode()

    def windows(self, name="^mar-aberto$", *options):
        found = _run(["xdotool", "search"] + list(options) + ["--name", name], self.env,
                     check=False)
        return [int(w) for w in found.stdout.split()]

    def close(self):
        _stop(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _stop(process, grace=3):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# ---------------------------------------------------------------- screenshots

class Screen:
    """One screenshot of the game's 800 x 600 window, RGB bytes row by row."""

    def __init__(self, data, width=WIDTH, height=HEIGHT, taken_at=None):
        self.data, self.width, self.height = data, width, height
        self.taken_at = taken_at if taken_at is not None else time.monotonic()

    @classmethod
    def from_ppm(cls, ppm, origin=(0, 0), taken_at=None):
        # P6 header: magic, width, height, maxval, each followed by whitespace.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError("unexpected screenshot format")
        pixels = ppm[pos + 1:]
        x0, y0 = origin
        rows = [pixels[3 * ((y0 + y) * width + x0):3 * ((y0 + y) * width + x0 + WIDTH)]
                for y in range(HEIGHT)]
        return cls(b"".join(rows), taken_at=taken_at)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, y):
        return self.data[3 * y * self.width:3 * (y + 1) * self.width]

    def _columns(self, y, colour):
        """First and last x of colour in row y, or None."""
        row, needle = self.row(y), bytes(colour)
        first = row.find(needle)
        while first >= 0 and first % 3:
            first = row.find(needle, first + 1)
        if first < 0:
            return None
        last = row.rfind(needle)
        while last % 3:
            last = row.rfind(needle, 0, last + 2)
        return first // 3, last // 3

    def box(self, colour):
        """(left, top, right, bottom), inclusive, of every pixel of exactly colour, or None."""
        left = top = right = bottom = None
        for y in range(self.height):
            cols = self._columns(y, colour)
            if cols is None:
                continue
            if top is None:
                top, left, right = y, cols[0], cols[1]
            left, right, bottom = min(left, cols[0]), max(right, cols[1]), y
        return None if top is None else (left, top, right, bottom)

    def blank(self):
        """Black but for at most a pointer's worth of pixels: no picture yet."""
        return self.data.count(0) > 0.99 * len(self.data)

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)


def cursor_place(shot, places, colour=Colour.CURSOR):
    """The name of the place in places where the cursor is drawn whole, or None."""
    found = shot.box(colour)
    for name, (x, y) in places.items():
        if found == rect(x, y, *CURSOR_SIZE):
            return name
    return None


def showing(shot, colour, probe=MENU_PROBE):
    return shot.pixel(*probe) == colour


def on_screen_1(shot):
    return showing(shot, Colour.WALL, WALL_PROBE)


def on_screen_2(shot):
    """Play without the barrier: the sea where screen 1 has its wall."""
    return sea_row(shot.pixel(*WALL_PROBE)) is not None


def root_menu_at(option):
    return lambda s: showing(s, Colour.ROOT_MENU) and cursor_place(s, ROOT_CURSORS) == option


def confirmation_at(choice):
    return lambda s: showing(s, Colour.EXIT_MENU) and cursor_place(s, CONFIRM_CURSORS) == choice


def credits_screen(shot):
    return showing(shot, Colour.CREDITS)


def sea_top(shot):
    """Where the sea picture's top row lies on the screen (its y), read at SEA_PROBE."""
    row = sea_row(shot.pixel(*SEA_PROBE))
    return None if row is None else SEA_PROBE[1] - row


def rect(x, y, w, h):
    """The inclusive box of a w x h rectangle at (x, y), as Screen.box gives it."""
    return (x, y, x + w - 1, y + h - 1)


def near(rgb, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


# How long a key is held by default: a few passes (see Game.press).
TAP = 0.10  # a person's tap: 80 to 150 ms


def _length(hold):
    """A hold in seconds, or a function that gives one (a new length for each press)."""
    return hold() if callable(hold) else hold


# ---------------------------------------------------------------- the game

class GameError(AssertionError):
    pass


def _address_space(limit):
    if limit is None:
        return None
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


class Game:
    """The game started in a work folder under an X server (or with no display: xvfb=None).

    Use as a context manager, or call stop(); both remove the work folder (keep_folder=False)."""

    def __init__(self, xvfb, folder=None, env=None, command=None, cwd=None, memory_limit=None):
        """command, cwd: what to start and where; by default the built game in the folder.
        memory_limit: bytes of address space the game may have (ulimit -v)."""
        self.xvfb = xvfb
        self.folder = folder or work_folder()
        self.window = None
        self.origin = (0, 0)
        game_env = dict(xvfb.env if xvfb else os.environ)
        if xvfb is None:
            game_env.pop("DISPLAY", None)
        # No xmessage to fork: the library then writes its messages to stdout.
        game_env["PATH"] = "/nonexistent"
        game_env.update(env or {})
        self.out_path = os.path.join(self.folder, "stdout.txt")
        self.err_path = os.path.join(self.folder, "stderr.txt")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.started_at = time.monotonic()
            self.process = subprocess.Popen(command or [GAME_BIN], cwd=cwd or self.folder,
                                            env=game_env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            preexec_fn=_address_space(memory_limit))

    # -- life

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=5):
        """The exit code once the game has ended on its own; fails if it is still running."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise GameError("the game was still running after %.1f s" % timeout) from None

    def stdout(self):
        with open(self.out_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stderr(self):
        with open(self.err_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stop(self):
        _stop(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    # -- window

    def find_window(self, timeout=30):
        """Waits for the game's top-level window, focuses it and returns its id."""
        deadline = time.monotonic() + timeout
        while True:
            # Shown, not only made: the window can be focused only once it is mapped.
            found = self.xvfb.windows("^mar-aberto$", "--onlyvisible")
            if found:
                break
            self._fail_if_ended("before opening its window")
            if time.monotonic() > deadline:
                raise GameError("no game window after %.1f s" % timeout)
            time.sleep(0.05)
        self.window = found[0]
        info = self.window_info()
        self.origin = (info["Absolute upper-left X"], info["Absolute upper-left Y"])
        self.xvfb.xdotool("windowfocus", str(self.window))
        return self.window

    def window_info(self):
        """xwininfo's numbers for the window: 'Width', 'Height', 'Depth', ..."""
        out = _run(["xwininfo", "-id", str(self.window)], self.xvfb.env).stdout.decode()
        info = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            if value.strip().lstrip("-").isdigit():
                info[key] = int(value)
        return info

    def start(self, first_picture=None, timeout=30):
        """Finds the window, waits for the first picture (by default: anything but a blank
        window), so that no input reaches the game while it is still starting, and then rests
        the pointer outside every mouse zone."""
        self.find_window(timeout)
        shot = self.wait_until(first_picture or (lambda s: not s.blank()), timeout,
                               "the first picture")
        self.rest_pointer()
        return shot

    def rest_pointer(self):
        """Puts the pointer at POINTER_REST. The library takes the pointer's place only from
        motion over its window, and until the first one it believes it at the window's centre,
        which lies in the root menu's play zone."""
        x, y = POINTER_REST
        self.move_mouse(x - 1, y + 1)
        self.move_mouse(x, y)

    def send_close_request(self):
        """What a window manager's close button does: a WM_DELETE_WINDOW client message."""
        send_wm_delete_window(self.xvfb.display, self.window)

    # -- screen

    def screenshot(self):
        before = time.monotonic()
        ppm = _run(["import", "-window", "root", "-depth", "8", "ppm:-"], self.xvfb.env).stdout
        return Screen.from_ppm(ppm, self.origin, taken_at=(before + time.monotonic()) / 2)

    def wait_until(self, condition, timeout=30, what="the screen to change"):
        """Polls screenshots until condition(screen) holds; returns that screen."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if condition(shot):
                return shot
            self._fail_if_ended("while waiting for " + what)
            if time.monotonic() > deadline:
                self._keep_for_inspection(shot, what)
                raise GameError("timed out after %.1f s waiting for %s" % (timeout, what))
            time.sleep(0.03)

    def _keep_for_inspection(self, shot, what):
        folder = os.environ.get("MAR_E2E_FALHAS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            name = "".join(c if c.isalnum() else "_" for c in what)[:60]
            shot.save_ppm(os.path.join(folder, "%s-%d.ppm" % (name, os.getpid())))

    def _fail_if_ended(self, when):
        if not self.running():
            raise GameError("the game ended %s: exit code %s, stdout %r" %
                            (when, self.process.returncode, self.stdout()))

    # -- input (XTEST through xdotool, to the focused window)

    def key_down(self, *keys):
        self.xvfb.xdotool("keydown", *keys)

    def key_up(self, *keys):
        self.xvfb.xdotool("keyup", *keys)

    def press(self, *keys, hold=TAP):
        """Holds the keys together for hold seconds. The game reads held keys once a pass
        (1/120 s), so a press must last a few passes to be seen."""
        self.xvfb.xdotool("keydown", *keys, "sleep", str(hold), "keyup", *keys)

    def move_mouse(self, x, y):
        """Puts the pointer at (x, y) of the window."""
        self.xvfb.xdotool("mousemove", "--sync", str(self.origin[0] + x), str(self.origin[1] + y))

    def click(self, x=None, y=None, hold=TAP):
        if x is not None:
            self.move_mouse(x, y)
        self.xvfb.xdotool("mousedown", "1", "sleep", str(hold), "mouseup", "1")

    def mouse_down(self):
        self.xvfb.xdotool("mousedown", "1")

    def mouse_up(self):
        self.xvfb.xdotool("mouseup", "1")

    # -- routes: the ways between the screens that the tests share. Each ends once the screen it
    #    leads to shows, and returns that screenshot; hold is each press's length (see _length).

    def start_on_root_menu(self, timeout=30):
        """Start: the first picture is the root menu, its cursor on play."""
        return self.start(root_menu_at("play"), timeout)

    def play(self, hold=TAP, until=on_screen_1):
        """From the root menu on play: Enter, until screen 1 shows (or until holds)."""
        self.press("Return", hold=_length(hold))
        return self.wait_until(until, what="play")

    def question(self, hold=TAP):
        """From play: Esc, until the exit confirmation shows, on no."""
        self.press("Escape", hold=_length(hold))
        return self.wait_until(confirmation_at("no"), what="the exit confirmation on no")

    def yes(self, hold=TAP):
        """From the exit confirmation on no: Left to yes and Enter, until the root menu shows, on
        play."""
        self.press("Left", hold=_length(hold))
        self.wait_until(confirmation_at("yes"), what="yes")
        self.press("Return", hold=_length(hold))
        return self.wait_until(root_menu_at("play"), what="the root menu after yes")

    def credits(self, hold=TAP):
        """From the root menu on play: Down to credits and Enter, until the credits show."""
        self.press("Down", hold=_length(hold))
        self.wait_until(root_menu_at("credits"), what="credits chosen")
        self.press("Return", hold=_length(hold))
        return self.wait_until(credits_screen, what="the credits")


# ---------------------------------------------------------------- the close button

class XClientMessageEvent(ctypes.Structure):
    """Xlib's XClientMessageEvent, for the tests that send or read one through ctypes."""

    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def libx11():
    """libX11 through ctypes, with the calls the tests share typed: opening and closing a display,
    atoms, the root window, sending, selecting and reading events, reading a window's pixels, and
    key codes."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    return x11


def libxtst():
    """libXtst through ctypes: keys and pointer moves sent as if from the devices."""
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    xtst.XTestFakeRelativeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_ulong]
    return xtst


def send_wm_delete_window(display, window):
    """Sends window the WM_PROTOCOLS / WM_DELETE_WINDOW message, through libX11 itself."""
    x11 = libx11()
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    try:
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_pixels(display):
    """How many opaque pixels the pointer the X server shows has (screenshots never hold it)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    try:
        image = xfixes.XFixesGetCursorImage(dpy)
        if not image:
            return 0
        im = image.contents
        opaque = sum(1 for i in range(im.width * im.height) if im.pixels[i] >> 24)
        x11.XFree(image)
        return opaque
    finally:
        x11.XCloseDisplay(dpy)


# ---------------------------------------------------------------- frames and passes

class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class FrameWatcher:
    """Reads rows first to last of the game's window straight from the X server, as often as it
    can: every frame the game sends lasts a pass (1/120 s), so a read every millisecond or two
    sees nearly all of them. One read is one request, so the rows of a read belong to one frame.
    Needs a 24-bit screen; use as a context manager."""

    def __init__(self, display, window, first, last):
        self.window, self.first, self.height = window, first, last - first + 1
        x11 = self.x11 = libx11()
        self.xtst = libxtst()
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)

    def key(self, name, down):
        """Presses (down) or releases the key of that X key name, as xdotool does (XTEST), and
        returns the time at which the server had taken it: the game can read it from then."""
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, 0)
        self.x11.XSync(self.dpy, 0)
        return time.monotonic()

    def key_behind_moves(self, name, moves):
        """Moves the pointer a pixel back and forth moves times, then presses the key, all in one
        go; returns when the server had taken them all (see key)."""
        for i in range(moves):
            self.xtst.XTestFakeRelativeMotionEvent(self.dpy, 1 if i % 2 == 0 else -1, 0, 0)
        return self.key(name, True)

    def read(self):
        """(when, rows): the rows as RGB bytes, each WIDTH pixels, and the time of the read."""
        image = self.x11.XGetImage(self.dpy, self.window, 0, self.first, WIDTH, self.height,
                                   0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        when = time.monotonic()
        if not image:
            raise GameError("cannot read the game's window")
        im = image.contents
        if im.bits_per_pixel != 32:
            self.x11.XDestroyImage(image)
            raise RuntimeError("the frame watcher reads 24-bit screens only")
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        stride = im.bytes_per_line
        self.x11.XDestroyImage(image)
        rows = []
        for y in range(self.height):
            bgrx = raw[y * stride:y * stride + 4 * WIDTH]
            rgb = bytearray(3 * WIDTH)
            rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
            rows.append(bytes(rgb))
        return when, rows

    def frames(self, seconds):
        """Every different picture of the rows seen within seconds, as (first seen, rows)."""
        seen, end = [], time.monotonic() + seconds
        while time.monotonic() < end:
            when, rows = self.read()
            if not seen or rows != seen[-1][1]:
                seen.append((when, rows))
            time.sleep(0.0005)
        return seen

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def row_sea_top(row, y):
    """The sea picture's top on the screen, read from the first sea pixel of row y, or None."""
    for x in range(0, WIDTH, 8):
        found = sea_row(tuple(row[3 * x:3 * x + 3]))
        if found is not None:
            return y - found
    return None


def row_span(row, colour):
    """First and last x of colour in a row of RGB bytes, or None."""
    return Screen(row, len(row) // 3, 1)._columns(0, colour)


# The sea's rule, as the game counts its passes: the counter runs 0 to 999 and the sea moves in
# a pass when the counter mod 15 is below 7 (the turn of 999 to 0 breaks the 15-pass rhythm).
SEA_COUNTER = 1000
SEA_RHYTHM, SEA_MOVES = 15, 7


def _moves_before():
    """moves[n]: how many of the passes 0 to n - 1 of the counter (over two turns) move the sea."""
    moves = [0]
    for n in range(2 * SEA_COUNTER):
        moves.append(moves[-1] + (n % SEA_COUNTER % SEA_RHYTHM < SEA_MOVES))
    return moves


_MOVES_BEFORE = _moves_before()


def sea_moves(counter, passes):
    """How many of passes passes (up to a turn of the counter), from counter, move the sea."""
    return _MOVES_BEFORE[counter + passes] - _MOVES_BEFORE[counter]


def sea_counters(steps):
    """The counter values at the first frame that fit every frame after it: steps is
    [(passes since the first frame, the sea's px since it)], each under a turn of the counter.
    Empty when none fits."""
    return [c for c in range(SEA_COUNTER)
            if all(sea_moves(c, n) == moved for n, moved in steps)]


def passes_a_second(frames):
    """The game's passes a second, from when the sea's moves reached the window: frames is
    [(time, sea top)]. The k-th move seen is the k-th moving pass after the counter's value at
    the first frame, which is not known: each value is tried, and the one whose pass numbers
    lie most nearly on a line with the times wins; the line's slope is the time of a pass. A
    frame that shows several moves at once is dated by its last."""
    moves = []  # (move number, time)
    total, last = 0, frames[0][1]
    for when, top in frames[1:]:
        step = (top - last) % SEA_CYCLE
        if step:
            total += step
            moves.append((total, when))
            last = top
    if len(moves) < 20:
        raise GameError("the sea moved %d times only" % len(moves))
    best = None
    for counter in range(SEA_COUNTER):
        # The pass of every move after the first frame, from this counter value on.
        pass_of, n, k = [], counter, 0
        for total_k, when in moves:
            while k < total_k:
                if n % SEA_COUNTER % SEA_RHYTHM < SEA_MOVES:
                    k += 1
                n += 1
            pass_of.append((n - counter, when))
        m = len(pass_of)
        sx = sum(x for x, _ in pass_of)
        sy = sum(t for _, t in pass_of)
        sxx = sum(x * x for x, _ in pass_of)
        sxy = sum(x * t for x, t in pass_of)
        syy = sum(t * t for _, t in pass_of)
        vx, vxy, vy = sxx - sx * sx / m, sxy - sx * sy / m, syy - sy * sy / m
        residual = vy - vxy * vxy / vx
        if best is None or residual < best[0]:
            best = (residual, vx / vxy)
    return best[1]


def cpu_seconds(pid):
    """The processor time a running process has used so far, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_queue_wait(pid, tid=None):
    """Seconds the thread (by default the process's main one) has waited to run, from its
    scheduler statistics."""
    with open("/proc/%d/task/%d/schedstat" % (pid, tid or pid)) as f:
        return int(f.read().split()[1]) / 1e9


# ---------------------------------------------------------------- unittest glue

class E2ETestCase(unittest.TestCase):
    """Gives every test a watchdog (TIME_LIMIT seconds) and stops whatever it started.

    In a test: xvfb = self.xvfb(depth); game = self.game(xvfb, folder); both end in cleanup."""

    TIME_LIMIT = 90

    @classmethod
    def setUpClass(cls):
        if not GAME_BIN:
            raise unittest.SkipTest("MAR_ABERTO_BIN is not set: run these through ctest")
        if not os.access(GAME_BIN, os.X_OK):
            raise RuntimeError("MAR_ABERTO_BIN is not a program: " + GAME_BIN)

    def setUp(self):
        def too_long(signum, frame):
            raise GameError("the test ran longer than %d s" % self.TIME_LIMIT)
        previous = signal.signal(signal.SIGALRM, too_long)
        signal.alarm(self.TIME_LIMIT)
        self.addCleanup(signal.signal, signal.SIGALRM, previous)
        self.addCleanup(signal.alarm, 0)

    def xvfb(self, depth=24, options=()):
        server = Xvfb(depth, options=options)
        self.addCleanup(server.close)
        return server

    def game(self, xvfb, folder=None, env=None, command=None, cwd=None):
        game = Game(xvfb, folder, env, command, cwd)
        self.addCleanup(game.stop)
        return game

    def openbox(self, xvfb, rules=None):
        """Openbox with its own default settings (with rules, its per-application rules in
        place of the default's none), once it shows windows. It names itself on the root before
        it handles them: a window mapped in between is never shown, so a window of its own is
        shown first."""
        home = tempfile.mkdtemp(prefix="mar-aberto-openbox-")
        self.addCleanup(shutil.rmtree, home, True)
        env = dict(xvfb.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        if rules:
            with open("/etc/xdg/openbox/rc.xml") as f:
                settings = f.read()
            start = settings.index("<applications>")
            end = settings.index("</applications>")
            os.makedirs(os.path.join(home, ".config", "openbox"))
            with open(os.path.join(home, ".config", "openbox", "rc.xml"), "w") as f:
                f.write(settings[:start] + "<applications>" + rules + settings[end:])
        wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (wm.terminate(), wm.wait(5)))
        deadline = time.monotonic() + 30
        probe, shown_by = None, 0
        try:
            while True:
                if probe is not None and time.monotonic() > shown_by:
                    probe.terminate()  # mapped too early, never to be shown: another
                    probe.wait(5)
                    probe = None
                if probe is None:
                    shown_by = time.monotonic() + 2
                    probe = subprocess.Popen(["xmessage", "-name", "sonda-openbox", "openbox?"],
                                             env=xvfb.env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL)
                framed = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--classname", "sonda-openbox"],
                    env=xvfb.env, stdout=subprocess.PIPE, timeout=10).stdout.split()
                if framed and b"_NET_FRAME_EXTENTS(CARDINAL)" in subprocess.run(
                        ["xprop", "-id", framed[0].decode(), "_NET_FRAME_EXTENTS"],
                        env=xvfb.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                        timeout=10).stdout:
                    break
                self.assertLess(time.monotonic(), deadline, "openbox did not start")
                time.sleep(0.1)
        finally:
            if probe is not None:
                probe.terminate()
                probe.wait(5)
        return wm

    def started_game(self, depth=24, folder=None):
        """The game under an X server of its own, started and showing the root menu on play."""
        game = self.game(self.xvfb(depth), folder)
        game.start_on_root_menu()
        return game

    def assertStays(self, game, condition, what, seconds=0.5):
        """Checks that the game still runs and its screen still meets condition after seconds."""
        time.sleep(seconds)
        shot = game.screenshot()
        self.assertTrue(game.running(), what + ": the game ended")
        self.assertTrue(condition(shot), what)
