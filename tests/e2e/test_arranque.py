"""Start-up: the window, its depth, the close button, and a run with no display."""

import os
import shutil
import subprocess
import time

from harness import (Colour, E2ETestCase, Game, ROOT_CURSORS, MENU_PROBE, cursor_place, near,
                     rect, work_folder)

GFX_REASON = "Mar Aberto test: no 800x600 window (100%s refused)\n"


class Arranque(E2ETestCase):

    def test_window_at_24_bits_shows_exact_colours_and_keeps_running_on_close(self):
        xvfb = self.xvfb(24)
        game = self.game(xvfb)
        shot = game.start_on_root_menu()
        info = game.window_info()
        self.assertEqual((info["Width"], info["Height"], info["Depth"]), (800, 600, 24))
        self.assertEqual(shot.pixel(*MENU_PROBE), Colour.ROOT_MENU)
        self.assertEqual(shot.box(Colour.CURSOR), rect(153, 275, 111, 40))

        protocols = subprocess.run(["xprop", "-id", str(game.window), "WM_PROTOCOLS"],
                                   env=xvfb.env, stdout=subprocess.PIPE, timeout=10).stdout
        self.assertIn(b"WM_DELETE_WINDOW", protocols)
        game.send_close_request()
        time.sleep(1.0)
        self.assertTrue(game.running(), "the close button ended the game")
        self.assertEqual(xvfb.windows(), [game.window])
        game.press("Down")
        game.wait_until(lambda s: cursor_place(s, ROOT_CURSORS) == "credits", what="credits")

        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_window_at_16_bits_shows_the_pictures_in_565_colours(self):
        xvfb = self.xvfb(16)
        game = self.game(xvfb)
        # 5 bits of red and blue, 6 of green: each channel within one step of the picture's.
        inside_cursor = (153 + 55, 275 + 20)
        shot = game.start(lambda s: near(s.pixel(*MENU_PROBE), Colour.ROOT_MENU, 8) and
                          near(s.pixel(*inside_cursor), Colour.CURSOR, 8))
        self.assertEqual(game.window_info()["Depth"], 16)
        self.assertEqual(shot.box(shot.pixel(*inside_cursor)), rect(153, 275, 111, 40))
        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_without_a_display_it_says_so_on_stderr_and_ends_at_once(self):
        game = self.game(None)
        code = game.wait_exit(1.0)
        self.assertEqual(code, 255)  # exit(-1); a signal would read negative
        lines = game.stderr().strip().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("Mar Aberto", lines[0])
        self.assertEqual(game.stdout(), "")

    def test_a_window_that_cannot_be_opened_shows_only_the_librarys_reason(self):
        # set_gfx_mode made to fail by a preloaded library of a few lines.
        shim = os.environ["MAR_FALHA_GFX"]
        xvfb = self.xvfb(24)
        game = self.game(xvfb, work_folder(images_folder=False), env={"LD_PRELOAD": shim})
        self.assertEqual(game.wait_exit(5), 255)  # exit(-1); a signal would read negative
        # The reason exactly, as plain text, on stderr; no picture was looked for (none is
        # there). With no dialog to show it in, nothing on stdout.
        self.assertEqual(game.stderr(), GFX_REASON)
        self.assertEqual(game.stdout(), "")
        self.assertEqual(xvfb.windows(), [])

    def test_a_failure_is_shown_in_the_dialog_as_well_as_on_stderr(self):
        # An xmessage of our own on PATH, which notes its arguments and answers OK.
        folder = work_folder(images_folder=False)
        self.addCleanup(shutil.rmtree, folder, True)
        bin_folder = os.path.join(folder, "bin")
        os.makedirs(bin_folder)
        noted = os.path.join(folder, "dialog.txt")
        fake = os.path.join(bin_folder, "xmessage")
        with open(fake, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$@" > %s\nexit 101\n' % noted)
        os.chmod(fake, 0o755)
        xvfb = self.xvfb(24)
        cases = {"the window": ({"LD_PRELOAD": os.environ["MAR_FALHA_GFX"]}, GFX_REASON),
                 "a picture": ({}, None)}
        for what, (env, reason) in cases.items():
            with self.subTest(what):
                env = dict(env, PATH=bin_folder + ":/usr/bin:/bin")
                game = Game(xvfb, folder, env=env)
                try:
                    self.assertEqual(game.wait_exit(5), 255)
                    err = game.stderr()
                    if reason:
                        self.assertEqual(err, reason)
                    else:
                        self.assertIn("Arquivos/Imagens/mar.bmp", err)
                    with open(noted) as f:  # in the dialog's lines
                        self.assertIn(" ".join(err.split()), " ".join(f.read().split()))
                    os.remove(noted)
                    self.assertEqual(game.stdout(), "")
                finally:
                    game.process.kill()
                    game.process.wait()
