# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks over AT-SPI that the program's window fits its screen: every item's box lies on the
screen, and the bottom row of the keypad ("0", ",", "BSpase") and "Выход" work when clicked with
the mouse in the middle of their boxes, as a pupil clicks what the screen shows.

    /usr/bin/python3 tests/e2e/fit_screen.py PID WIDTH HEIGHT [TIMEOUT]

PID is the program's process, WIDTH x HEIGHT the X screen in device pixels; TIMEOUT (seconds,
default 30) bounds every wait. Run it on the program's own accessibility bus (fit_screen.sh). Prints
one line per check; exit status 0 when all passed.
"""

import subprocess
import sys

import pyatspi

from atspi_client import check, die, finish, items_of, start, wait_for, window_of

PID, WIDTH, HEIGHT = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
TIMEOUT = float(sys.argv[4]) if len(sys.argv) > 4 else 30.0
start(TIMEOUT)


def extents(item):
    box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def x_window():
    """The program's X window: its place and size in device pixels, as the X server has it."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(PID)], capture_output=True, text=True)
    for window_id in found.stdout.split():
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id], capture_output=True,
                                  text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        if int(values.get("WIDTH", 0)) > 50:
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    return None


frame = wait_for(lambda: window_of(PID))
if not frame:
    die(f"no window of process {PID} on the accessibility bus within {TIMEOUT:.0f}s")
placed = wait_for(x_window)
if not placed:
    die("no X window of the program")
x, y, width, height = placed
check(x >= 0 and y >= 0 and x + width <= WIDTH and y + height <= HEIGHT,
      f"the window, {width} x {height} at {x},{y}, lies on the {WIDTH} x {HEIGHT} screen")
# Qt's bridge gives boxes in the desktop's logical pixels: the frame's box against the X window's
# says how many device pixels one of them is.
fx, fy, fwidth, fheight = extents(frame)
ratio = width / fwidth if fwidth else 1.0
print(f"# the frame's box {fwidth} x {fheight} at {fx},{fy}: {ratio:.3f} device pixels each", flush=True)


def device(box):
    bx, by, bw, bh = box
    return bx * ratio, by * ratio, bw * ratio, bh * ratio


items = items_of(frame)
off = []
for item in items:
    try:
        box = extents(item)
    except NotImplementedError:   # Qt gives no component to an item without a box (the empty answer)
        if item.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            off.append(f"the key {item.name!r} without a box")
        continue
    bx, by, bw, bh = device(box)
    if bw > 0 and not (bx >= 0 and by >= 0 and bx + bw <= WIDTH + 0.5 and by + bh <= HEIGHT + 0.5):
        off.append(f"{item.name!r} at {bx:.0f},{by:.0f} {bw:.0f}x{bh:.0f}")
keys = sum(1 for item in items if item.getRole() == pyatspi.ROLE_PUSH_BUTTON)
check(not off, f"the boxes of all {len(items)} items ({keys} keys) lie on the screen" + (": not " + ", ".join(off) if off else ""))


def named(name):
    return next((item for item in items if item.name == name), None)


def click(name):
    item = named(name)
    if not item:
        die(f"no item {name!r}")
    bx, by, bw, bh = device(extents(item))
    cx, cy = int(bx + bw / 2), int(by + bh / 2)
    subprocess.run(["xdotool", "mousemove", str(cx), str(cy), "click", "1"], check=True)
    return cx, cy


sign = next((i for i, item in enumerate(items) if item.name == "разделить на"), None)
if sign is None or sign + 2 >= len(items):
    die("no exercise line around \"разделить на\"")
answer = items[sign + 2]
for key, reads in (("0", "0"), ("запятая", "0 запятая"), ("стереть", "0")):
    at = click(key)
    check(wait_for(lambda: answer.name == reads), f"a click on {key!r} at {at[0]},{at[1]}: the answer reads {answer.name!r}")
at = click("Выход")
print(f"# clicked \"Выход\" at {at[0]},{at[1]}", flush=True)
finish()
