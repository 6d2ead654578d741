#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Minifies one of the page's scripts with terser: the linked script (Emscripten's runtime and the
page's own scripts, whose whitespace Emscripten has already taken out) in place, or another (the
page's first script, page_boot.js) into OUTPUT.js. Every name it declares is shortened, its
top-level ones too, but for the page's own globals (dtCard, dtCanvas, ...: "dt" and a capital),
which the page's other scripts and its checks share; and its code is folded, nothing of its top
level dropped. That leaves the linked script about a fifth the size Emscripten leaves it, and the
first script a third of its source, to bring and to read.

usage: minify_script.py TERSER SCRIPT.js [OUTPUT.js]
"""
import os
import pathlib
import re
import subprocess
import sys


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    terser, script = argv[1], pathlib.Path(argv[2])
    output = pathlib.Path(argv[3]) if len(argv) == 4 else script
    shared = sorted(set(re.findall(r"\bdt[A-Z]\w*", script.read_text(encoding="utf-8"))))
    environment = dict(os.environ, NODE_PATH="/usr/share/nodejs")   # Debian's terser finds its modules there
    subprocess.run([terser, str(script), "--mangle", f"toplevel,reserved=[{','.join(shared)}]", "--compress",
                    "--output", str(output)], check=True, env=environment)


if __name__ == "__main__":
    main(sys.argv)
