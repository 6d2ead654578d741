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
"""
import base64
import pathlib
import re
import sys


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    page, fonts = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    script_file, wasm_file = page.with_suffix(".js"), page.with_suffix(".wasm")
    html = page.read_text(encoding="utf-8")
    tag = re.compile(r'<script[^>]*\bsrc="' + re.escape(script_file.name) + r'"[^>]*></script>')
    if len(tag.findall(html)) != 1:
        sys.exit(f"assemble_page.py: {page} does not load {script_file.name} exactly once")
    script = script_file.read_text(encoding="utf-8")
    if re.search(r"</script", script, re.IGNORECASE):
        sys.exit(f"assemble_page.py: {script_file} holds '</script', which would end the page's script early")
    wasm = base64.b64encode(wasm_file.read_bytes()).decode("ascii")
    body = (fonts.read_text(encoding="utf-8")
            + f'<div hidden id="dt-wasm"><!--{wasm}--></div>\n'
            + f"<script>\n{script}\n</script>")
    page.write_text(tag.sub(lambda _: body, html), encoding="utf-8")
    script_file.unlink()
    wasm_file.unlink()


if __name__ == "__main__":
    main(sys.argv)
