#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the page's faces as outlines: for each face, the outline and advance of every character
the program's texts can hold, and the face's kerning between them. The page draws its text as
paths from these (page_canvas.js), the same outlines the desktops draw, so that no font has to be
made, loaded or shaped by the browser before the card's first frame.

usage: embed_fonts.py OUTPUT.html SOURCE_DIR FAMILY:WEIGHT:FONT_FILE...

Each face is one hidden element (assemble_page.py puts them into the page) with the face's family,
weight, em size and line metrics (in ems) as data attributes, and an HTML comment of five lines:
  CHARACTERS                the face's characters, one UTF-16 unit each
  ADVANCE,ADVANCE,...       each one's advance, in font units
  PAIRS                     the pairs its kern feature adjusts (Latin and Cyrillic share it), two
                            characters each
  VALUE,VALUE,...           what that adds to the pair's first advance, in font units
  X Y PATH;X Y PATH;...     each character's outline in font units, y upwards: its first point and
                            a space, then the rest as relative SVG path data (empty for a blank)
so that the page reads a face with a split and a few JSON.parse, and makes an outline a path
(prefixed with "M") only when it first draws it. The two lines of characters are written as the
inside of a JSON string, in ASCII ("\u0414" for "Д"): the page is all ASCII, which the browser
reads one byte to a character and so much faster than a page holding any other character.

After the faces comes one more element, the screen-reader mirror's own blank face as a font file in
base64 (mirror_face below), which the page hands the browser for the mirror's invisible texts.

