"""The command line of the program itself: --help in 80 columns, a failed write of --help or
--version, --version with no pictures anywhere, and --scale's numbers."""

import os
import subprocess
import tempfile

from harness import GAME_BIN, E2ETestCase

USAGE = "Usage: mar-aberto [--scale N] [--fullscreen] | --help | --version\n"


def run(args, stdout=subprocess.PIPE, cwd=None):
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # a game that started would fail with 255 here
    return subprocess.run([GAME_BIN] + args, stdout=stdout, stderr=subprocess.PIPE, cwd=cwd,
                          env=env, timeout=10, universal_newlines=True)


class Opcoes(E2ETestCase):

    def test_help_fits_80_columns_and_names_the_scale(self):
        done = run(["--help"])
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertTrue(done.stdout.startswith(USAGE))
        long_lines = [line for line in done.stdout.splitlines() if len(line) > 80]
        self.assertEqual(long_lines, [])
        for words in ("--scale N", "1 up to 1080 lines, 2 at 1440"):
            self.assertIn(words, done.stdout)

    def test_a_failed_write_of_help_or_version_exits_1_and_says_why(self):
        for option, what in (("--help", "help"), ("--version", "version")):
            with self.subTest(option):
                with open("/dev/full", "w") as full:
                    done = run([option], stdout=full)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stderr,
                                 "mar-aberto: cannot write the %s: No space left on device\n"
                                 % what)

    def test_version_needs_no_pictures(self):
        with tempfile.TemporaryDirectory() as empty:
            done = run(["--version"], cwd=empty)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertRegex(done.stdout, r"^mar-aberto \d+\.\d+\.\d+\n$")

    def test_scale_takes_a_whole_number_from_1_to_8_and_nothing_after(self):
        cases = [(["--scale"], 'no number of times after "--scale"'),
                 (["--scale", "0"], '"0"'), (["--scale", "9"], '"9"'),
                 (["--scale", "-2"], '"-2"'), (["--scale", "2x"], '"2x"'),
                 (["--scale", ""], '""'), (["--scale", " 2"], '" 2"'),
                 (["--scale=0"], '"0"'), (["--scale", "2", "x"], 'unexpected argument "x"'),
                 (["--scale", "2", "--help"], 'unexpected argument "--help"'),
                 (["--scale", "2", "--scale", "3"], 'unexpected argument "--scale"'),
                 (["--fullscreen", "--fullscreen"], 'unexpected argument "--fullscreen"'),
                 (["--fullscreen", "--scale"], 'no number of times after "--scale"'),
                 (["--help", "--fullscreen"], 'unexpected argument "--fullscreen"')]
        for args, said in cases:
            with self.subTest(args=args):
                done = run(args)
                self.assertEqual((done.returncode, done.stdout), (2, ""))
                self.assertIn(said, done.stderr)
                self.assertIn(USAGE, done.stderr)
        # A good scale starts the game, which then needs a display.
        for args in (["--scale", "1"], ["--scale=8"], ["--fullscreen"],
                     ["--fullscreen", "--scale", "2"], ["--scale=2", "--fullscreen"]):
            with self.subTest(args=args):
                done = run(args)
                self.assertEqual(done.returncode, 255)
                self.assertIn("needs a graphical display", done.stderr)
