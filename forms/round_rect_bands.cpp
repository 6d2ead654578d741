// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "round_rect_bands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace forms {

namespace {

// How far each row of the lower half of a w x h ellipse lies inside the ellipse's bounding box,
// indexed by row from the top of the ellipse (rows h / 2 .. h - 1), traced by Zingl's integer
// ellipse algorithm, which is how GDI rounds its region corners.
std::vector<int> LowerHalfInsets(int w, int h) {
  std::vector<int> inset(h, 0);
  const std::int64_t a = w - 1, b = h - 1;
  const std::int64_t stepA = 8 * a * a, stepB = 8 * b * b;
  std::int64_t dx = 4 * b * b * (1 - a);
  std::int64_t dy = 4 * a * a * (1 + b % 2);
  std::int64_t err = dx + dy + a * a * (b % 2);
  int x = 0, y = h / 2;
  while (x <= w / 2) {
    const std::int64_t twice = 2 * err;
    if (twice >= dx) {
      ++x;
      dx += stepB;
      err += dx;
    }
    if (twice <= dy) {
      ++y;
      dy += stepA;
      err += dy;
      if (y < h) inset[y] = x;
    }
  }
  return inset;
}

}  // namespace

std::vector<TRegionBand> RoundRectBands(int left, int top, int right, int bottom, int ellipseWidth,
                                        int ellipseHeight) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  --right;   // GDI's rounded regions stop one pixel short at the right and at the bottom
  --bottom;
  const int w = std::min(right - left, std::abs(ellipseWidth));
  const int h = std::min(bottom - top, std::abs(ellipseHeight));

  std::vector<TRegionBand> bands;
  const auto add = [&](int y, int rows, int inset) {
    if (rows <= 0 || right - left - 2 * inset <= 0) return;
    if (!bands.empty() && bands.back().Bottom == y && bands.back().Left == left + inset)
      bands.back().Bottom += rows;
    else
      bands.push_back({y, y + rows, left + inset, right - inset});
  };
  if (w < 2 || h < 2) {
    add(top, bottom - top, 0);
    return bands;
  }
  const std::vector<int> inset = LowerHalfInsets(w, h);
  const int half = h / 2;
  for (int i = 0; i < half; ++i) add(top + i, 1, inset[h - 1 - i]);             // upper corners
  add(top + half, (bottom - h + half + 1) - (top + half), 0);                     // straight sides
  for (int i = half + 1; i < h; ++i) add(bottom - h + i, 1, inset[i]);            // lower corners
  return bands;
}

}  // namespace forms
