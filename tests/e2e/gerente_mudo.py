"""A window manager that never shows a window: it takes the root window's SubstructureRedirect,
as every window manager does, names itself (_NET_SUPPORTING_WM_CHECK, _NET_WM_NAME), and then
ignores every MapRequest. Run as a program with DISPLAY set and the name as its argument; it
prints "ready" once it holds the redirect, and runs until it is ended. With a number of seconds
as a second argument it is a slow one instead: it shows each window that long after it was asked
to (one at a time, as a window manager busy elsewhere would), and gives each the size and place
it asks for."""

import ctypes
import ctypes.util
import sys
import time

SUBSTRUCTURE_REDIRECT = 1 << 20
PROP_MODE_REPLACE = 0
XA_WINDOW = 33
MAP_REQUEST = 20
CONFIGURE_REQUEST = 23
# XMapRequestEvent and XConfigureRequestEvent on a 64-bit Xlib: type, serial, send_event,
# display, parent, then the window; the latter's x, y, width and height follow it.
REQUEST_WINDOW = 40
REQUEST_PLACE = 48


def main(name, delay=None):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
        [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                    ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 2
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no display")
    root = x11.XDefaultRootWindow(dpy)
    x11.XSelectInput(dpy, root, SUBSTRUCTURE_REDIRECT)
    check = x11.XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0)
    utf8 = x11.XInternAtom(dpy, b"UTF8_STRING", 0)
    encoded = name.encode()
    for window in (root, check):
        x11.XChangeProperty(dpy, window, x11.XInternAtom(dpy, b"_NET_SUPPORTING_WM_CHECK", 0),
                            XA_WINDOW, 32, PROP_MODE_REPLACE,
                            ctypes.byref(ctypes.c_ulong(check)), 1)
    x11.XChangeProperty(dpy, check, x11.XInternAtom(dpy, b"_NET_WM_NAME", 0), utf8, 8,
                        PROP_MODE_REPLACE, encoded, len(encoded))
    x11.XSync(dpy, 0)
    print("ready", flush=True)
    event = ctypes.create_string_buffer(192)
    while True:
        x11.XNextEvent(dpy, event)
        if delay is None:
            continue  # a mute one leaves every request unanswered
        kind = ctypes.c_int.from_buffer(event).value
        window = ctypes.c_ulong.from_buffer(event, REQUEST_WINDOW).value
        if kind == CONFIGURE_REQUEST:
            x, y, width, height = (ctypes.c_int * 4).from_buffer(event, REQUEST_PLACE)
            x11.XMoveResizeWindow(dpy, window, x, y, width, height)
        elif kind == MAP_REQUEST:
            time.sleep(delay)
            x11.XMapWindow(dpy, window)
        x11.XSync(dpy, 0)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "",
         float(sys.argv[2]) if len(sys.argv) > 2 else None)
