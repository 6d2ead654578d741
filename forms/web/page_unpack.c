// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's unpacker: raw deflate (RFC 1951) inflated in a WebAssembly module of its own, a few
// kilobytes the page carries as they are (assemble_page.py), so that the page's payloads (the
// program's WebAssembly and script, its faces) are unpacked on the page's thread at once, before
// the page has loaded, many times faster than a script unpacks them. page_boot.js hands it the
// bytes in its memory. Nothing of the C library: the module imports nothing.

typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;
typedef unsigned long long u64;

static const u16 kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
static const u8 kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
static const u16 kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
static const u8 kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
static const u8 kLengthsOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A Huffman code's decoding table, indexed by the next bits of the input (the first bit lowest),
// each entry symbol << 4 | the code's length (0: no code, a broken stream).
static u16 literalTable[1 << 15], distanceTable[1 << 15], lengthTable[1 << 7];
static u8 lengths[288 + 32];

// The input as bits, the first lowest: up to 63 held in a 64-bit word, refilled eight bytes at a
// time where eight are left (the bits above those held are the input's next ones already), one at a
// time near the end, past which come zeros. Every step below is inlined, so that the state lives in
// the unpacker's locals rather than in its memory: on a slow computer's first visit the page's
// thread unpacks about 140 KB with it, in code the browser compiled only for its first run.
typedef struct {
  const u8* at;
  const u8* start;
  const u8* end;
  u64 bits;
  int held;
} TBits;
#define INLINE static inline __attribute__((always_inline))

// At least 57 bits held: enough for one literal or length and its distance, with their extra bits.
INLINE void Refill(TBits* in) {
  if (in->end - in->at >= 8) {
    u64 word;
    __builtin_memcpy(&word, in->at, 8);
    in->bits |= word << in->held;
    in->at += (63 - in->held) >> 3;
    in->held |= 56;
    return;
  }
  while (in->held <= 56) {
    if (in->at < in->end) in->bits |= (u64)*in->at << in->held;
    in->at++;
    in->held += 8;
  }
}

// Whether more bits were taken than the input has: the stream was cut short. Coarsely while
// unpacking (more than eight bytes of zeros fetched past the end), exactly at the end.
INLINE int Overrun(const TBits* in) { return in->at - in->end > 8; }
INLINE int TakenPastEnd(const TBits* in) {
  return (u32)(in->at - in->start) * 8 - (u32)in->held > (u32)(in->end - in->start) * 8;
}

// The next n bits (n no more than those held).
INLINE u32 Take(TBits* in, int n) {
  u32 value = (u32)in->bits & ((1u << n) - 1);
  in->bits >>= n;
  in->held -= n;
  return value;
}

// The next symbol of a code by its table (mask: the table's size less one); -1 for no code.
INLINE int Decode(TBits* in, const u16* table, u32 mask) {
  u32 entry = table[(u32)in->bits & mask];
  int length = entry & 15;
  if (!length) return -1;
  in->bits >>= length;
  in->held -= length;
  return entry >> 4;
}

// Fills a decoding table from count code lengths; its mask.
static u32 Build(u16* table, const u8* codeLengths, int count) {
  u16 perLength[16], next[16];
  int longest = 0;
  for (int i = 0; i < 16; i++) perLength[i] = 0;
  for (int i = 0; i < count; i++) {
    perLength[codeLengths[i]]++;
    if (codeLengths[i] > longest) longest = codeLengths[i];
  }
  perLength[0] = 0;
  for (int code = 0, bits = 1; bits < 16; bits++) next[bits] = (u16)(code = (code + perLength[bits - 1]) << 1);
  u32 size = 1u << longest;
  for (u32 i = 0; i < size; i++) table[i] = 0;
  for (int i = 0; i < count; i++) {
    int length = codeLengths[i];
    if (!length) continue;
    u32 code = next[length]++, reversed = 0;
    for (int b = 0; b < length; b++, code >>= 1) reversed = reversed << 1 | (code & 1);
    for (u32 at = reversed; at < size; at += 1u << length) table[at] = (u16)(i << 4 | length);
  }
  return size - 1;
}

