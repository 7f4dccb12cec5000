"""Why the game could not start, in the dialog a person who started it from a menu sees: the
whole text, every line of it shown."""

import os
import shutil
import subprocess
import tempfile
import time

from harness import PICTURE, E2ETestCase, Xvfb, work_folder

REAL_XMESSAGE = shutil.which("xmessage") or "/usr/bin/xmessage"
COLUMNS = 72


def ink_rows_and_right_edge(png):
    """The text lines seen in the dialog's text box (bands of rows with dark pixels, its left
    scroll bar and its borders left out) and how far the rightmost dark pixel is from the box's
    right edge."""
    size = subprocess.run(["identify", "-format", "%w %h", png], stdout=subprocess.PIPE,
                          timeout=30, check=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    grey = subprocess.run(["convert", png, "-depth", "8", "gray:-"], stdout=subprocess.PIPE,
                          timeout=30, check=True).stdout
    rows = [grey[y * w:(y + 1) * w] for y in range(h)]
    borders = [y for y, r in enumerate(rows) if sum(v < 100 for v in r) > w * 0.8]
    top, bottom = borders[0], borders[1]
    right = max(x for x in range(w) if rows[top][x] < 100)  # the box's right border
    left = 24  # past the scroll bar's stipple
    bands, inside, rightmost = 0, False, 0
    for r in rows[top + 1:bottom]:
        dark = [x for x in range(left, right - 1) if r[x] < 100]
        if dark and not inside:
            bands += 1
        inside = bool(dark)
        if dark:
            rightmost = max(rightmost, dark[-1])
    return bands, right - rightmost


class Dialogo(E2ETestCase):

    def test_the_dialog_shows_every_line_of_the_whole_message(self):
        xvfb = Xvfb(24, (1024, 768))
        self.addCleanup(xvfb.close)
        tools = tempfile.mkdtemp(prefix="mar-aberto-dialog-")
        self.addCleanup(shutil.rmtree, tools, True)
        said = os.path.join(tools, "text")
        with open(os.path.join(tools, "xmessage"), "w") as f:
            # Keeps what the game asks it to show, and its process, then is the real one.
            f.write('#!/bin/sh\necho $$ > "%s.pid"\nfor a; do last=$a; done\n'
                    'printf %%s "$last" > "%s"\nexec "%s" "$@"\n' % (said, said, REAL_XMESSAGE))
        os.chmod(os.path.join(tools, "xmessage"), 0o755)
        game = self.game(xvfb, work_folder(replace={PICTURE["mar"]: None}),
                         env={"PATH": tools + ":/usr/bin:/bin"})
        deadline = time.monotonic() + 15
        dialogs = lambda: subprocess.run(  # noqa: E731
            ["xdotool", "search", "--onlyvisible", "--class", "xmessage"], env=xvfb.env,
            stdout=subprocess.PIPE, timeout=10).stdout.split()
        while not dialogs():
            self.assertTrue(game.running(), "the game ended without its dialog")
            self.assertLess(time.monotonic(), deadline, "no dialog")
            time.sleep(0.1)
        time.sleep(0.5)  # drawn
        dialog = int(dialogs()[0])
        png = os.path.join(tools, "dialog.png")
        subprocess.run(["import", "-window", str(dialog), png], env=xvfb.env, timeout=30,
                       check=True)
        with open(said) as f:
            text = f.read()
        with open(said + ".pid") as f:
            os.kill(int(f.read()), 15)  # as if OK were pressed
        self.assertEqual(game.wait_exit(10), 255)

        lines = text.rstrip().split("\n")
        self.assertEqual(" ".join(lines), game.stderr().strip(), "the dialog says it all")
        self.assertIn("file not found", text)
        for line in lines:
            self.assertLessEqual(len(line), COLUMNS, line)
        bands, margin = ink_rows_and_right_edge(png)
        self.assertEqual(bands, len(lines), "every line shows")
        self.assertGreater(margin, 4, "a line reaches the dialog's edge, cut")
