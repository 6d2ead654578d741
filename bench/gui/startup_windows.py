# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up to the first painted frame: the Windows program under Wine beside the Linux build.

Both run in turn on one private X display (Xvfb), so they are measured side by side in one run;
bench/gui/startup-windows starts that display and the Wine prefix's server, ends them afterwards,
and runs this.
Each start is timed from the moment the process is started until the screen shows the window's
first frame, judged from outside: a few pixels of the window (the heading band, the white card, a
button face) read from the X server until they show what the finished frame shows there. The
program itself is asked for nothing. Wine's server is kept running between starts, as Windows
itself is running before a program starts on it.

    bench/gui/startup-windows [RUNS [LINUX_PROGRAM WINDOWS_PROGRAM]]    default 15 starts of each

Builds what is missing: the Windows program (scripts/build-windows) and the Linux program of the
bench preset (build-bench/decimal-trainer).
"""

import ctypes
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINUX = [os.path.join(ROOT, "build-bench", "decimal-trainer")]
WINDOWS = ["wine", os.path.join(ROOT, "build-windows", "decimal-trainer.exe")]

# The window's place on the screen, and client points whose colours only the painted frame has.
LEFT, TOP = 120, 40
PROBES = [(190, 38), (196, 300), (30, 220), (110, 560)]


class Screen:
    """Reads single pixels of the X root window through Xlib."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(ctypes.c_void_p)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit(f"startup-windows: cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        # XImage: int width, height, xoffset, format; char *data; ... (32 bits a pixel at depth 24)
        data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]
        value = ctypes.cast(data, ctypes.POINTER(ctypes.c_uint32))[0] & 0xFFFFFF
        self.x11.XFree(data)
        self.x11.XFree(image)
        return value

    def frame(self):
        return [self.pixel(LEFT + x, TOP + y) for x, y in PROBES]


def build():
    if not os.path.exists(WINDOWS[1]):
        subprocess.run([os.path.join(ROOT, "scripts", "build-windows"), "x64"], check=True)
    if not os.path.exists(LINUX[0]):
        subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, check=True)
        subprocess.run(["cmake", "--build", "--preset", "bench"], cwd=ROOT, check=True)


def close(program):
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    try:
        program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()


def start(command, screen, empty, painted=None):
    """Starts the program; returns seconds until the frame is painted (or, for the first start,
    until the screen changes and then settles) and the finished frame."""
    begin = time.perf_counter()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        shown = screen.frame()
        if (shown == painted) if painted else (shown != empty):
            break
        if time.perf_counter() - begin > 60:
            program.kill()
            sys.exit(f"startup-windows: {command[-1]} showed no frame in 60 s")
        time.sleep(0.0005)
    elapsed = time.perf_counter() - begin
    if not painted:
        time.sleep(1.5)
        shown = screen.frame()
    close(program)
    gone_by = time.perf_counter() + 30
    while screen.frame() != empty:  # the window is gone before the next start
        if time.perf_counter() > gone_by:
            sys.exit(f"startup-windows: the window of {command[-1]} stayed on screen after Esc")
        time.sleep(0.01)
    return elapsed, shown


def main():
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__)
        return
    display = os.environ.get("DISPLAY", "")
    if not display or "WINEPREFIX" not in os.environ:
        sys.exit("startup-windows: run through bench/gui/startup-windows (its X display and Wine prefix)")
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    if len(sys.argv) > 3:
        LINUX[0], WINDOWS[1] = (os.path.abspath(path) for path in sys.argv[2:4])
    build()
    subprocess.run([os.path.join(ROOT, "tests", "windows", "make-wineprefix")], check=True)
    subprocess.run(["wineserver", "-p"], check=True)
    screen = Screen(display)
    # The pointer rests on a bare spot of the window: Esc goes to the window under it.
    subprocess.run(["xdotool", "mousemove", str(LEFT + 300), str(TOP + 300)], check=True)
    empty = screen.frame()
    builds = {"linux": LINUX, "wine": WINDOWS}
    painted = {name: start(command, screen, empty)[1] for name, command in builds.items()}
    times = {name: [] for name in builds}
    for _ in range(runs):
        for name, command in builds.items():
            times[name].append(start(command, screen, empty, painted[name])[0])
    median = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name:6} start-up to first painted frame: median {median[name] * 1000:7.1f} ms, "
              f"min {min(values) * 1000:7.1f} ms, max {max(values) * 1000:7.1f} ms ({runs} starts)")
    print(f"wine / linux: {median['wine'] / median['linux']:.2f}")


if __name__ == "__main__":
    main()