// Where the page puts the input and the output: past the module's own data.
extern u8 __heap_base;
__attribute__((export_name("dt_unpack_base"))) u32 UnpackBase(void) { return (u32)&__heap_base; }

// Inflates inLength bytes at in into out (room for outRoom bytes): the bytes written, -1 for a
// broken stream, -2 for too little room.
__attribute__((export_name("dt_unpack"))) int Unpack(const u8* in, int inLength, u8* out, int outRoom) {
  TBits bits = {in, in, in + inLength, 0, 0};
  u8 *o = out, *end = out + outRoom;
  for (int last = 0; !last;) {
    Refill(&bits);
    if (Overrun(&bits)) return -1;
    last = Take(&bits, 1);
    int type = Take(&bits, 2);
    if (type == 0) {   // stored: from the next whole byte, its length, the length's complement, the bytes
      bits.at -= bits.held >> 3;
      bits.bits = 0;
      bits.held = 0;
      if (bits.end - bits.at < 4) return -1;
      u32 length = bits.at[0] | bits.at[1] << 8;
      bits.at += 4;
      if ((u32)(bits.end - bits.at) < length) return -1;
      if ((u32)(end - o) < length) return -2;
      while (length--) *o++ = *bits.at++;
      continue;
    }
    int literalCount = 288, distanceCount = 32;
    if (type == 1) {   // the fixed codes
      for (int i = 0; i < 288; i++) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      for (int i = 288; i < 320; i++) lengths[i] = 5;
    } else if (type == 2) {   // the codes' lengths, themselves in a code
      literalCount = Take(&bits, 5) + 257;
      distanceCount = Take(&bits, 5) + 1;
      int lengthCount = Take(&bits, 4) + 4;
      u8 codeLengths[19];
      for (int i = 0; i < 19; i++) codeLengths[i] = 0;
      for (int i = 0; i < lengthCount; i++) {
        Refill(&bits);
        codeLengths[kLengthsOrder[i]] = (u8)Take(&bits, 3);
      }
      u32 mask = Build(lengthTable, codeLengths, 19);
      for (int n = 0, total = literalCount + distanceCount; n < total;) {
        Refill(&bits);
        int symbol = Decode(&bits, lengthTable, mask), repeat;
        u8 value = 0;
        if (symbol < 0 || Overrun(&bits)) return -1;
        if (symbol < 16) {
          lengths[n++] = (u8)symbol;
          continue;
        }
        if (symbol == 16) {
          if (n == 0) return -1;
          value = lengths[n - 1];
          repeat = 3 + Take(&bits, 2);
        } else if (symbol == 17) {
          repeat = 3 + Take(&bits, 3);
        } else {
          repeat = 11 + Take(&bits, 7);
        }
        if (n + repeat > total) return -1;
        while (repeat--) lengths[n++] = value;
      }
      for (int i = distanceCount - 1; i >= 0; i--) lengths[288 + i] = lengths[literalCount + i];   // backwards: they overlap
    } else {
      return -1;
    }
    u32 literalMask = Build(literalTable, lengths, literalCount);
    u32 distanceMask = Build(distanceTable, lengths + 288, distanceCount);
    for (;;) {
      Refill(&bits);
      int symbol = Decode(&bits, literalTable, literalMask);
      if (symbol < 0 || Overrun(&bits)) return -1;
      if (symbol < 256) {
        if (o == end) return -2;
        *o++ = (u8)symbol;
        continue;
      }
      if (symbol == 256) break;
      symbol -= 257;
      if (symbol >= 29) return -1;
      u32 length = kLengthBase[symbol] + Take(&bits, kLengthExtra[symbol]);
      int code = Decode(&bits, distanceTable, distanceMask);
      if (code < 0 || code >= 30) return -1;
      u32 distance = kDistanceBase[code] + Take(&bits, kDistanceExtra[code]);
      if (distance > (u32)(o - out)) return -1;
      if ((u32)(end - o) < length) return -2;
      for (const u8* from = o - distance; length--;) *o++ = *from++;
    }
  }
  if (TakenPastEnd(&bits)) return -1;
  return (int)(o - out);
}
