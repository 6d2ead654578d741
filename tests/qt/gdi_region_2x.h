// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixels of GDI's CreateRoundRectRgn(0, 0, 786, 1224, 50, 50), the window's region at 2x, as
// GetRegionData lists them: rows 0 .. 1222, each from its corner inset up to 785 minus that inset.

#include <QRegion>

#include <array>

namespace gdi {

// How far each of the first 20 rows starts in from the left; the last 20 rows mirror them upwards,
// and every row between spans the full width.
inline constexpr std::array<int, 20> kCornerInsets2x = {20, 17, 14, 12, 11, 10, 8, 7, 6, 6,
                                                          5,  4,  3,  3,  2,  2,  2, 1, 1, 1};

inline QRegion RoundRectRegion2x() {
  constexpr int kRight = 785, kBottom = 1223;
  QRegion region(0, 20, kRight, kBottom - 40);
  for (int i = 0; i < 20; ++i) {
    const int inset = kCornerInsets2x[i];
    region += QRect(inset, i, kRight - 2 * inset, 1);
    region += QRect(inset, kBottom - 1 - i, kRight - 2 * inset, 1);
  }
  return region;
}

}  // namespace gdi
