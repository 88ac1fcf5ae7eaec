#!/usr/bin/env python3
"""Watches a dock on an X display through Xlib, for scripts/measure-dock.sh.

  dock-probe.py launch RECT POINTER LOG -- COMMAND...
      puts the pointer at POINTER, starts COMMAND (output to LOG) and prints
      "PID MAPPED_MS PAINTED_MS SETTLED_MS": from the start until the dock's window (a viewable
      window of COMMAND's process, at least 100 pixels wide) exists, until the screen inside RECT
      first changes, and until its last change before it stays still for a second. -1 for what
      did not happen within 20 s.
  dock-probe.py start POINTER LOG -- COMMAND...
      puts the pointer at POINTER, starts COMMAND (output to LOG) and prints its PID.
  dock-probe.py reveal RECT AWAY EDGE COUNT
      COUNT times: the pointer goes to AWAY, the strip is left to settle (hidden), then the
      pointer enters the edge at EDGE; prints the milliseconds from the entry until the screen
      inside RECT changes, one a line (-1 after 5 s without a change).
  dock-probe.py cycle PID AWAY EDGE COUNT
      COUNT reveal/hide cycles of the dock of process PID, as fast as it follows: the pointer
      enters the edge at EDGE until the dock's window is mapped, then goes to AWAY until it is
      unmapped again; prints the cycles done and the seconds they took (exits non-zero when
      the dock stops following for 5 s).
  dock-probe.py slide COLUMN EDGE
      the pointer enters the edge at EDGE; prints how many of the top 100 rows of the screen's
      column COLUMN differ between the first picture that differs from before the entry (the
      reveal's first frame on screen) and the picture once the column has stayed the same for
      half a second: 0 when the reveal showed its end at once, -1 when nothing changed in 5 s.
  dock-probe.py move SECONDS HZ
      keeps the pointer moving on a small circle in the middle of the screen.

RECT is X,Y,WIDTH,HEIGHT; POINTER, AWAY, EDGE are X,Y. The pointer moves
through XTest, as a real mouse does. Reading pixels off the root window sees what the
compositor shows.
"""

import ctypes
import ctypes.util
import math
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))

Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]

ALL_PLANES = (1 << 64) - 1
Z_PIXMAP = 2
IS_VIEWABLE = 2

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("dock-probe: cannot open the display")
root = x11.XDefaultRootWindow(display)
# Windows come and go while the tree is walked: an error about one that vanished is no failure.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda _display, _event: 0)
x11.XSetErrorHandler(ERROR_HANDLER)
net_wm_pid = x11.XInternAtom(display, b"_NET_WM_PID", 0)


def now_ms():
    return time.monotonic() * 1000.0


def numbers(text):
    return [int(v) for v in text.split(",")]


def pixels(rect):
    x, y, w, h = rect
    image = x11.XGetImage(display, root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        return b""
    img = XImage.from_address(image)
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    img.destroy_image(image)
    return data


def window_pid(window):
    kind = ctypes.c_ulong()
    fmt = ctypes.c_int()
    count = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, net_wm_pid, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if data.value and count.value == 1 else None
    if data.value:
        x11.XFree(data)
    return pid


def dock_window(pid, window=None):
    """A viewable window of `pid`, at least 100 pixels wide, somewhere in the tree; or None."""
    window = root if window is None else window
    root_ret, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    n = ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root_ret), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(n)):
        return None
    kids = [children[i] for i in range(n.value)]
    if children:
        x11.XFree(children)
    for child in kids:
        attrs = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, child, ctypes.byref(attrs)) or attrs.map_state != IS_VIEWABLE:
            continue
        if attrs.width >= 100 and window_pid(child) == pid:
            return child
        found = dock_window(pid, child)
        if found is not None:
            return found
    return None


def viewable(window):
    attrs = XWindowAttributes()
    return bool(x11.XGetWindowAttributes(display, window, ctypes.byref(attrs))) and attrs.map_state == IS_VIEWABLE


def move_pointer(point):
    xtst.XTestFakeMotionEvent(display, -1, point[0], point[1], 0)
    x11.XSync(display, 0)


def spawn(log, command):
    with open(log, "ab") as out:
        started = now_ms()
        process = subprocess.Popen(command, stdout=out, stderr=out, stdin=subprocess.DEVNULL, start_new_session=True)
    return process, started


