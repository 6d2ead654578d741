#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The contrast of each text of the window on a screenshot of its client area (a binary PPM), as
# WCAG 2 reckons it: in each box, the colour most pixels have is the ground, and the text's colour
# is the one that stands out most from it on at least SAMPLE pixels (the cores of the glyphs; their
# anti-aliased edges lie between the two).
#   contrast.py CLIENT.ppm          reads "name left top width height least" lines on stdin,
#                                   prints "name ratio least ok|low" for each
import sys
from collections import Counter

SAMPLE = 4


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6" and fields[3] == b"255", "a binary 8-bit PPM"
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    for line in sys.stdin:
        if not line.strip():
            continue
        name, left, top, w, h, least = line.split()
        left, top, w, h, least = int(left), int(top), int(w), int(h), float(least)
        colours = Counter()
        for y in range(top, min(top + h, height)):
            row = (y * width + left) * 3
            for x in range(min(w, width - left)):
                colours[tuple(pixels[row + 3 * x:row + 3 * x + 3])] += 1
        ground = colours.most_common(1)[0][0]
        best = sorted(((ratio(c, ground), n) for c, n in colours.items()), reverse=True)
        found, seen = 1.0, 0
        for r, n in best:
            seen += n
            if seen >= SAMPLE:
                found = r
                break
        print(f"{name} {found:.2f} {least:g} {'ok' if found >= least else 'low'}")


main()
