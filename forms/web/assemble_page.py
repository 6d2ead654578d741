#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the linked page one self-contained file: Emscripten's page (PAGE.html, which loads
PAGE.js, which loads PAGE.wasm) becomes a page that holds them all, with the fonts' fragment; and
beside it the site a web server serves (SITE_DIR): that page, the web app manifest with its icons
(ICON_DIR), the service worker that keeps the site for a visit without the network, and the page
as that worker keeps it, with the script as a file of its own.

usage: assemble_page.py PAGE.html FONTS.html BOOT.js UNPACK.wasm SITE_DIR ICON_DIR

The program starts before the page has loaded, all of it in the page's own scripts as the browser
reads them (page_boot.js, page_window.js): a screen reader reads a page once it is loaded. So the
page holds its WebAssembly itself, for its script to compile at once, and nothing the program
needs is fetched but the kept page's script, which holds the page's reading until it has come.

The WebAssembly and the faces go in as payload, each deflated and in base64 in an HTML comment
(base64 never holds the "--" that would end it) in a hidden element, which the page's script
unpacks with the page's unpacker (UNPACK.wasm, page_unpack.c, carried in base64 as it is): no
data: address is fetched, which the page's Content-Security-Policy forbids, the script's source
stays small, and on a slow network the page has less than half the bytes to bring. The browser
reads a comment about twice as fast as the same text in a <script> element. The WebAssembly comes
first, and right after it BOOT.js, which compiles it; then the program's script, which is compiled
and run while the faces still arrive; the faces; and the page's last two scripts, which start the
program and build its mirror (START). In the page the service worker keeps, read from the
browser's store, the WebAssembly and the faces are not deflated (the bytes cost nothing there,
their unpacking would).
PAGE.js and PAGE.wasm are removed, so that nothing can come to depend on them.

The page is all ASCII: the browser reads a page of one-byte characters much faster than one
holding any other character, however few (here the Russian of its texts). So every other
character of the script is written as its \\u escape, and of the page's own text as a character
reference ("&#1044;" for "Д"); the fonts' fragment is ASCII already (embed_fonts.py).

The service worker's store is named after the site's version (a hash of all its files), and it
checks each file it keeps against that file's hash: a worker of one version never keeps or serves
a file of another. The script's file is named after its own hash, so that a page of one version
never asks for another's.
"""
import base64
import hashlib
import json
import pathlib
import shutil
import subprocess
import tempfile
import zlib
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


def deflated(data):
    """Raw deflate (no header), as the page's unpacker (page_unpack.c) unpacks it, made by zopfli:
    about 7 % smaller than zlib's strongest, and unpacked by the same inflater as fast."""
    zopfli = shutil.which("zopfli")
    if not zopfli:
        sys.exit("assemble_page.py: zopfli is missing: the page's payloads are deflated with it (Debian: zopfli)")
    with tempfile.TemporaryDirectory() as scratch:
        source = pathlib.Path(scratch) / "payload"
        source.write_bytes(data)
        packed = subprocess.run([zopfli, "--deflate", "-c", str(source)], check=True, stdout=subprocess.PIPE).stdout
    if zlib.decompress(packed, -15) != data:
        sys.exit("assemble_page.py: zopfli's deflate does not unpack to the payload")
    return packed


def payload(data):
    """The bytes as a payload's comment text: deflated, in base64."""
    return plain(deflated(data))


def plain(data):
    """The bytes as a payload's comment text as they are, in base64 (the element says data-plain)."""
    return base64.b64encode(data).decode("ascii")


def wasm_element(wasm, packed=True):
    """The program's WebAssembly as the page's payload element, deflated or as it is."""
    if packed:
        return f'<div hidden id="dt-wasm"><!--{payload(wasm)}--></div>'
    return f'<div hidden id="dt-wasm" data-plain><!--{plain(wasm)}--></div>'


# Where the program's script comes as payload (the page from the network, or from a file): it is
# unpacked and run at once, where it stands (page_boot.js).
RUN_PROGRAM = "<script>dtRunScript('dt-program');</script>"

# The first line of the program's script where the page carries it as payload: V8's compile hint
# that every function of the script is called as the page loads, so that it compiles them all with
# the script, at once, instead of skimming each function first and parsing it again where it is
# first called (most of the script runs at the program's start). Other browsers read it as a
# comment. The script the service worker keeps goes without it: the browser keeps that file's
# compiled code, from which a later visit starts, and there the hint brought nothing.
COMPILE_ALL = "//# allFunctionsCalledOnLoad\n"

