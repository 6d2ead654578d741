// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first script of the page, right after the program's WebAssembly (assemble_page.py puts it
// there): it compiles the program's module at once, while the browser still reads the rest of the
// page, so that the program's whole start (page_window.js) runs before the page has loaded. A
// screen reader reads a page once the browser reports it loaded: by then the card and its mirror
// are there, however slow the computer.

// Raw deflate (RFC 1951) unpacked on the page's thread at once, as the page's payloads need before
// the page has loaded (the browser's own inflater answers only later, in a task of its own): by the
// page's unpacker (page_unpack.c), a WebAssembly module of its own that the page carries in base64
// as it is (assemble_page.py), made when first needed. The bytes unpacked.
var dtUnpack = (function () {
  var unpacker = null;
  return function (input) {
    if (!unpacker) unpacker = new WebAssembly.Instance(new WebAssembly.Module(dtPayload(document.getElementById('dt-unpacker')))).exports;
    var memory = unpacker.memory, base = unpacker.dt_unpack_base();
    // Too little room: again with twice as much, up to the most deflate packs into a byte (1032).
    for (var room = input.length * 4; room <= input.length * 1032 + 64; room *= 2) {
      var needed = base + input.length + room;
      if (memory.buffer.byteLength < needed) memory.grow(Math.ceil((needed - memory.buffer.byteLength) / 65536));
      new Uint8Array(memory.buffer, base, input.length).set(input);
      var written = unpacker.dt_unpack(base, input.length, base + input.length, room);
      if (written >= 0) return new Uint8Array(memory.buffer, base + input.length, written).slice();
      if (written !== -2) break;
    }
    throw new Error('a broken payload');
  };
})();

// Base64 text as its bytes.
function dtBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  var binary = atob(text), bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A payload of the page (assemble_page.py): the text of an HTML comment in a hidden element, the
// bytes deflated and in base64, or where the element says data-plain in base64 as they are. No
// data: address is fetched, which the page's policy forbids, and the browser reads past a comment
// faster than past any other text a page can hold. The bytes.
function dtPayload(element) {
  var bytes = dtBase64(element.firstChild.data);
  return element.hasAttribute('data-plain') ? bytes : dtUnpack(bytes);
}

// Runs a script the page carries as payload (the program's, deflated: assemble_page.py) at once,
// where its element stands, as the browser runs a script the page holds: a script element made with
// its text runs as it is put into the document.
function dtRunScript(id) {
  var element = document.getElementById(id), script = document.createElement('script');
  try {
    script.text = new TextDecoder().decode(dtPayload(element));
  } catch (error) {
    dtFail(String(error));
    return;
  }
  element.replaceWith(script);
}

// The page's own line for a browser that cannot run the program.
function dtFail(what) {
  var failure = document.getElementById('failure');
  if (!failure) return;
  failure.textContent = 'Этот браузер не может запустить программу (' + what + '). Откройте страницу в современном браузере.';
  failure.hidden = false;
}

// The program's WebAssembly module, compiled on the page's thread before the rest of the page is
// read, from the page's payload (V8 compiles each function when it is first called: a compiled
// module is kept between visits only for a streamed one, larger than this); null where the
// browser has no WebAssembly or the payload is broken, with the error, which the program's start
// reports (onAbort). The steps of the start are marked in the performance timeline ("dt-boot",
// "dt-compiled", and on in page_window.js), to show where a load's time goes.
var dtWasm = null, dtWasmError = null;
performance.mark('dt-boot');
try {
  if (typeof WebAssembly !== 'object') throw 'no WebAssembly';
  dtWasm = new WebAssembly.Module(dtPayload(document.getElementById('dt-wasm')));
} catch (error) {
  dtWasmError = String(error);
}
performance.mark('dt-compiled');
