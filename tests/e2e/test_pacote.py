"""The Debian packages, built as a maintainer builds them: from two copies of the sources in
differently named folders, one with dpkg-buildpackage -b (the unit tests run in dh_auto_test),
the other with -B and then -A with nocheck. The two must give the same .debs bit for bit. The
first copy, then used as ./test leaves a tree, gives the source package. Their fields and files
are read with dpkg-deb, the unpacked game is started from /, the autopkgtest scripts are run
against it, and lintian is run on all of them."""

import concurrent.futures
import fnmatch
import glob
import os
import shutil
import subprocess
import tarfile
import tempfile
import time
import unittest

from harness import E2ETestCase, PICTURES
from instalado import (DESKTOP_ENTRY, ICONS, LAUNCHER, METAINFO, MAN_PAGE, PICTURES_DIR, PROGRAM,
                       SOURCE, VERSION, play_to_root_menu_and_leave, run)

PACKAGES = ("mar-aberto", "mar-aberto-data", "mar-aberto-dbgsym")
# As many jobs as this process may use processors (taskset limits them).
JOBS = len(os.sched_getaffinity(0))
# Left out of a source package by dpkg-source's own defaults, which the package keeps.
VERSION_CONTROL_FILES = (".git", ".git*", ".mailmap", "*~")
# What building and testing leave in a tree (./run and ./test, other CMake builds, ctest run from
# the top, Python's caches, pictures started from the top), none of which is source.
LEFT_BY_USE = ("build/CMakeCache.txt", "build/CMakeFiles/Makefile.cmake", "build/mar-aberto",
               "build/Arquivos/Imagens/mar.bmp", "build-asan/CMakeCache.txt",
               "obj-aarch64-linux-gnu/CMakeCache.txt", "Testing/Temporary/LastTest.log",
               "tests/e2e/__pycache__/harness.cpython-311.pyc", "Arquivos/Imagens/mar.bmp")


def copy_sources(source, copy):
    """Copies the files of the repository, tracked or new, but none that git ignores (the build
    folders); without git, everything but the build folders. Returns the copied paths."""
    try:
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, check=True).stdout.decode()
    except (OSError, subprocess.CalledProcessError):
        shutil.copytree(source, copy, ignore=shutil.ignore_patterns(
            ".git", "build", "build-*", "Arquivos", "__pycache__", "Testing"))
        return {os.path.relpath(os.path.join(folder, name), copy)
                for folder, _, names in os.walk(copy) for name in names}
    copied = set()
    for name in listed.split("\0"):
        if name and os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(copy, name))
            copied.add(name)
    return copied


def build_env(nocheck):
    """The caller's environment, without a date or options of its own that would change the
    build; nocheck as a maintainer asks for it (the option and the profile)."""
    env = dict(os.environ)
    for name in ("SOURCE_DATE_EPOCH", "DEB_BUILD_OPTIONS", "DEB_BUILD_PROFILES"):
        env.pop(name, None)
    if nocheck:
        env.update(DEB_BUILD_OPTIONS="nocheck", DEB_BUILD_PROFILES="nocheck")
    return env


def build(tree, option, log, nocheck=False):
    """dpkg-buildpackage OPTION in tree, its output kept in log; raises if it fails."""
    with open(log, "w") as out:
        done = subprocess.run(["dpkg-buildpackage", option, "-us", "-uc", "-j%d" % JOBS], cwd=tree,
                              env=build_env(nocheck), stdout=out, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL, timeout=600)
    if done.returncode != 0:
        with open(log) as f:
            raise RuntimeError("dpkg-buildpackage %s failed:\n%s" % (option, f.read()[-4000:]))


def debs(folder):
    """The .debs dpkg-buildpackage wrote into folder, by package name."""
    found = {}
    for path in glob.glob(os.path.join(folder, "*.deb")):
        name, version, _ = os.path.basename(path).split("_")
        if version != VERSION:
            raise RuntimeError("a package of another version: " + path)
        found[name] = path
    return found


def listed_in_changes(changes):
    """The package files a .changes file names."""
    with open(changes) as f:
        return sorted({line.split()[-1] for line in f if line.startswith(" ")
                       and line.rstrip().endswith(".deb")})


