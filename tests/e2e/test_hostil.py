"""A hostile desktop: a window manager that never shows the window, the window destroyed while
start-up waits for it, an X server that shares no memory with the game (its own IPC namespace,
as a container without the host's), a server with no client slot left, a configuration that
chooses another system driver of the library, a burst of keyboard-map changes, and the server
closing the connection that follows layout switches. Start-up ends with a message naming the
cause, or play goes on."""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile
import time

from harness import E2ETestCase, GAME_BIN, Game, on_screen_1, root_menu_at

HERE = os.path.dirname(os.path.abspath(__file__))
LOST_LINE = "Mar Aberto: the display was lost; the game has ended.\n"
NO_SHARING = ("Mar Aberto: the X server does not share memory with the game (another IPC "
              "namespace, or a remote server); each picture is sent to it whole, which is "
              "slower.\n")
MAP_WAIT = 10  # seconds the game gives the window manager to show its window
TAP = 0.12


def _x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XKillClient.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    return x11


class Connection:
    """A connection of our own to the test's X server."""

    def __init__(self, display):
        self.x11 = _x11()
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)

    def tap(self, symbol, seconds):
        keycode = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(symbol.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, keycode, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(seconds)
        self.xtst.XTestFakeKeyEvent(self.dpy, keycode, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def change_keyboard_map(self, times, keycode=250):
        """What xmodmap or xdotool type do, times over: one key given one symbol, then another."""
        symbols = [self.x11.XStringToKeysym(b"F20"), self.x11.XStringToKeysym(b"F21")]
        for i in range(times):
            one = (ctypes.c_ulong * 1)(symbols[i % 2])
            self.x11.XChangeKeyboardMapping(self.dpy, keycode, 1, one, 1)
        self.x11.XSync(self.dpy, 0)

    def kill_client(self, index):
        """XKillClient on the client of that index, through its first resource (Xlib's default
        GC, made as it connects): an XID's high bits name its client, past Xlib's resource_mask
        (read after the display's ext_data, private1, fd, private2, two versions, vendor and
        resource_base)."""
        shift = ctypes.c_ulong.from_address(self.dpy + 48).value.bit_length()
        self.x11.XKillClient(self.dpy, index << shift)
        self.x11.XSync(self.dpy, 0)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class MuteWindowManager:
    """tests/e2e/gerente_mudo.py, running on the server: it never shows a window."""

    def __init__(self, xvfb, name):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "gerente_mudo.py"),
                                         name], env=xvfb.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        if self.process.stdout.readline() != b"ready\n":
            raise RuntimeError("the window manager did not start")

    def close(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


class Hostile(E2ETestCase):

    TIME_LIMIT = 120

    def mute_window_manager(self, xvfb, name):
        wm = MuteWindowManager(xvfb, name)
        self.addCleanup(wm.close)
        return wm

    def test_a_window_manager_that_never_shows_the_window_ends_the_start_up_saying_so(self):
        xvfb = self.xvfb(24)
        self.mute_window_manager(xvfb, "Mudo")
        game = self.game(xvfb)
        code = game.wait_exit(MAP_WAIT + 20)
        took = time.monotonic() - game.started_at
        self.assertEqual(code, 255)
        self.assertIn("its window was not shown within 10 seconds. The window manager (Mudo) "
                      "was asked to show it and did not.", game.stderr())
        self.assertGreaterEqual(took, MAP_WAIT)
        self.assertLess(took, MAP_WAIT + 5, "the start-up went on waiting")

    def test_its_window_destroyed_while_start_up_waits_is_a_lost_display(self):
        xvfb = self.xvfb(24)
        self.mute_window_manager(xvfb, "Mudo")
        game = self.game(xvfb)
        deadline = time.monotonic() + 5
        while not xvfb.windows():
            self.assertLess(time.monotonic(), deadline, "no window made")
            time.sleep(0.05)
        xvfb.xdotool("windowclose", str(xvfb.windows()[0]))
        self.assertEqual(game.wait_exit(5), 3)
        self.assertEqual(game.stderr(), LOST_LINE)

    def test_in_an_ipc_namespace_of_its_own_the_game_plays_and_leaves_as_usual(self):
        unshare = ["/usr/bin/unshare", "--ipc"]
        if subprocess.run(unshare + ["true"], stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("unshare --ipc is not allowed here")
        game = self.game(self.xvfb(24), command=unshare + [GAME_BIN])
        game.start_on_root_menu()
        shot = game.play()
        self.assertTrue(on_screen_1(shot))
        game.question()
        game.yes()
        game.press("Escape", hold=TAP)
        self.assertEqual(game.wait_exit(5), 0)
        self.assertEqual(game.stderr(), NO_SHARING)

    def test_start_up_messages_name_the_cause(self):
        home = tempfile.mkdtemp(prefix="mar-aberto-home-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", home]))
        with open(os.path.join(home, ".allegrorc"), "w") as f:
            f.write("[system]\nsystem = LNXC\n")
        xvfb = self.xvfb(24, options=["-maxclients", "64"])
        cases = [
            ("DISPLAY unset", None, {}, "and DISPLAY is not set"),
            ("nothing at DISPLAY", None, {"DISPLAY": ":65000"},
             "needs a graphical display, and none answers at DISPLAY=:65000"),
            ("another system driver", xvfb, {"HOME": home},
             "chooses the system driver \"LNXC\" ([system] system = LNXC"),
        ]
        for what, server, env, said in cases:
            with self.subTest(what), Game(server, env=env) as game:
                self.assertEqual(game.wait_exit(10), 255)
                self.assertIn(said, game.stderr())
                self.assertNotIn("DISPLAY set?", game.stderr())
        # Every client slot taken: the server refuses the game, and the message says so.
        x11 = _x11()
        held = []
        self.addCleanup(lambda: [x11.XCloseDisplay(d) for d in held])
        while True:
            d = x11.XOpenDisplay(xvfb.display.encode())
            if not d:
                break
            held.append(d)
        with Game(xvfb) as game:
            self.assertEqual(game.wait_exit(10), 255)
            self.assertIn("refused the connection: \"Maximum number of clients reached\". It "
                          "already serves as many programs as it can", game.stderr())

    def test_a_tap_after_a_thousand_keyboard_map_changes_acts(self):
        game = self.started_game()
        connection = Connection(game.xvfb.display)
        self.addCleanup(connection.close)
        connection.change_keyboard_map(1000)
        connection.tap("Down", 0.05)
        game.wait_until(root_menu_at("credits"), timeout=5, what="the tap after the burst")

    def test_one_connection_to_the_server_in_the_menus_and_in_play(self):
        # The window's events, the layouts' switches and the input all come on the library's own
        # connection: the game holds one socket, and a layout switch still reaches it there.
        game = self.started_game()
        self.assertEqual(_sockets(game.process.pid), 1)
        game.play()
        subprocess.run(["setxkbmap", "-layout", "fr"], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=game.xvfb.display))
        self.assertEqual(_sockets(game.process.pid), 1)
        game.question()
        game.yes()
        game.press("Escape", hold=TAP)
        self.assertEqual(game.wait_exit(5), 0)
        self.assertEqual(game.stderr(), "")


def _sockets(pid):
    """How many sockets the process has open."""
    try:
        return sum(os.readlink("/proc/%d/fd/%s" % (pid, fd)).startswith("socket:")
                   for fd in os.listdir("/proc/%d/fd" % pid))
    except OSError:
        return 0
