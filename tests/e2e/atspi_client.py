# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the AT-SPI test clients (screen_reader.py, bus_messages.py, fit_screen.py, announcer.py)
share: one line per check, waits that run the event loop, and the program's window and items and its
announcer as pyatspi gives them.
A client imports it from its own folder and calls start() with its timeout first.
"""

import sys
import time

from gi.repository import GLib

# The seconds every wait may take, and whether the client ends with the line "N passed, N failed".
timeout = 30.0
counts_line = False
passed = failed = 0


# Sets the seconds every wait may take, and whether finish() prints the counts line.
def start(seconds, counts=False):
    global timeout, counts_line
    timeout, counts_line = seconds, counts


# Prints one check as "ok   - WHAT" or "FAIL - WHAT" and counts it; whether it held.
def check(ok, what):
    global passed, failed
    print(("ok   - " if ok else "FAIL - ") + what, flush=True)
    if ok:
        passed += 1
    else:
        failed += 1
    return ok


# Ends the client: the counts line if it has one, exit status 0 when every check passed.
def finish():
    if counts_line:
        print(f"{passed} passed, {failed} failed", flush=True)
    sys.exit(1 if failed else 0)


# A failed check after which nothing more can be checked: ends the client.
def die(what):
    check(False, what)
    finish()


# Handles every event that has arrived (pyatspi's listeners run from GLib's main loop).
def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


# Runs the event loop until condition() holds or the time is up; its last value. A D-Bus error
# (the program still building its tree, or just gone) counts as not yet.
def wait_for(condition):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.02)


# The program's window on the accessibility bus once it has items, else None.
def window_of(pid):
    import pyatspi   # here: bus_messages.py speaks D-Bus itself and has no use for the bindings
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount:
            frame = app[0]
            if frame.getRole() == pyatspi.ROLE_FRAME and frame.childCount:
                return frame
    return None


# The window's items in reading order.
def items_of(frame):
    return [frame[i] for i in range(frame.childCount)]


# The window's announcer as its last child shows it (forms/qt/qt_announcer.h): ("notice", the
# notification, its written line) for a status bar that holds one notification (Qt before 6.8);
# ("event", None, the written line) for an unnamed label without a box (Qt 6.8 on: the announcement
# event); None for anything else. The written line is an unnamed label whose text is the last
# announcement as the screen writes it.
def announcer_of(frame):
    import pyatspi
    last = frame[frame.childCount - 1]
    if last.getRole() == pyatspi.ROLE_STATUS_BAR and last.childCount == 1:
        notice = last[0]
        if notice.getRole() == pyatspi.ROLE_NOTIFICATION and notice.childCount == 1 and is_written_line(notice[0]):
            return "notice", notice, notice[0]
    elif is_written_line(last):
        return "event", None, last
    return None


def is_written_line(part):
    import pyatspi
    if part.getRole() != pyatspi.ROLE_LABEL or part.name:
        return False
    try:
        box = part.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:   # no component at all: no box either
        return True
    return box.width <= 0 and box.height <= 0
