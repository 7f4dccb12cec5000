"""A picture the game cannot use ends the run at start-up, in order, naming the file."""

import os

from harness import (Bitmap, Colour, E2ETestCase, GAME_PATH, Game, MENU_PROBE, PICTURE,
                     PICTURES_FOLDER, bmp24, bmp_rle8, near, test_pictures, work_folder)

NO_FOLDER = object()
LOOP = object()  # a symbolic link to itself in the picture's place


def truncated(name, fraction):
    whole = test_pictures()[name]
    return whole[:int(len(whole) * fraction)]


def solid_rows(width, height, colour=(10, 20, 30)):
    return Bitmap(width, height, colour).rows


# (what is wrong, which picture, what stands in its place)
BAD_PICTURES = [
    ("no pictures' folder", PICTURE["mar"], NO_FOLDER),
    ("missing file", PICTURE["menu_sair"], None),
    ("empty file", PICTURE["barreira"], b""),
    ("text, not a BMP", PICTURE["jogador2"], b"Mar Aberto\nnot a picture at all\n"),
    ("124-byte info header", PICTURE["menu_creditos"],
     bmp24(800, 600, solid_rows(800, 600), header_size=124)),
    ("zero width", PICTURE["menu_raiz"], bmp24(0, 600, [b""] * 600)),
    ("negative height (top-down)", PICTURE["menu_sair"],
     bmp24(800, 600, solid_rows(800, 600), top_down=True)),
    ("width over 16384", PICTURE["mar"], bmp24(16385, 1, solid_rows(16385, 1))),
    ("truncated uncompressed pixels", PICTURE["jogador1"], truncated(PICTURE["jogador1"], 0.6)),
    ("truncated RLE8 stream", PICTURE["menu_raiz"],
     bmp_rle8(800, 600, (10, 20, 30), truncate_to=3000)),
    ("sheet narrower than 703", PICTURE["jogador2"], Bitmap(702, 359, Colour.P2["down"]).bmp()),
    ("sheet lower than 359", PICTURE["jogador1"], Bitmap(703, 358, Colour.P1["down"]).bmp()),
    ("a symbolic link that loops", PICTURE["menu_creditos"], LOOP),
]


class ImagensRuins(E2ETestCase):
    TIME_LIMIT = 180

    def test_each_bad_picture_ends_the_run_naming_it(self):
        xvfb = self.xvfb(24)
        for what, name, content in BAD_PICTURES:
            with self.subTest(what, picture=name):
                if content is NO_FOLDER:
                    folder = work_folder(images_folder=False)
                elif content is LOOP:
                    folder = work_folder(replace={name: None})
                    os.symlink(name, os.path.join(folder, PICTURES_FOLDER, name))
                else:
                    folder = work_folder(replace={name: content})
                with Game(xvfb, folder) as game:
                    code = game.wait_exit(30)
                    self.assertEqual(code, 255)  # exit(-1); a signal would read negative
                    self.assertIn(GAME_PATH.format(name), game.stderr())
                    self.assertNotIn("//", game.stderr())  # the paths as a person writes them
                    # and what to do about it
                    self.assertRegex(game.stderr(), r": (save it|put|paint|crop it) ")
                    self.assertEqual(xvfb.windows(), [])

    def test_a_sound_rle8_picture_still_loads(self):
        xvfb = self.xvfb(24)
        rle8 = bmp_rle8(800, 600, Colour.ROOT_MENU)
        game = self.game(xvfb, work_folder(replace={PICTURE["menu_raiz"]: rle8}))
        # The library keeps a palette in 6 bits a channel.
        game.start(lambda s: near(s.pixel(*MENU_PROBE), Colour.ROOT_MENU, 4))
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)