The characters: everything a number's text can hold (digits, sign, comma, point, exponent, NAN,
INF), every caption of the form's layout table (ui/layout.cpp), and every character of the string
literals in the program's sources (ui/ and trainer/: what the handlers show) that are Russian text
or hold no Latin letter (" = "), which leaves out the names of controls, fonts and headers there. A
text holding any other character still shows it: the page has the browser draw that one.
"""
import base64
import io
import json
import pathlib
import re
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.basePen import BasePen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

NUMBER_CHARACTERS = "0123456789+-,.eE NAIF "
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A row of the layout table: {"Name", Kind, left, top, width, height, "Caption", ...
LAYOUT_ROW = re.compile(r'\{"\w+", \w+, -?\d+, -?\d+, -?\d+, -?\d+, "((?:[^"\\\n]|\\.)*)",')


def shown_characters(source_dir):
    characters = set(NUMBER_CHARACTERS)
    captions = LAYOUT_ROW.findall((source_dir / "ui" / "layout.cpp").read_text(encoding="utf-8"))
    if not captions:
        sys.exit("embed_fonts.py: found no row of the layout table in ui/layout.cpp to take the captions from")
    texts = list(captions)
    for folder in ("ui", "trainer"):
        for path in sorted((source_dir / folder).glob("*.[ch]*")):
            code = re.sub(r"//[^\n]*|^#include[^\n]*", "", path.read_text(encoding="utf-8"), flags=re.MULTILINE)
            texts += [text for text in STRING_LITERAL.findall(code)
                      if not text.isascii() or not any(c.isalpha() for c in text)]
    for text in texts:
        characters.update(c for c in text if c.isprintable())
    return "".join(sorted(characters))


def line_metrics(font):
    """Ascent and descent in ems, as the desktops take them: GDI and Qt read the OS/2 table's
    typographic values when the font asks for them, else its Windows values (a browser would take
    hhea's, which for Carlito sets a label four pixels higher)."""
    em = font["head"].unitsPerEm
    os2 = font["OS/2"]
    if os2.fsSelection & (1 << 7):   # USE_TYPO_METRICS
        return os2.sTypoAscender / em, -os2.sTypoDescender / em
    return os2.usWinAscent / em, os2.usWinDescent / em


class PathDataPen(BasePen):
    """An outline as compact SVG path data: relative commands in whole font units (each segment's
    points relative to where it starts), a command's letter written only where it changes, no
    separator before a minus sign."""

    def __init__(self, glyph_set):
        super().__init__(glyph_set)
        self.parts = []
        self.command = None
        self.pen = self.start = (0, 0)

    def _segment(self, command, *points):
        points = [tuple(round(v) for v in point) for point in points]
        if command != self.command:
            self.parts.append(command)
        self.command = "l" if command == "m" else command   # pairs after a moveto are linetos
        for x, y in points:
            for value in (x - self.pen[0], y - self.pen[1]):
                text = str(value)
                if self.parts[-1][-1:].isdigit() and not text.startswith("-"):
                    self.parts.append(" ")
                self.parts.append(text)
        self.pen = points[-1]

    def _moveTo(self, point):
        if not self.parts:               # the outline's first point, absolute: "X Y"
            point = tuple(round(v) for v in point)
            self.parts.append(f"{point[0]} {point[1]} ")
            self.command = None          # the next command's letter follows, relative
            self.pen = point
        else:
            self._segment("m", point)
        self.start = self.pen

    def _lineTo(self, point):
        self._segment("l", point)

    def _qCurveToOne(self, control, point):
        self._segment("q", control, point)

    def _curveToOne(self, first, second, point):
        raise ValueError("embed_fonts.py: cubic outlines are not supported (a TrueType font has none)")

    def _closePath(self):
        self.parts.append("z")
        self.command = None
        self.pen = self.start

    def _endPath(self):
        self.command = None

    def data(self):
        return "".join(self.parts)


def kern_lookups(font):
    """The lookups of the kern feature a Latin or Cyrillic text takes, in the order they apply."""
    if "GPOS" not in font:
        return []
    table = font["GPOS"].table
    features = table.FeatureList.FeatureRecord
    found = {}
    for script in table.ScriptList.ScriptRecord:
        if script.ScriptTag not in ("latn", "cyrl") or script.Script.DefaultLangSys is None:
            continue
        indices = sorted(i for f in script.Script.DefaultLangSys.FeatureIndex if features[f].FeatureTag == "kern"
                         for i in features[f].Feature.LookupListIndex)
        found[script.ScriptTag] = indices
    if len(set(map(tuple, found.values()))) > 1:
        sys.exit("embed_fonts.py: the face kerns Latin and Cyrillic differently, which the page does not model")
    return [table.LookupList.Lookup[i] for i in next(iter(found.values()), [])]


def pair_adjustment(subtable, first, second):
    """What a pair-adjustment subtable adds to first's advance before second, or None where the
    subtable does not cover the pair (the next subtable is tried then)."""
    if subtable.Format == 1:
        if first not in subtable.Coverage.glyphs:
            return None
        pair_set = subtable.PairSet[subtable.Coverage.glyphs.index(first)]
        for record in pair_set.PairValueRecord:
            if record.SecondGlyph == second:
                return getattr(record.Value1, "XAdvance", 0) or 0
        return None
    if first not in subtable.Coverage.glyphs:
        return None
    first_class = subtable.ClassDef1.classDefs.get(first, 0)
    second_class = subtable.ClassDef2.classDefs.get(second, 0)
    record = subtable.Class1Record[first_class].Class2Record[second_class]
    return getattr(record.Value1, "XAdvance", 0) or 0


def kerning(font, glyph_names):
    """Every non-zero kerning between the given glyphs, as {(first, second): value}: each lookup
    adds its first covering subtable's adjustment."""
    pairs = {}
    for lookup in kern_lookups(font):
        if lookup.LookupType == 9 and all(s.ExtensionLookupType == 2 for s in lookup.SubTable):
            subtables = [s.ExtSubTable for s in lookup.SubTable]   # pair adjustments behind extensions
        elif lookup.LookupType == 2:
            subtables = lookup.SubTable
        else:
            sys.exit("embed_fonts.py: the face's kern feature has lookups other than pair adjustments")
        for first in glyph_names:
            for second in glyph_names:
                for subtable in subtables:
                    value = pair_adjustment(subtable, first, second)
                    if value is not None:
                        if value:
                            pairs[first, second] = pairs.get((first, second), 0) + value
                        break
    return {pair: value for pair, value in pairs.items() if value}


def json_text(text):
    """A text as the inside of a JSON string, in ASCII."""
    return json.dumps(text, ensure_ascii=True)[1:-1]


def face_element(family, weight, path, characters):
    font = TTFont(path)
    cmap, glyph_set, metrics = font.getBestCmap(), font.getGlyphSet(), font["hmtx"]
    # Each character with its glyph (two characters may share one). The page finds a character by
    # its place in the face's string of them: one UTF-16 unit each.
    shown = [(c, cmap[ord(c)]) for c in characters if ord(c) in cmap and ord(c) <= 0xFFFF]
    outlines = []
    for _, name in shown:
        pen = PathDataPen(glyph_set)
        glyph_set[name].draw(pen)
        outlines.append(pen.data())
    adjusted = kerning(font, {name for _, name in shown})
    kerns = [(first + second, adjusted[first_name, second_name])
             for first, first_name in shown for second, second_name in shown if (first_name, second_name) in adjusted]
    payload = "\n".join([json_text("".join(c for c, _ in shown)),
                         ",".join(str(metrics[name][0]) for _, name in shown),
                         json_text("".join(pair for pair, _ in kerns)),
                         ",".join(str(value) for _, value in kerns),
                         ";".join(outlines)])
    if "-->" in payload or "--!>" in payload:
        sys.exit(f"embed_fonts.py: the outlines of {path} hold what would end their comment")
    ascent, descent = line_metrics(font)
    return (f'<div hidden class="dt-font" data-family="{family}" data-weight="{weight}" '
            f'data-em="{font["head"].unitsPerEm}" data-ascent="{ascent!r}" data-descent="{descent!r}">'
            f'<!--{payload}--></div>')


# The screen-reader mirror's face (page.html, page_mirror.js): one blank glyph for every character of
# the Basic Multilingual Plane. The mirror's texts are never seen, only read; in a face the page
# hands the browser itself, they are laid out without the browser first looking up, loading and
# shaping a font of the system's, which on a slow computer delays the card's first frame on the
# screen by more than the page's whole drawing of it. A few hundred bytes.
def mirror_face():
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder([".notdef", "blank"])
    builder.setupCharacterMap({0x20: "blank"})
    builder.setupGlyf({name: TTGlyphPen(None).glyph() for name in (".notdef", "blank")})
    builder.setupHorizontalMetrics({".notdef": (500, 0), "blank": (500, 0)})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "dt-mirror", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    # Format 13 maps whole ranges to one glyph: two groups, around the surrogates.
    ranges = CmapSubtable.newSubtable(13)
    ranges.platformID, ranges.platEncID, ranges.language = 3, 10, 0
    ranges.cmap = {code: "blank" for code in [*range(0x20, 0xD800), *range(0xE000, 0xFFFE)]}
    builder.font["cmap"].tables = [ranges]
    data = io.BytesIO()
    builder.save(data)
    return data.getvalue()


def mirror_face_element():
    return f'<div hidden id="dt-mirror-face" data-plain><!--{base64.b64encode(mirror_face()).decode("ascii")}--></div>'


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    output, source_dir, specs = pathlib.Path(argv[1]), pathlib.Path(argv[2]), argv[3:]
    characters = shown_characters(source_dir)
    entries = []
    for spec in specs:
        family, weight, path = spec.split(":", 2)
        if not pathlib.Path(path).is_file():
            sys.exit(f"embed_fonts.py: font file {path} is missing (Debian: fonts-liberation2, fonts-crosextra-carlito)")
        entries.append(face_element(family, weight, path, characters))
    entries.append(mirror_face_element())
    output.write_text("\n".join(entries) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
