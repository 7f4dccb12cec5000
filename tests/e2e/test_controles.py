"""The controls say the same thing everywhere: `mar-aberto --help`, the manual page and the README's
table, row by row, as data/controles.txt has them."""

import os
import re
import subprocess
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BIN = os.environ.get("MAR_ABERTO_BIN", "")
MAN_PAGE = os.path.join(os.path.dirname(BIN), "instalacao", "mar-aberto.6")


def table():
    """[(who, keys)] of data/controles.txt."""
    with open(os.path.join(ROOT, "data", "controles.txt")) as f:
        return [tuple(line.rstrip("\n").split(" | ", 1)) for line in f
                if line.strip() and not line.startswith("#")]


def words(text):
    return " ".join(text.split())


def help_rows(text):
    """The rows of --help's controls: who in its column, the keys beside it over any lines."""
    section = text.split("\nControls:\n", 1)[1].split("\n\n", 1)[0].splitlines()
    rows = []
    for line in section:
        first = re.match(r"^  (\S.*?)  +(\S.*)$", line)
        if first and not line.startswith("   "):
            rows.append([first.group(1), first.group(2)])
        else:
            rows[-1][1] += " " + line.strip()
    return [(who, words(keys)) for who, keys in rows]


def man_rows(roff):
    """The rows of the manual page's CONTROLS: each .TP, its .B who, the text after it."""
    section = roff.split(".SH CONTROLS\n", 1)[1].split("\n.SH ", 1)[0]
    rows = []
    for line in section.splitlines():
        if line.startswith('.\\"'):
            continue
        if line == ".TP":
            rows.append(None)
        elif line.startswith(".B ") and rows and rows[-1] is None:
            rows[-1] = [line[3:], ""]
        else:
            rows[-1][1] += " " + line
    return [(who, words(keys)) for who, keys in rows]


def readme_rows(markdown):
    section = markdown.split("\n## Controls\n", 1)[1].strip().split("\n\n", 1)[0].splitlines()
    if section[:2] != ["| who | keys |", "|---|---|"]:
        raise AssertionError("the README's controls table has another head: %r" % section[:2])
    return [tuple(cell.strip() for cell in row.strip("|").split(" | ", 1))
            for row in section[2:]]


class Controles(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        if not BIN:
            raise unittest.SkipTest("MAR_ABERTO_BIN is not set: run these through ctest")

    def test_help_manual_page_and_readme_say_the_controls_row_by_row(self):
        want = [(who, words(keys)) for who, keys in table()]
        self.assertGreaterEqual(len(want), 8)
        done = subprocess.run([BIN, "--help"], stdout=subprocess.PIPE, timeout=10, check=True)
        text = done.stdout.decode()
        with open(MAN_PAGE) as f:
            man = f.read()
        with open(os.path.join(ROOT, "README.md")) as f:
            readme = f.read()
        for name, rows in (("--help", help_rows(text)), ("the manual page", man_rows(man)),
                           ("the README", readme_rows(readme))):
            with self.subTest(name):
                self.assertEqual(len(rows), len(want), [who for who, _ in rows])
                for (who, keys), (want_who, want_keys) in zip(rows, want):
                    self.assertEqual(who, want_who)
                    # The manual page ends each row as a sentence.
                    self.assertEqual(keys, want_keys + ("." if name == "the manual page" else ""))
        self.assertEqual([line for line in text.splitlines() if len(line) > 80], [])
        # What --help once said of pads, which is not so: a pad is found at once, anywhere.
        self.assertNotIn("next root menu", words(text))
