// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's unpacker (forms/web/page_unpack.c, built as page_unpack.wasm) under Node, against
// Node's own zlib: each kind of deflate block (stored, fixed codes, dynamic codes) and the copies
// that overlap what they copy, unpacked to the same bytes; a stream cut short or broken told as
// such, and too little room told apart from it.
//
//   node tests/web/unpack_check.js build-web/forms/web/page_unpack.wasm
'use strict';
const fs = require('fs');
const zlib = require('zlib');

let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; console.log('ok   - ' + what); } else { failed++; console.log('FAIL - ' + what + (detail ? ': ' + detail : '')); }
}

const unpacker = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(process.argv[2]))).exports;
check(WebAssembly.Module.imports(new WebAssembly.Module(fs.readFileSync(process.argv[2]))).length === 0,
      'the unpacker imports nothing');

// What the unpacker writes for the input with room for room bytes: the bytes, or its code (-1, -2).
function unpack(input, room) {
  const base = unpacker.dt_unpack_base(), memory = unpacker.memory;
  const needed = base + input.length + room;
  if (memory.buffer.byteLength < needed) memory.grow(Math.ceil((needed - memory.buffer.byteLength) / 65536));
  new Uint8Array(memory.buffer, base, input.length).set(input);
  const written = unpacker.dt_unpack(base, input.length, base + input.length, room);
  return written < 0 ? written : Buffer.from(new Uint8Array(memory.buffer, base + input.length, written));
}

// Bytes that look like a program's: some runs, some text, some noise, from a fixed seed.
function sample(length, seed) {
  const bytes = Buffer.alloc(length);
  let state = seed;
  for (let i = 0; i < length; i++) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = i % 97 < 40 ? 'abcdefgh'.charCodeAt((i >> 3) % 8) : i % 97 < 60 ? 0 : state >>> 24;
  }
  return bytes;
}

const cases = [
  { what: 'nothing', data: Buffer.alloc(0), options: {} },
  { what: 'stored blocks (level 0), more than one', data: sample(200000, 1), options: { level: 0 } },
  { what: 'fixed codes', data: Buffer.from('0,1 0,01 0,001 '.repeat(40)), options: { strategy: zlib.constants.Z_FIXED } },
  { what: 'dynamic codes, several blocks', data: sample(300000, 2), options: { level: 9 } },
  { what: 'one byte repeated: copies that overlap what they copy', data: Buffer.alloc(70000, 7), options: { level: 9 } },
  { what: 'the page\'s own WebAssembly-like noise, Huffman only', data: sample(50000, 3), options: { strategy: zlib.constants.Z_HUFFMAN_ONLY } },
];
for (const { what, data, options } of cases) {
  const packed = zlib.deflateRawSync(data, options);
  const out = unpack(packed, data.length + 16);
  check(Buffer.isBuffer(out) && out.equals(data), `${what}: ${data.length} bytes unpacked as zlib packed them`,
        Buffer.isBuffer(out) ? `${out.length} bytes, first difference at ${out.findIndex((b, i) => b !== data[i])}` : String(out));
}

const data = sample(100000, 4), packed = zlib.deflateRawSync(data, { level: 9 });
check(unpack(packed, data.length - 1) === -2, 'one byte too little room: -2, to be asked again with more');
check(unpack(packed, data.length) instanceof Buffer, 'room for exactly the bytes: enough');
const broken = Buffer.from(packed);
broken[0] |= 6;   // the first block's type 3, which deflate does not have
check(unpack(broken, data.length) === -1, 'a block of no type: -1');
for (const [part, what] of [[packed.length >> 1, 'half'], [packed.length - 8, 'all but its last 8 bytes']]) {
  const cut = unpack(packed.subarray(0, part), 64 * data.length);
  check(cut === -1, `a stream cut to ${what}: -1, however much room`, String(cut));
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
