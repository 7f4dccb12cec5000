"""Saves two screenshots of the game with its real pictures: the root menu and play.

    python3 bench/screenshots.py OUTPUT_FOLDER [PICTURES_FOLDER]

The game is MAR_ABERTO_BIN; the pictures come from PICTURES_FOLDER or MAR_IMAGENS_DIR.
Writes OUTPUT_FOLDER/menu.png and OUTPUT_FOLDER/jogo.png.
"""

import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def save_png(shot, path):
    """An 8-bit RGB PNG of the screenshot, no filter."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + shot.row(y) for y in range(shot.height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", shot.width, shot.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def settled(game, seconds=0.5):
    time.sleep(seconds)
    return game.screenshot()


def main(argv):
    if len(argv) not in (2, 3) or not harness.GAME_BIN:
        sys.exit(__doc__)
    out = argv[1]
    pictures = argv[2] if len(argv) == 3 else harness.IMAGES_DIR
    os.makedirs(out, exist_ok=True)
    with harness.Xvfb(24) as xvfb, \
            harness.Game(xvfb, harness.work_folder(source=pictures)) as game:
        game.start()
        # Off the window the library stops drawing its pointer.
        xvfb.xdotool("mousemove", "1000", "700")
        menu = settled(game)
        save_png(menu, os.path.join(out, "menu.png"))

        game.press("Return")
        game.wait_until(lambda s: s.data != menu.data, what="play")
        game.key_down("Right", "w")
        time.sleep(0.5)
        game.key_up("Right", "w")
        save_png(settled(game), os.path.join(out, "jogo.png"))
    print("saved menu.png and jogo.png in", out)


if __name__ == "__main__":
    main(sys.argv)
