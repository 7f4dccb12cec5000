"""What the tests of the installed game share: where things lie in an installed tree, the root
menu read against the installed picture, and the launcher started from a given folder."""

import os
import shutil
import struct
import subprocess
import tempfile

from harness import CURSOR_SIZE, GameError, PICTURE, PICTURES_FOLDER, ROOT_CURSORS, WIDTH

BUILD = os.environ.get("MAR_ABERTO_BUILD", "")
SOURCE = os.environ.get("MAR_ABERTO_FONTE", "")
VERSION = os.environ.get("MAR_ABERTO_VERSAO", "")

APP_ID = os.environ.get("MAR_ABERTO_ID", "")  # the AppStream id, the desktop entry's name
ICON_SIZES = (32, 48, 64, 128, 256)
PICTURES_DIR = "share/games/mar-aberto/" + PICTURES_FOLDER

# Below the prefix: the launcher, the program, and everything the desktop and man read.
LAUNCHER = "games/mar-aberto"
PROGRAM = "lib/games/mar-aberto/mar-aberto"
DESKTOP_ENTRY = "share/applications/%s.desktop" % APP_ID
METAINFO = "share/metainfo/%s.metainfo.xml" % APP_ID
MAN_PAGE = "share/man/man6/mar-aberto.6"
ICONS = ["share/icons/hicolor/{0}x{0}/apps/mar-aberto.png".format(n) for n in ICON_SIZES]

# The root menu's picture is shown whole above the cursors' rows.
ABOVE_CURSORS = min(y for _, y in ROOT_CURSORS.values())


def bmp24_rows(path, rows):
    """The first `rows` rows (top first) of a 24-bit bottom-up BMP, as RGB bytes each."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24 or height <= 0:
        raise ValueError("not a bottom-up 24-bit BMP: " + path)
    stride = (3 * width + 3) & ~3
    out = []
    for y in range(rows):
        start = offset + (height - 1 - y) * stride
        bgr = data[start:start + 3 * width]
        rgb = bytearray(bgr)
        rgb[0::3], rgb[2::3] = bgr[2::3], bgr[0::3]
        out.append(bytes(rgb))
    return out


def root_menu_check(pictures_dir):
    """A screen condition: the root menu's installed picture is on the screen (every pixel above
    the cursors), with the cursor at PLAY, where the screen differs from the picture."""
    picture = bmp24_rows(os.path.join(pictures_dir, PICTURE["menu_raiz"]), ABOVE_CURSORS + CURSOR_SIZE[1])
    x, y = ROOT_CURSORS["play"]
    w, h = CURSOR_SIZE

    def check(shot):
        if any(shot.row(r)[:3 * WIDTH] != picture[r] for r in range(ABOVE_CURSORS)):
            return False
        return any(shot.row(r)[3 * x:3 * (x + w)] != picture[r][3 * x:3 * (x + w)]
                   for r in range(y, y + h))
    return check


def tool_path():
    """A PATH with only what the launcher calls: no xmessage for the library to block on."""
    folder = tempfile.mkdtemp(prefix="mar-aberto-path-")
    os.symlink(shutil.which("readlink"), os.path.join(folder, "readlink"))
    return folder


def play_to_root_menu_and_leave(test, launcher, cwd, pictures_dir):
    """Starts the launcher from cwd under a new Xvfb, waits for the root menu, leaves with Esc;
    returns the program the launcher's process ran as by then, and the exit code."""
    path = tool_path()
    test.addCleanup(shutil.rmtree, path, True)
    xvfb = test.xvfb()
    game = test.game(xvfb, folder=tempfile.mkdtemp(prefix="mar-aberto-e2e-"),
                     env={"PATH": path}, command=[launcher], cwd=cwd)
    try:
        game.start(root_menu_check(pictures_dir))
    except GameError as e:
        raise GameError("%s (stderr %r)" % (e, game.stderr())) from None
    program = os.readlink("/proc/%d/exe" % game.process.pid)
    game.press("Escape", hold=0.12)
    return program, game.wait_exit(5)


def run(args, cwd="/", env=None, timeout=60, universal_newlines=True):
    """Runs a command to its end; returns the CompletedProcess, its output as text by default."""
    return subprocess.run(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, universal_newlines=universal_newlines)
