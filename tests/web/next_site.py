#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the next version of a built site, for the test of the service worker's update: the same
files, but the WebAssembly both pages carry (index.html deflated, page.html as it is) with one more
(custom) section named dt-next, so that the pages have other hashes, and both pages marked
<meta name="dt-version" content="next">; with the service worker of that version.

usage: next_site.py SITE NEW_SITE
"""
import base64
import pathlib
import re
import sys

# The build's own module, imported from the source tree, which gets no bytecode cache beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "forms" / "web"))
import assemble_page  # noqa: E402


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    site, new_site = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    files = {str(p.relative_to(site)): p.read_bytes() for p in site.rglob("*") if p.is_file() and p.name != "sw.js"}
    payload = re.compile(r'<div hidden id="dt-wasm"( data-plain)?><!--([^-]*)-->')
    found = payload.search(files["page.html"].decode("ascii"))
    if not found or not found.group(1):
        sys.exit("next_site.py: page.html carries no WebAssembly as it is")
    name = b"dt-next"
    section = bytes([0, 1 + len(name) + 4, len(name)]) + name + b"next"   # a custom section: id 0, size, name, bytes
    wasm = base64.b64decode(found.group(2)) + section
    for page in ("index.html", "page.html"):
        html = files[page].decode("ascii")
        html = html.replace("<head>", '<head>\n<meta name="dt-version" content="next">', 1)
        html, count = payload.subn(lambda m: assemble_page.wasm_element(wasm, packed=not m.group(1))[:-len("</div>")], html)
        if count != 1:
            sys.exit(f"next_site.py: {page} carries no WebAssembly payload")
        files[page] = html.encode("ascii")
    assemble_page.write_site(new_site, files)


if __name__ == "__main__":
    main(sys.argv)
