#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the linked page one self-contained file: Emscripten's page (PAGE.html, which loads
PAGE.js, which loads PAGE.wasm) becomes a page that holds them all, with the fonts' fragment.

usage: assemble_page.py PAGE.html FONTS.html

The WebAssembly and the fonts go in as payload, each an HTML comment (base64, which never holds
the "--" that would end it) in a hidden element, which the page's script decodes itself before
anything else: no data: address is fetched, which the page's Content-Security-Policy forbids, and
the script's source stays small. The browser reads a comment about twice as fast as the same text
in a <script> element. The program's script follows them inline; PAGE.js and PAGE.wasm are
removed, so that nothing can come to depend on them.

The page is all ASCII: the browser reads a page of one-byte characters much faster than one
holding any other character, however few (here the Russian of its texts). So every other
character of the script is written as its \\u escape, and of the page's own text as a character
reference ("&#1044;" for "Д"); the fonts' fragment is ASCII already (embed_fonts.py).
"""
import base64
import pathlib
import re
import sys


# What of the page's own HTML is text, where a character reference stands for a character: all but
# its style sheets and comments (its script is put in separately).
NOT_TEXT = re.compile(r"<style\b.*?</style>|<!--.*?-->", re.DOTALL | re.IGNORECASE)


def ascii_html(html):
    """HTML in ASCII: each other character of its text as a character reference."""
    def references(text):
        return "".join(c if c.isascii() else f"&#{ord(c)};" for c in text)
    parts, end = [], 0
    for kept in NOT_TEXT.finditer(html):
        parts += [references(html[end:kept.start()]), kept.group()]
        end = kept.end()
    return "".join(parts + [references(html[end:])])


def ascii_script(script, name):
    """A script in ASCII: each other character as the \\u escape JavaScript reads as that character,
    in a string, a regular expression or a name alike (two, a surrogate pair, beyond U+FFFF)."""
    if re.search(r"\\[^\x00-\x7f]", script):
        sys.exit(f"assemble_page.py: {name} escapes a non-ASCII character, which its \\u escape would not mean")
    def escape(c):
        units = c.encode("utf-16-be")
        return "".join(f"\\u{units[i]:02x}{units[i + 1]:02x}" for i in range(0, len(units), 2))
    return "".join(c if c.isascii() else escape(c) for c in script)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    page, fonts = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    script_file, wasm_file = page.with_suffix(".js"), page.with_suffix(".wasm")
    html = ascii_html(page.read_text(encoding="utf-8"))
    tag = re.compile(r'<script[^>]*\bsrc="' + re.escape(script_file.name) + r'"[^>]*></script>')
    if len(tag.findall(html)) != 1:
        sys.exit(f"assemble_page.py: {page} does not load {script_file.name} exactly once")
    script = script_file.read_text(encoding="utf-8")
    if re.search(r"</script", script, re.IGNORECASE):
        sys.exit(f"assemble_page.py: {script_file} holds '</script', which would end the page's script early")
    wasm = base64.b64encode(wasm_file.read_bytes()).decode("ascii")
    body = (fonts.read_text(encoding="utf-8")
            + f'<div hidden id="dt-wasm"><!--{wasm}--></div>\n'
            + f"<script>\n{ascii_script(script, script_file)}\n</script>")
    html = tag.sub(lambda _: body, html)
    if not html.isascii():
        sys.exit(f"assemble_page.py: {page} would hold a character outside ASCII (the fonts' fragment {fonts}?)")
    page.write_text(html, encoding="ascii")
    script_file.unlink()
    wasm_file.unlink()


if __name__ == "__main__":
    main(sys.argv)
