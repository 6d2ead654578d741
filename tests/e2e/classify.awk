# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Names each blob (second file) after the nearest template (first file: a label, then a blob line).
BEGIN { nt = 0 }
FNR == NR { lab[nt] = $1; tw[nt] = $3 - $2 + 3; ts[nt] = 0
            for (i = 4; i <= NF; i++) { tv[nt, i - 4] = $i; ts[nt] += $i }; nt++; next }
{
  bw = $2 - $1 + 3; bs = 0
  for (i = 3; i <= NF; i++) { bv[i - 3] = $i; bs += $i }
  best = 2; name = "?"
  for (t = 0; t < nt; t++) for (d = -2; d <= 2; d++) {
    diff = 0; lo = (d < 0 ? d : 0); hi = (bw > tw[t] + d ? bw : tw[t] + d)
    for (y = 0; y < H; y++) for (c = lo; c < hi; c++) {
      b = (c >= 0 && c < bw) ? bv[y * bw + c] : 0
      k = c - d; v = (k >= 0 && k < tw[t]) ? tv[t, y * tw[t] + k] : 0
      diff += (b > v ? b - v : v - b)
    }
    score = diff / (bs + ts[t] + 1)
    if (score < best) { best = score; name = lab[t] }
  }
  printf "%s %.3f\n", (best <= LIMIT ? name : "?"), best
}
