"""The Debian package: built from a copy of the sources with dpkg-buildpackage, its fields and
files read with dpkg-deb, unpacked with dpkg-deb -x and its launcher started from /, and lintian
run on it."""

import glob
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import E2ETestCase, PICTURES
from instalado import (DESKTOP_ENTRY, ICONS, LAUNCHER, METAINFO, MAN_PAGE, PICTURES_DIR, PROGRAM,
                       SOURCE, VERSION, play_to_root_menu_and_leave, run)


def copy_sources(source, copy):
    """Copies the files of the repository, tracked or new, but none that git ignores (the build
    folders); without git, everything but the build folders."""
    try:
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, check=True).stdout.decode()
    except (OSError, subprocess.CalledProcessError):
        shutil.copytree(source, copy, ignore=shutil.ignore_patterns(
            ".git", "build", "build-*", "Arquivos", "__pycache__", "Testing"))
        return
    for name in listed.split("\0"):
        if name and os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(copy, name))


class Pacote(E2ETestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not SOURCE:
            raise unittest.SkipTest("MAR_ABERTO_FONTE is not set: run these through ctest")
        # dpkg-buildpackage writes the package beside the source folder: build in a copy.
        cls.scratch = tempfile.mkdtemp(prefix="mar-aberto-pacote-")
        copy = os.path.join(cls.scratch, "mar-aberto")
        copy_sources(SOURCE, copy)
        started = time.monotonic()
        built = run(["dpkg-buildpackage", "-b", "-us", "-uc", "-j4"], cwd=copy, timeout=240)
        cls.build_seconds = time.monotonic() - started
        if built.returncode != 0:
            raise RuntimeError("dpkg-buildpackage failed:\n" + built.stdout[-3000:] +
                               built.stderr[-3000:])
        found = glob.glob(os.path.join(cls.scratch, "mar-aberto_%s_*.deb" % VERSION))
        if len(found) != 1:
            raise RuntimeError("expected one package, found %r" % found)
        cls.deb = found[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_fields_name_the_version_the_section_and_the_game_library(self):
        self.assertEqual(self.field("Package"), "mar-aberto")
        self.assertEqual(self.field("Version"), VERSION)  # debian/changelog follows CMake
        self.assertEqual(self.field("Section"), "games")
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        self.assertIn("liballegro4.4", depends)
        self.assertNotIn("libloadpng4.4", depends)  # only the icon painter uses it
        print("package built in %.1f s" % self.build_seconds)

    def test_lists_the_game_its_pictures_and_the_desktop_files(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout
        paths = {line.split()[5].lstrip(".") for line in listing.splitlines()}
        expected = ([LAUNCHER, PROGRAM, DESKTOP_ENTRY, METAINFO, MAN_PAGE + ".gz"] + ICONS +
                    [PICTURES_DIR + "/" + p for p in PICTURES] +
                    ["share/doc/mar-aberto/copyright", "share/doc/mar-aberto/changelog.gz"])
        missing = [p for p in expected if "/usr/" + p not in paths]
        self.assertEqual(missing, [])

    def test_unpacked_launcher_started_from_root_shows_the_root_menu(self):
        unpacked = os.path.join(self.scratch, "unpacked")
        self.assertEqual(run(["dpkg-deb", "-x", self.deb, unpacked]).returncode, 0)
        usr = os.path.join(unpacked, "usr")
        _, code = play_to_root_menu_and_leave(self, os.path.join(usr, LAUNCHER), "/",
                                              os.path.join(usr, PICTURES_DIR))
        self.assertEqual(code, 0)

    def test_lintian_finds_no_error_and_no_warning(self):
        done = run(["lintian", "--fail-on", "error,warning", self.deb], timeout=240)
        tags = [line for line in done.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((done.returncode, tags), (0, []), done.stdout + done.stderr)