class Pacote(E2ETestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not SOURCE:
            raise unittest.SkipTest("MAR_ABERTO_FONTE is not set: run these through ctest")
        # dpkg-buildpackage writes the packages beside the source folder: build in copies, in
        # folders of different names and depths.
        cls.scratch = tempfile.mkdtemp(prefix="mar-aberto-pacote-")
        cls.addClassCleanup(shutil.rmtree, cls.scratch, True)  # also when a build fails
        cls.first = os.path.join(cls.scratch, "um")
        cls.second = os.path.join(cls.scratch, "dois", "outro")
        cls.tree = os.path.join(cls.first, "mar-aberto")
        second_tree = os.path.join(cls.second, "fonte-do-jogo-em-outra-pasta")
        cls.sources = copy_sources(SOURCE, cls.tree)
        copy_sources(SOURCE, second_tree)
        cls.logs = {k: os.path.join(cls.scratch, k + ".log") for k in ("b", "B", "A", "S")}
        cls.seconds = {}

        def timed(key, *args, **kwargs):
            started = time.monotonic()
            build(*args, **kwargs)
            cls.seconds[key] = time.monotonic() - started

        def split():
            timed("B", second_tree, "-B", cls.logs["B"], nocheck=True)
            timed("A", second_tree, "-A", cls.logs["A"], nocheck=True)

        # The two copies build at once, each on every processor (the end-to-end tests beside
        # them count the game's passes, not the machine's time).
        with concurrent.futures.ThreadPoolExecutor(1) as other:
            second_builds = other.submit(split)
            timed("b", cls.tree, "-b", cls.logs["b"])
            for path in LEFT_BY_USE:
                os.makedirs(os.path.dirname(os.path.join(cls.tree, path)), exist_ok=True)
                with open(os.path.join(cls.tree, path), "w") as f:
                    f.write("left by a build or a test\n")
            timed("S", cls.tree, "-S", cls.logs["S"])
            # The first copy's packages are all lintian reads: it starts now, beside the rest.
            cls.lintian = subprocess.Popen(
                ["lintian", "--fail-on", "error,warning"] +
                sorted(glob.glob(os.path.join(cls.first, "*.changes"))),
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                universal_newlines=True)
            cls.addClassCleanup(cls.lintian.kill)
            second_builds.result()
        print("dpkg-buildpackage -b (with the unit tests) %.1f s, -S %.1f s; beside them -B %.1f s "
              "and -A %.1f s (nocheck)" % tuple(cls.seconds[k] for k in "bSBA"))
        cls.debs = debs(cls.first)
        if sorted(cls.debs) != sorted(PACKAGES):
            raise RuntimeError("expected the packages %r, found %r" % (PACKAGES, cls.debs))

    def field(self, package, name):
        return run(["dpkg-deb", "-f", self.debs[package], name]).stdout.strip()

    def files(self, package):
        listing = run(["dpkg-deb", "-c", self.debs[package]]).stdout
        return {line.split()[5].lstrip(".") for line in listing.splitlines()
                if not line.startswith("d")}

    def test_two_builds_in_other_folders_split_and_nocheck_give_the_same_debs_bit_for_bit(self):
        # Reproducible only if the changelog's date has passed: newer file times are clamped to it.
        stamp = int(run(["dpkg-parsechangelog", "-S", "Timestamp"], cwd=self.tree).stdout)
        second = debs(self.second)
        self.assertEqual(sorted(second), sorted(PACKAGES))
        differ = [name for name in PACKAGES
                  if run(["cmp", self.debs[name], second[name]]).returncode != 0]
        self.assertEqual((differ, stamp > time.time()), ([], False),
                         "(the packages that differ between the two builds, whether "
                         "debian/changelog is dated in the future)")
        # -B made the program's packages only, -A the pictures' only.
        arch = run(["dpkg-architecture", "-q", "DEB_HOST_ARCH"]).stdout.strip()
        changes = os.path.join(self.second, "mar-aberto_%s_%%s.changes" % VERSION)
        self.assertEqual(listed_in_changes(changes % arch),
                         ["mar-aberto-dbgsym_%s_%s.deb" % (VERSION, arch),
                          "mar-aberto_%s_%s.deb" % (VERSION, arch)])
        self.assertEqual(listed_in_changes(changes % "all"),
                         ["mar-aberto-data_%s_all.deb" % VERSION])

    def test_the_unit_tests_run_in_the_build_and_nocheck_skips_them(self):
        with open(self.logs["b"]) as f:
            log = f.read()
        self.assertIn("--label-exclude e2e", log)
        self.assertRegex(log, r"\n100% tests passed, 0 tests failed out of [1-9]\d*\n")
        self.assertNotRegex(log, r"Test +#\d+: e2e_")
        for key in "BA":
            with open(self.logs[key]) as f:
                self.assertNotIn("tests passed", f.read(), key)

    def test_fields_name_the_version_the_data_package_and_the_game_library(self):
        for package in ("mar-aberto", "mar-aberto-data"):
            with self.subTest(package=package):
                self.assertEqual(self.field(package, "Package"), package)
                self.assertEqual(self.field(package, "Version"), VERSION)  # as CMake's
                self.assertEqual(self.field(package, "Section"), "games")
        depends = [d.strip() for d in self.field("mar-aberto", "Depends").split(",")]
        self.assertIn("mar-aberto-data (= %s)" % VERSION, depends)
        names = [d.split(" ")[0] for d in depends]
        self.assertIn("liballegro4.4", names)
        self.assertNotIn("libloadpng4.4", names)  # only the icon painter uses it
        self.assertEqual(self.field("mar-aberto", "Recommends"), "x11-utils")
        self.assertEqual((self.field("mar-aberto-data", "Architecture"),
                          self.field("mar-aberto-data", "Multi-Arch")), ("all", "foreign"))

    def test_the_pictures_are_in_the_data_package_and_everything_else_in_the_game(self):
        docs = ["/usr/share/doc/%s/" + name for name in ("copyright", "changelog.gz")]
        game = ([LAUNCHER, PROGRAM, DESKTOP_ENTRY, METAINFO, MAN_PAGE + ".gz"] + ICONS)
        self.assertEqual(sorted(self.files("mar-aberto")),
                         sorted(["/usr/" + p for p in game] +
                                [d % "mar-aberto" for d in docs]))
        self.assertEqual(sorted(self.files("mar-aberto-data")),
                         sorted(["/usr/%s/%s" % (PICTURES_DIR, p) for p in PICTURES] +
                                [d % "mar-aberto-data" for d in docs]))

    def test_the_source_package_of_a_used_tree_holds_the_sources_and_nothing_else(self):
        with tarfile.open(os.path.join(self.first, "mar-aberto_%s.tar.xz" % VERSION)) as tar:
            packed = {m.name.split("/", 1)[1] for m in tar.getmembers() if m.isfile()}
        expected = {name for name in self.sources
                    if not any(fnmatch.fnmatch(part, pattern) for part in name.split("/")
                               for pattern in VERSION_CONTROL_FILES)}
        self.assertEqual((sorted(packed - expected), sorted(expected - packed)), ([], []))

    def test_unpacked_launcher_started_from_root_shows_the_root_menu(self):
        root = self.unpacked()
        _, code = play_to_root_menu_and_leave(self, os.path.join(root, "usr", LAUNCHER), "/",
                                              os.path.join(root, "usr", PICTURES_DIR))
        self.assertEqual(code, 0)
        # A picture missing from this install names the package that puts it back.
        with open(os.path.join(root, "usr", LAUNCHER)) as f:
            self.assertIn('MAR_ABERTO_PACOTE="mar-aberto-data"\n', f.read())

    def test_the_autopkgtests_pass_against_the_unpacked_packages(self):
        with open(os.path.join(self.tree, "debian", "tests", "control")) as f:
            names = [word for line in f if line.startswith("Tests:")
                     for word in line.split(":", 1)[1].replace(",", " ").split()]
        self.assertEqual(sorted(names), ["janela", "linha-de-comando"])
        env = dict(os.environ, MAR_ABERTO_LANCADOR=os.path.join(self.unpacked(), "usr", LAUNCHER))
        for name in names:
            with self.subTest(test=name):
                tmp = tempfile.mkdtemp(prefix="mar-aberto-autopkgtest-")
                self.addCleanup(shutil.rmtree, tmp, True)
                env["AUTOPKGTEST_TMP"] = tmp
                # As autopkgtest runs them: from the top of the source tree, stderr a failure.
                # The window's test on an X server of ours: xvfb-run's choice of a display
                # number races with other servers starting at the same moment.
                command = [os.path.join("debian", "tests", name)]
                if name == "janela":
                    command.append("--no-servidor")
                    env.update(self.xvfb().env)
                done = run(command, cwd=self.tree, env=env,
                           timeout=240)  # a time-out only, for a loaded machine
                self.assertEqual((done.returncode, done.stderr), (0, ""), done.stdout)

    def test_lintian_finds_no_error_and_no_warning_in_the_binary_and_source_packages(self):
        changes = sorted(glob.glob(os.path.join(self.first, "*.changes")))
        self.assertEqual([os.path.basename(c) for c in changes],
                         ["mar-aberto_%s_%s.changes" % (VERSION, kind)
                          for kind in (run(["dpkg-architecture", "-q", "DEB_HOST_ARCH"])
                                       .stdout.strip(), "source")])
        self.assertEqual(self.lintian.args[3:], changes)
        out, err = self.lintian.communicate(timeout=300)
        tags = [line for line in out.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((self.lintian.returncode, tags), (0, []), out + err)

    def unpacked(self):
        """The game's two packages unpacked into one folder, as installed below /usr."""
        root = os.path.join(self.scratch, "desempacotado")
        if not os.path.isdir(root):
            for package in ("mar-aberto", "mar-aberto-data"):
                self.assertEqual(run(["dpkg-deb", "-x", self.debs[package], root]).returncode, 0)
        return root
