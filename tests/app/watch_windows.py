#!/usr/bin/env python3
"""Records the top-level windows of an X display as they come and go, one
line an event, until it is killed:

    create <window> <width> <height>
    map <window> <width> <height> type=<atom,...> decorated=<yes|no|unset> name=<caption>
    unmap <window>
    destroy <window>

At a map it also reads what the program asked of the window manager: the
window's type (_NET_WM_WINDOW_TYPE), whether its Motif hints turn the frame
off, and its caption (_NET_WM_NAME). Talks to libX11 through ctypes, so it
needs nothing beyond the X libraries the program itself uses.
Usage: watch_windows.py (DISPLAY set)
"""
import ctypes
import ctypes.util
import sys

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong

xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XInternAtom.restype = Atom
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XGetAtomName.restype = ctypes.c_void_p
xlib.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]

# A window may be gone before its properties are read: such errors are
# ignored instead of ending the recorder.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
xlib.XSetErrorHandler(ignore_errors)

CREATE_NOTIFY, DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY = 16, 17, 18, 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MWM_HINTS_DECORATIONS = 1 << 1


class XAnyWindowEvent(ctypes.Structure):
    # The head that CreateNotify, DestroyNotify, UnmapNotify and MapNotify share.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", Window), ("window", Window),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("any", XAnyWindowEvent), ("pad", ctypes.c_long * 24)]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("watch_windows: cannot open the display")
root = xlib.XDefaultRootWindow(display)


def atom(name):
    return xlib.XInternAtom(display, name.encode(), 0)


def atom_name(value):
    text = xlib.XGetAtomName(display, value)
    if not text:
        return str(value)
    name = ctypes.cast(text, ctypes.c_char_p).value.decode()
    xlib.XFree(text)
    return name


def read_property(window, name):
    """(format, items) of the window's property; items are ints for format
    32 and bytes for format 8; (0, None) when it is not set."""
    actual_type, actual_format = Atom(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    status = xlib.XGetWindowProperty(display, window, atom(name), 0, 4096, 0, 0, ctypes.byref(actual_type),
                                     ctypes.byref(actual_format), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data))
    if status != 0 or not data.value:
        return 0, None
    try:
        if actual_format.value == 32:
            # Xlib hands 32-bit items as C longs.
            return 32, list(ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[:count.value])
        if actual_format.value == 8:
            return 8, ctypes.string_at(data, count.value)
        return actual_format.value, None
    finally:
        xlib.XFree(data)


sizes = {}
xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
# Once the server has the selection, nothing after this line is missed.
xlib.XSync(display, 0)
print("ready", flush=True)
event = XEvent()
while True:
    xlib.XNextEvent(display, ctypes.byref(event))
    e = event.any
    if e.type == CREATE_NOTIFY:
        sizes[e.window] = (e.width, e.height)
        print("create 0x%x %d %d" % (e.window, e.width, e.height), flush=True)
    elif e.type == MAP_NOTIFY:
        _, types = read_property(e.window, "_NET_WM_WINDOW_TYPE")
        _, motif = read_property(e.window, "_MOTIF_WM_HINTS")
        _, name = read_property(e.window, "_NET_WM_NAME")
        if motif is None or len(motif) < 3 or not motif[0] & MWM_HINTS_DECORATIONS:
            decorated = "unset"
        else:
            decorated = "yes" if motif[2] else "no"
        width, height = sizes.get(e.window, (0, 0))
        print("map 0x%x %d %d type=%s decorated=%s name=%s" % (
            e.window, width, height, ",".join(atom_name(t) for t in types or []) or "unset", decorated,
            (name or b"").decode("utf-8", "replace")), flush=True)
    elif e.type == UNMAP_NOTIFY:
        print("unmap 0x%x" % e.window, flush=True)
    elif e.type == DESTROY_NOTIFY:
        print("destroy 0x%x" % e.window, flush=True)