def start(pointer, log, command):
    move_pointer(pointer)
    time.sleep(0.3)
    print(spawn(log, command)[0].pid)


def launch(rect, pointer, log, command):
    move_pointer(pointer)
    time.sleep(0.3)
    before = last = pixels(rect)
    process, started = spawn(log, command)
    mapped = painted = settled = -1
    # The picture has settled once it stayed the same for a second after its first change.
    while now_ms() - started < 20000 and (mapped < 0 or painted < 0 or now_ms() - started - settled < 1000):
        current = pixels(rect)
        if current != last:
            settled = now_ms() - started
            if painted < 0:
                painted = settled
            last = current
        if mapped < 0 and dock_window(process.pid) is not None:
            mapped = now_ms() - started
        time.sleep(0.002)
    if last == before or now_ms() - started - settled < 1000:
        settled = -1
    print(process.pid, round(mapped), round(painted), round(settled))


def wait_until(condition, limit_ms=5000):
    begun = now_ms()
    while not condition():
        if now_ms() - begun > limit_ms:
            return False
        time.sleep(0.001)
    return True


def cycle(pid, away, edge, count):
    begun = now_ms()
    move_pointer(edge)
    window = None
    if wait_until(lambda: dock_window(pid) is not None):
        window = dock_window(pid)
    done = 0
    while window is not None and done < count:
        move_pointer(away)
        if not wait_until(lambda: not viewable(window)):
            break
        move_pointer(edge)
        if not wait_until(lambda: viewable(window)):
            break
        done += 1
    move_pointer(away)
    print(done, round((now_ms() - begun) / 1000, 1))
    if done < count:
        sys.exit(f"dock-probe: the dock stopped following after {done} cycles")


def settle(rect, quiet_ms, limit_ms=10000):
    """Waits until the strip has not changed for `quiet_ms`; returns what it shows then."""
    last = pixels(rect)
    since = start = now_ms()
    while now_ms() - since < quiet_ms and now_ms() - start < limit_ms:
        time.sleep(0.02)
        current = pixels(rect)
        if current != last:
            last, since = current, now_ms()
    return last


def reveal(rect, away, edge, count):
    for _ in range(count):
        move_pointer(away)
        hidden = settle(rect, 1200)
        start = now_ms()
        move_pointer(edge)
        latency = -1
        while now_ms() - start < 5000:
            if pixels(rect) != hidden:
                latency = now_ms() - start
                break
            time.sleep(0.001)
        print(round(latency, 1), flush=True)
    move_pointer(away)


def slide(column, edge):
    rect = (column, 0, 1, 100)
    before = first = pixels(rect)
    start = now_ms()
    move_pointer(edge)
    while now_ms() - start < 5000 and first == before:
        time.sleep(0.001)
        first = pixels(rect)
    if first == before:
        print(-1, flush=True)
        return
    settled = settle(rect, 500)
    print(sum(first[row * 4:row * 4 + 4] != settled[row * 4:row * 4 + 4] for row in range(100)), flush=True)


def move(seconds, hz):
    start = now_ms()
    step = 0
    while now_ms() - start < seconds * 1000:
        angle = step * 0.2
        move_pointer((960 + int(200 * math.cos(angle)), 540 + int(200 * math.sin(angle))))
        step += 1
        time.sleep(max(0.0, start / 1000 + step / hz - now_ms() / 1000))


def main(argv):
    if len(argv) >= 5 and argv[0] == "launch" and argv[4] == "--":
        launch(numbers(argv[1]), numbers(argv[2]), argv[3], argv[5:])
    elif len(argv) >= 4 and argv[0] == "start" and argv[3] == "--":
        start(numbers(argv[1]), argv[2], argv[4:])
    elif len(argv) == 5 and argv[0] == "cycle":
        cycle(int(argv[1]), numbers(argv[2]), numbers(argv[3]), int(argv[4]))
    elif len(argv) == 5 and argv[0] == "reveal":
        reveal(numbers(argv[1]), numbers(argv[2]), numbers(argv[3]), int(argv[4]))
    elif len(argv) == 3 and argv[0] == "slide":
        slide(int(argv[1]), numbers(argv[2]))
    elif len(argv) == 3 and argv[0] == "move":
        move(float(argv[1]), float(argv[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
