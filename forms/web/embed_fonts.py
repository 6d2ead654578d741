#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts the page's web fonts down to the characters the program shows and writes them as the page's
payload: one hidden element per font holding its bytes in base64 as an HTML comment, its family,
weight and line metrics as data attributes; the page makes its faces from them before the program
starts (assemble_page.py puts the fragment into the page).

usage: embed_fonts.py OUTPUT.html SOURCE_DIR FAMILY:WEIGHT:FONT_FILE...

The characters: printable ASCII (digits, the comma, the exponent's letters, whatever a label can
show of a number) and every other character in the program's texts (ui/ and trainer/ sources).
"""
import base64
import io
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def shown_characters(source_dir):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("ui", "trainer"):
        for path in sorted((source_dir / folder).glob("*.[ch]*")):
            characters.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(characters))


def line_metrics(path):
    """Ascent and descent in ems, as the desktops take them: GDI and Qt read the OS/2 table's
    typographic values when the font asks for them, else its Windows values (Chromium's canvas
    would take hhea's, which for Carlito sets a label four pixels higher)."""
    font = TTFont(path)
    em = font["head"].unitsPerEm
    os2 = font["OS/2"]
    if os2.fsSelection & (1 << 7):   # USE_TYPO_METRICS
        return os2.sTypoAscender / em, -os2.sTypoDescender / em
    return os2.usWinAscent / em, os2.usWinDescent / em


def subset_font(path, text):
    options = subset.Options()
    options.flavor = "woff"        # zlib: the page makes its faces at once, with no Brotli to undo
    options.layout_features = ["kern", "liga"]
    options.name_IDs = []          # the names a browser needs come from the page's FontFace
    options.notdef_outline = True
    options.hinting = False        # the canvas draws unhinted outlines at any scale
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff"
    font.save(out)
    return out.getvalue()


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    output, source_dir, specs = pathlib.Path(argv[1]), pathlib.Path(argv[2]), argv[3:]
    text = shown_characters(source_dir)
    entries = []
    for spec in specs:
        family, weight, path = spec.split(":", 2)
        if not pathlib.Path(path).is_file():
            sys.exit(f"embed_fonts.py: font file {path} is missing (Debian: fonts-liberation2, fonts-crosextra-carlito)")
        data = base64.b64encode(subset_font(path, text)).decode("ascii")
        ascent, descent = line_metrics(path)
        entries.append(f'<div hidden class="dt-font" data-family="{family}" data-weight="{weight}" '
                       f'data-ascent="{ascent!r}" data-descent="{descent!r}"><!--{data}--></div>')
    output.write_text("\n".join(entries) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
