"""The installed game: cmake --install into a scratch prefix or a DESTDIR, the tree moved, the
launcher started from / and from the home folder, the command line, and the desktop's files."""

import configparser
import os
import shutil
import struct
import tempfile
import unittest

from harness import E2ETestCase, PICTURES
from instalado import (BUILD, DESKTOP_ENTRY, ICONS, ICON_SIZES, LAUNCHER, MAN_PAGE, METAINFO,
                       PICTURES_DIR, PROGRAM, VERSION, play_to_root_menu_and_leave, run)


def install(*args, env=None):
    done = run(["cmake", "--install", BUILD] + list(args), env=env)
    if done.returncode != 0:
        raise RuntimeError("cmake --install failed: " + done.stderr)


class Instalacao(E2ETestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not BUILD:
            raise unittest.SkipTest("MAR_ABERTO_BUILD is not set: run these through ctest")
        cls.scratch = tempfile.mkdtemp(prefix="mar-aberto-instalacao-")
        # Installed under one prefix, then moved: nothing may point back at where it was put.
        install("--prefix", os.path.join(cls.scratch, "posto"))
        cls.tree = os.path.join(cls.scratch, "movido")
        os.rename(os.path.join(cls.scratch, "posto"), cls.tree)
        cls.launcher = os.path.join(cls.tree, LAUNCHER)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_the_tree_holds_every_file_in_the_games_layout(self):
        files = []
        for folder, _, names in os.walk(self.tree):
            files += [os.path.relpath(os.path.join(folder, n), self.tree) for n in names]
        expected = ([LAUNCHER, PROGRAM, DESKTOP_ENTRY, METAINFO, MAN_PAGE] + ICONS +
                    [PICTURES_DIR + "/" + p for p in PICTURES])
        self.assertEqual(sorted(files), sorted(expected))
        for program in (LAUNCHER, PROGRAM):
            self.assertTrue(os.access(os.path.join(self.tree, program), os.X_OK), program)
        for size, icon in zip(ICON_SIZES, ICONS):
            with open(os.path.join(self.tree, icon), "rb") as f:
                head = f.read(26)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", icon)
            width, height, depth, colour_type = struct.unpack(">IIBB", head[16:26])
            self.assertEqual((width, height, depth, colour_type), (size, size, 8, 6), icon)
            # A rounded square: clear corners, an opaque middle, most of it shown.
            rgba = run(["convert", os.path.join(self.tree, icon), "rgba:-"],
                       universal_newlines=False).stdout
            alpha = rgba[3::4]
            self.assertEqual((alpha[0], alpha[size * size // 2 + size // 2]), (0, 255), icon)
            shown = sum(1 for a in alpha if a == 255) / len(alpha)
            self.assertTrue(0.8 < shown < 0.98, (icon, shown))

    def test_moved_tree_started_from_root_and_home_shows_the_root_menu(self):
        pictures = os.path.join(self.tree, PICTURES_DIR)
        for cwd in ("/", os.path.expanduser("~")):
            with self.subTest(cwd=cwd):
                # The launcher hands its process to the game (exec), so signals and the exit
                # code are the game's own and no shell is left waiting.
                self.assertEqual(play_to_root_menu_and_leave(self, self.launcher, cwd, pictures),
                                 (os.path.realpath(os.path.join(self.tree, PROGRAM)), 0))

    def test_a_destdir_install_runs_where_it_lies(self):
        destdir = os.path.join(self.scratch, "destdir")
        install(env=dict(os.environ, DESTDIR=destdir))
        launchers = [os.path.join(folder, "mar-aberto") for folder, _, names in os.walk(destdir)
                     if os.path.basename(folder) == "games" and "mar-aberto" in names]
        self.assertEqual(len(launchers), 1, launchers)
        # The launcher enters the pictures' folder before it starts the program.
        done = run([launchers[0], "--version"])
        self.assertEqual((done.returncode, done.stdout, done.stderr),
                         (0, "mar-aberto %s\n" % VERSION, ""))
        # A picture missing from the install is said to be missing from there: the folder the
        # launcher starts the game in is no advice. (No xmessage on PATH: its dialog waits.)
        pictures = os.path.normpath(os.path.join(launchers[0], "..", "..", PICTURES_DIR))
        os.remove(os.path.join(pictures, PICTURES[0]))
        tools = os.path.join(self.scratch, "ferramentas")
        os.makedirs(tools)
        os.symlink(shutil.which("readlink"), os.path.join(tools, "readlink"))
        xvfb = self.xvfb(24)
        done = run([launchers[0]], env=dict(xvfb.env, PATH=tools))
        self.assertEqual(done.returncode, 255, done.stderr)
        self.assertIn("%s is not usable: file not found: it is one of the game's installed "
                      "pictures, which belong in %s: install" % (PICTURES[0], pictures),
                      done.stderr)
        self.assertNotIn("start the game from", done.stderr)
        # Without the game's data folder the launcher says what is missing.
        shutil.rmtree(os.path.normpath(os.path.join(launchers[0], "..", "..", PICTURES_DIR,
                                                    "..", "..")))
        done = run([launchers[0]])
        self.assertEqual(done.returncode, 255)
        self.assertIn("cannot find its pictures", done.stderr)
        # What needs no pictures still answers.
        done = run([launchers[0], "--version"])
        self.assertEqual((done.returncode, done.stdout, done.stderr),
                         (0, "mar-aberto %s\n" % VERSION, ""))

    def test_help_and_version_answer_without_a_display_and_bad_arguments_exit_2(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)  # a game that started would fail with 255 here
        done = run([self.launcher, "--help"], env=env)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertTrue(done.stdout.startswith("Usage: mar-aberto [--scale N] [--fullscreen] | --help | --version\n"))
        for words in ("two people at one keyboard", "arrow keys", "W A S D keys of a US layout",
                      "pad 2 (js1) player two", "Esc", "Exit status", "255", "display was lost"):
            self.assertIn(words, " ".join(done.stdout.split()))

        done = run([self.launcher, "--version"], env=env)
        self.assertEqual((done.returncode, done.stdout, done.stderr),
                         (0, "mar-aberto %s\n" % VERSION, ""))

        cases = [(["-h"], "-h"), (["--helpme"], "--helpme"), ([""], ""), (["play"], "play"),
                 (["--help", "x"], "x"), (["--version", "--help"], "--help")]
        for args, named in cases:
            with self.subTest(args=args):
                done = run([self.launcher] + args, env=env)
                self.assertEqual((done.returncode, done.stdout), (2, ""))
                self.assertIn('unexpected argument "%s"' % named, done.stderr)
                self.assertIn("Usage: mar-aberto [--scale N] [--fullscreen] | --help | --version", done.stderr)

    def test_desktop_entry_metainfo_and_manual_page_pass_their_checkers(self):
        entry_path = os.path.join(self.tree, DESKTOP_ENTRY)
        metainfo_path = os.path.join(self.tree, METAINFO)
        for checker in (["desktop-file-validate", entry_path],
                        ["appstreamcli", "validate", "--pedantic", "--no-net", metainfo_path]):
            with self.subTest(checker=checker[0]):
                done = run(checker)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                for level in ("E:", "W:", "I:", "P:"):
                    self.assertNotIn(level, done.stdout)

        entry = configparser.ConfigParser(interpolation=None)
        entry.read(entry_path)
        fields = entry["Desktop Entry"]
        self.assertEqual((fields["Exec"], fields["Icon"], fields["Categories"]),
                         ("mar-aberto", "mar-aberto", "Game;ArcadeGame;"))
        with open(metainfo_path) as f:
            metainfo = f.read()
        self.assertIn('<release version="%s"' % VERSION, metainfo)
        # What a software centre says the game can be played with: the keys, the pointer in the
        # menus, two pads.
        supports = metainfo.split("<supports>")[1].split("</supports>")[0]
        self.assertEqual(supports.split(), ["<control>keyboard</control>",
                                            "<control>pointing</control>",
                                            "<control>gamepad</control>"])

        # As lintian reads manual pages: any warning of man or groff fails.
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        done = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z",
                    os.path.join(self.tree, MAN_PAGE)], env=env)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        done = run(["man", "-l", os.path.join(self.tree, MAN_PAGE)], env=env)
        for words in ("SYNOPSIS", "CONTROLS", "EXIT STATUS", "Mar Aberto %s" % VERSION):
            self.assertIn(words, done.stdout)
