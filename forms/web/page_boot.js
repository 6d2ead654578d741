// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first script of the page, right after the program's WebAssembly (assemble_page.py puts it
// there): it starts compiling the program while the browser still reads the rest of the page (the
// faces and the program's script), which on a slow network takes the longest.

// A payload of the page (assemble_page.py): an HTML comment, the bytes deflated and in base64,
// inside a hidden element. No data: address is fetched, which the page's policy forbids; the
// browser reads past a comment faster than past any other text a page can hold, and the browser's
// own inflater unpacks it. The bytes as a response, of the given type.
function dtInflate(text, type) {
  var bytes;
  if (Uint8Array.fromBase64) {
    bytes = Uint8Array.fromBase64(text);
  } else {
    var binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  }
  var stream = new ReadableStream({ start: function (source) { source.enqueue(bytes); source.close(); } })
      .pipeThrough(new DecompressionStream('deflate-raw'));
  return new Response(stream, type ? { headers: { 'Content-Type': type } } : undefined);
}

// The program's WebAssembly module, compiled away from the page's thread as it is unpacked: from
// the page's payload, or where the page carries none (the page the service worker keeps, beside
// the module's own file) from that file, which the worker answers from its store.
var dtWasm = new Promise(function (resolve) {
  if (typeof WebAssembly !== 'object' || !WebAssembly.compileStreaming) throw 'no WebAssembly';
  if (typeof DecompressionStream !== 'function') throw 'no DecompressionStream';
  var element = document.getElementById('dt-wasm');
  if (element.firstChild) resolve(WebAssembly.compileStreaming(dtInflate(element.firstChild.data, 'application/wasm')));
  else resolve(WebAssembly.compileStreaming(fetch(element.getAttribute('data-src'))));
});
dtWasm.catch(function () {});   // told by the program's start (onAbort), not as an unhandled rejection

// The page's own line for a browser that cannot run the program.
function dtFail(what) {
  var failure = document.getElementById('failure');
  if (!failure) return;
  failure.textContent = 'Этот браузер не может запустить программу (' + what + '). Откройте страницу в современном браузере.';
  failure.hidden = false;
}

