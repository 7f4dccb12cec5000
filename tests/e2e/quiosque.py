"""A kiosk window manager of the tests' own, as a kiosk compositor behaves: every window fills the
screen from the moment it is mapped, a size a client asks for is refused (the window is told its
size again), and fullscreen is accepted as a state that changes no size. Prints "ready" once it
manages the screen. Run as: python3 quiosque.py (DISPLAY set)."""

import ctypes
import ctypes.util
import sys

MAP_REQUEST, CONFIGURE_REQUEST, CONFIGURE_NOTIFY, CLIENT_MESSAGE = 20, 23, 22, 33
SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT, STRUCTURE_NOTIFY = 1 << 19, 1 << 20, 1 << 17
XA_ATOM, XA_WINDOW = 4, 33
REPLACE = 0
REMOVE, ADD, TOGGLE = 0, 1, 2


class _Head(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p)]


class _MapRequest(ctypes.Structure):
    _fields_ = _Head._fields_ + [("parent", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class _ConfigureRequest(ctypes.Structure):
    _fields_ = _Head._fields_ + [
        ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong), ("x", ctypes.c_int),
        ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("detail", ctypes.c_int),
        ("value_mask", ctypes.c_ulong)]


class _Configure(ctypes.Structure):
    _fields_ = _Head._fields_ + [
        ("event", ctypes.c_ulong), ("window", ctypes.c_ulong), ("x", ctypes.c_int),
        ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int)]


class _ClientMessage(ctypes.Structure):
    _fields_ = _Head._fields_ + [("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                                 ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("head", _Head), ("map", _MapRequest), ("request", _ConfigureRequest),
                ("configure", _Configure), ("client", _ClientMessage),
                ("pad", ctypes.c_long * 24)]


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for name in ("XDefaultRootWindow", "XCreateSimpleWindow", "XInternAtom"):
        getattr(x11, name).restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                    ctypes.c_int]
    x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]

    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("quiosque: no display")
    root = x11.XDefaultRootWindow(dpy)
    width, height = x11.XDisplayWidth(dpy, 0), x11.XDisplayHeight(dpy, 0)
    atom = lambda name: x11.XInternAtom(dpy, name.encode(), 0)  # noqa: E731
    state, fullscreen = atom("_NET_WM_STATE"), atom("_NET_WM_STATE_FULLSCREEN")
    # Another window manager makes this a refused request, which ends this one (Xlib's default).
    x11.XSelectInput(dpy, root, SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
    check = x11.XCreateSimpleWindow(dpy, root, -1, -1, 1, 1, 0, 0, 0)
    for window in (root, check):
        value = (ctypes.c_ulong * 1)(check)
        x11.XChangeProperty(dpy, window, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32,
                            REPLACE, value, 1)
    supported = (ctypes.c_ulong * 2)(state, fullscreen)
    x11.XChangeProperty(dpy, root, atom("_NET_SUPPORTED"), XA_ATOM, 32, REPLACE, supported, 2)
    x11.XSync(dpy, 0)
    print("ready", flush=True)

    states = {}  # window: is it fullscreen
    event = _Event()
    while True:
        x11.XNextEvent(dpy, ctypes.byref(event))
        kind = event.head.type
        if kind == MAP_REQUEST:
            window = event.map.window
            x11.XMoveResizeWindow(dpy, window, 0, 0, width, height)
            x11.XMapWindow(dpy, window)
        elif kind == CONFIGURE_REQUEST:
            # Refused: the window is told the size it keeps, as the window manager's own word.
            window = event.request.window
            told = _Event()
            told.configure.type = CONFIGURE_NOTIFY
            told.configure.event = told.configure.window = window
            told.configure.width, told.configure.height = width, height
            x11.XSendEvent(dpy, window, 0, STRUCTURE_NOTIFY, ctypes.byref(told))
        elif kind == CLIENT_MESSAGE and event.client.message_type == state:
            window, action = event.client.window, event.client.data[0]
            if fullscreen in (event.client.data[1], event.client.data[2]):
                now = states.get(window, False)
                states[window] = not now if action == TOGGLE else action == ADD
                value = (ctypes.c_ulong * 1)(fullscreen)
                x11.XChangeProperty(dpy, window, state, XA_ATOM, 32, REPLACE, value,
                                    1 if states[window] else 0)
        x11.XSync(dpy, 0)


if __name__ == "__main__":
    main()
