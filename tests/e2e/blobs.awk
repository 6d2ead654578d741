# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads a plain PGM (P2) and prints one line per blob of dark columns: x0 x1 and the ink
# (255 - grey) of each pixel of columns x0-1 .. x1+1, row by row.
function flush_num(v) { vals[n++] = v }
{ for (i = 1; i <= NF; i++) { if ($i ~ /^#/) break; tok[t++] = $i } }
END {
  w = tok[1]; h = tok[2]
  for (y = 0; y < h; y++) for (x = 0; x < w; x++) g[x, y] = 255 - tok[4 + y * w + x]
  for (x = 0; x < w; x++) { dark[x] = 0; for (y = 0; y < h; y++) if (g[x, y] > 110) { dark[x] = 1; break } }
  x = 0
  while (x < w) {
    if (!dark[x]) { x++; continue }
    x0 = x; while (x < w && dark[x]) x++; x1 = x - 1
    line = x0 " " x1
    for (y = 0; y < h; y++) for (c = x0 - 1; c <= x1 + 1; c++) line = line " " ((c >= 0 && c < w) ? g[c, y] : 0)
    print line
  }
}
