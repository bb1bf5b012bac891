"""Prints "ready", then one line "bell" each time a program rings the X
display's bell (the keyboard extension reports every bell to whoever asks,
as desktops do to show or play it). Runs until killed. A bell rung with a
name (as --ring NAME does) prints "mark NAME" instead: the server reports
bells in the order it handled them, so once a mark rung after some step
is printed, every bell that step rang is printed above it.

Uses libX11 through ctypes, so it needs nothing beyond the X libraries.
"""
import ctypes
import ctypes.util
import sys

XKB_USE_CORE_KBD = 0x0100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8


class XkbAnyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("time", ctypes.c_ulong),
        ("xkb_type", ctypes.c_int),
    ]


class XkbBellNotifyEvent(ctypes.Structure):
    _fields_ = XkbAnyEvent._fields_ + [
        ("device", ctypes.c_int),
        ("percent", ctypes.c_int),
        ("pitch", ctypes.c_int),
        ("duration", ctypes.c_int),
        ("bell_class", ctypes.c_int),
        ("bell_id", ctypes.c_int),
        ("name", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("event_only", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("any", XkbAnyEvent), ("bell", XkbBellNotifyEvent), ("pad", ctypes.c_long * 24)]


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
    x11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetAtomName.restype = ctypes.c_void_p
    x11.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XkbBell.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]

    display = x11.XOpenDisplay(None)
    if not display:
        print("cannot open the display", file=sys.stderr)
        return 1
    opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    major, minor = ctypes.c_int(1), ctypes.c_int(0)
    if not x11.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base),
                                 ctypes.byref(error_base), ctypes.byref(major),
                                 ctypes.byref(minor)):
        print("the display has no keyboard extension", file=sys.stderr)
        return 1
    if len(sys.argv) == 3 and sys.argv[1] == "--ring":
        name = x11.XInternAtom(display, sys.argv[2].encode(), 0)
        x11.XkbBell(display, 0, 0, name)
        x11.XSync(display, 0)
        return 0
    x11.XkbSelectEvents(display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
    x11.XFlush(display)
    print("ready", flush=True)
    event = XEvent()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.any.type == event_base.value and event.any.xkb_type == XKB_BELL_NOTIFY:
            if event.bell.name:
                text = x11.XGetAtomName(display, event.bell.name)
                print("mark", ctypes.string_at(text).decode(), flush=True)
                x11.XFree(text)
            else:
                print("bell", flush=True)


if __name__ == "__main__":
    sys.exit(main())