# The page's last two scripts, after its faces: the program starts, and then its mirror is built
# (page_window.js), both before the page has loaded; a slow computer's browser shows the card's
# first frame between the two.
START = '<script id="dt-start">dtStart();</script><script>dtBuildMirror();</script>'

# A face's element in the fonts' fragment and its comment (embed_fonts.py).
FACE = re.compile(r"(<div hidden class=\"dt-font\"[^>]*><!--)(.*?)(--></div>)", re.DOTALL)


# The web app manifest: the program's name, its icons, a window of its own in the card's colours.
def manifest(name):
    icons = [{"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
             {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
             {"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}]
    return json.dumps({"id": "./", "name": name, "short_name": "Дроби", "lang": "ru", "dir": "ltr",
                       "description": "Тренажёр: деление десятичной дроби на 0,1, 0,01 и 0,001",
                       "start_url": "./", "scope": "./", "display": "standalone",
                       "background_color": "#ffffff", "theme_color": "#ffffff", "icons": icons},
                      indent=1) + "\n"


# The service worker: it keeps every file of its version in a store of that version's name, checked
# against their hashes, answers the site's own requests from that store (the page itself as the
# page without payload), and once a new version's store is whole it takes over and removes the others.
WORKER = """// Generated by assemble_page.py with the page: do not edit.
// The service worker that keeps the page for a visit without the network. It keeps every file of
// its version (a hash of them all) in a store of that version's name, each checked against its own
// hash, answers the page's own requests from that store whether or not the network is there, and
// once a new version's store is whole takes over from the old and removes the old store. It
// answers nothing but its own files of its own origin.
'use strict';
const kVersion = '%(version)s';
const kStore = 'decimal-trainer-' + kVersion;
const kFiles = %(files)s;             // name beside the worker: its sha256, as subresource integrity
const kPage = '%(page)s';             // what the worker answers for the page and its folder
const kPageNames = ['', 'index.html'];

// The address of a file beside the worker.
function address(name) {
  return new URL(name, self.registration.scope).href;
}

// Where the browser has static routes (Chromium), the version's files, and the page under its
// folder's and index.html's names, are answered from the store by the browser itself, without
// starting the worker; a miss there goes to the network. Elsewhere the worker answers (below).
function addRoutes(event) {
  if (!event.addRoutes || typeof URLPattern !== 'function') return Promise.resolve();
  const scope = new URL(self.registration.scope);
  const literal = (text) => text.replace(/[:*?+(){}\\\\]/g, '\\\\$&');
  return Promise.resolve().then(() => event.addRoutes(kPageNames.concat(Object.keys(kFiles)).map((name) => ({
    condition: { urlPattern: new URLPattern({ pathname: literal(scope.pathname + name), search: '', baseURL: scope.href }) },
    source: { cacheName: kStore },
  })))).catch(() => {});
}

// All the version's files fetched from the server (not a cache on the way) and checked, then kept,
// the page also under the names it is asked for by; a file missing or of another version leaves
// the store unmade and the worker not installed.
self.addEventListener('install', (event) => {
  const routed = addRoutes(event);
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(kFiles).map(async (name) => {
      const response = await fetch(new Request(address(name), { cache: 'no-cache', integrity: kFiles[name] }));
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return [name, response];
    }));
    await caches.delete(kStore);   // what an install cut short may have left
    const store = await caches.open(kStore);
    for (const [name, response] of responses) {
      if (name !== kPage) { await store.put(address(name), response); continue; }
      const page = await response.blob(), headers = response.headers;
      for (const alias of [name].concat(kPageNames)) await store.put(address(alias), new Response(page, { headers }));
    }
    await routed;
    await self.skipWaiting();
  })());
});

// This version's store is the only one: the others go, and the open pages are this worker's.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('decimal-trainer-') && name !== kStore) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The name of a request's file beside the worker, if it is one of the version's files (the page's
// folder and index.html standing for the page the worker keeps), else null.
function keptName(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (kPageNames.includes(name)) return kPage;
  return Object.prototype.hasOwnProperty.call(kFiles, name) ? name : null;
}

// The version's own files from its store (a search in the page's address is the page's own);
// the network only for what the store lacks, and for anything else the worker does not answer.
self.addEventListener('fetch', (event) => {
  const name = keptName(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const store = await caches.open(kStore);
    const kept = await store.match(address(name));
    return kept || fetch(event.request);
  })());
});
"""


def integrity(data):
    """A file's subresource integrity: its sha256, in base64."""
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode("ascii")


def main(argv):
    if len(argv) != 7:
        sys.exit(__doc__)
    page, fonts, boot, unpacker = (pathlib.Path(a) for a in argv[1:5])
    site, icon_dir = pathlib.Path(argv[5]), pathlib.Path(argv[6])
    script_file, wasm_file = page.with_suffix(".js"), page.with_suffix(".wasm")
    source = page.read_text(encoding="utf-8")
    name = re.search(r"<title>(.*?)</title>", source).group(1)
    html = ascii_html(source)
    tag = re.compile(r'<script[^>]*\bsrc="' + re.escape(script_file.name) + r'"[^>]*></script>')
    if len(tag.findall(html)) != 1:
        sys.exit(f"assemble_page.py: {page} does not load {script_file.name} exactly once")
    script = script_file.read_text(encoding="utf-8")
    if re.search(r"</script", script, re.IGNORECASE):
        sys.exit(f"assemble_page.py: {script_file} holds '</script', which would end the page's script early")
    wasm = wasm_file.read_bytes()
    # The faces deflated (data-packed) in the page that comes over the network, as they are in the
    # page the service worker keeps, which is read from the browser's store.
    plain_faces = fonts.read_text(encoding="utf-8")
    if not FACE.search(plain_faces):
        sys.exit(f"assemble_page.py: {fonts} holds no face")
    faces = FACE.sub(lambda m: m.group(1).replace('class="dt-font"', 'class="dt-font" data-packed', 1)
                     + payload(m.group(2).encode("ascii")) + m.group(3), plain_faces)

    # The page with its WebAssembly and its script as payload (the script deflated is 10 KB less to
    # bring, and its unpacking, in the page's unpacker, costs less than reading those bytes as a
    # script's text), and the same page as the service worker keeps it, its WebAssembly and faces
    # as they are and its script a file of its own, whose compiled code the browser keeps between
    # visits, fetched from the head on while the page before it is read.
    program = ascii_script(script, script_file)
    script_name = f"decimal-trainer.{hashlib.sha256(program.encode('ascii')).hexdigest()[:16]}.js"
    boot_script = f"<script>\n{ascii_script(boot.read_text(encoding='utf-8'), boot)}\n</script>\n"
    def body(wasm_text, faces_text, program_tag):
        return wasm_text + "\n" + boot_script + program_tag + "\n" + faces_text + START
    unpacker_element = f'<div hidden id="dt-unpacker" data-plain><!--{plain(unpacker.read_bytes())}--></div>\n'
    program_payload = f'<div hidden id="dt-program"><!--{payload((COMPILE_ALL + program).encode("ascii"))}--></div>{RUN_PROGRAM}'
    whole = tag.sub(lambda _: body(unpacker_element + wasm_element(wasm), faces, program_payload), html)
    kept = tag.sub(lambda _: body(wasm_element(wasm, packed=False), plain_faces, f'<script src="{script_name}"></script>'), html)
    kept = kept.replace("</head>", f'<link rel="preload" as="script" href="{script_name}">\n</head>', 1)
    for text, what in ((whole, page), (kept, "the kept page")):
        if not text.isascii():
            sys.exit(f"assemble_page.py: {what} would hold a character outside ASCII (the fonts' fragment {fonts}?)")
    page.write_text(whole, encoding="ascii")
    script_file.unlink()
    wasm_file.unlink()

    files = {"index.html": whole.encode("ascii"), "page.html": kept.encode("ascii"), script_name: program.encode("ascii"),
             "manifest.webmanifest": manifest(name).encode("ascii")}
    for icon in sorted(icon_dir.glob("*.png")):
        files["icons/" + icon.name] = icon.read_bytes()
    write_site(site, files)


def write_site(site, files):
    """Writes the site (files: name to bytes), every file a web server serves and nothing else, with
    the service worker of its version."""
    if site.exists():
        shutil.rmtree(site)
    for file_name, data in files.items():
        (site / file_name).parent.mkdir(parents=True, exist_ok=True)
        (site / file_name).write_bytes(data)
    version = hashlib.sha256(b"".join(hashlib.sha256(files[n]).digest() + n.encode() for n in sorted(files))).hexdigest()[:16]
    kept_files = sorted(n for n in files if n != "index.html")   # the worker answers for it with page.html
    worker = WORKER % {"version": version, "page": "page.html",
                       "files": json.dumps({n: integrity(files[n]) for n in kept_files}, indent=1)}
    (site / "sw.js").write_text(worker, encoding="ascii")

if __name__ == "__main__":
    main(sys.argv)
