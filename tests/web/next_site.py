#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the next version of a built site, for the test of the service worker's update: the same
files, but the WebAssembly with one more (custom) section, so that its file has another name and
hash, the pages asking for that file (index.html carrying it as its payload), and both pages marked
<meta name="dt-version" content="next">; with the service worker of that version.

usage: next_site.py SITE NEW_SITE
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "forms" / "web"))
import assemble_page  # noqa: E402


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    site, new_site = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    files = {str(p.relative_to(site)): p.read_bytes() for p in site.rglob("*") if p.is_file() and p.name != "sw.js"}
    (old_name,) = [n for n in files if n.endswith(".wasm")]
    name = b"dt-next"
    section = bytes([0, 1 + len(name) + 4, len(name)]) + name + b"next"   # a custom section: id 0, size, name, bytes
    wasm = files.pop(old_name) + section
    new_name = re.sub(r"\.[0-9a-f]+\.wasm$", f".{assemble_page.hashlib.sha256(wasm).hexdigest()[:16]}.wasm", old_name)
    files[new_name] = wasm
    for page in ("index.html", "page.html"):
        html = files[page].decode("ascii").replace(old_name, new_name)
        html = html.replace("<head>", '<head>\n<meta name="dt-version" content="next">', 1)
        if page == "index.html":
            html, count = re.subn(r'(<div hidden id="dt-wasm"[^>]*><!--)[^-]*(-->)',
                                  lambda m: m.group(1) + assemble_page.payload(wasm) + m.group(2), html)
            if count != 1:
                sys.exit("next_site.py: index.html carries no WebAssembly payload")
        files[page] = html.encode("ascii")
    assemble_page.write_site(new_site, files)


if __name__ == "__main__":
    main(sys.argv)
