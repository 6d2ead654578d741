// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixels of GDI's CreateRoundRectRgn, worked out once for every platform that shapes a window
// or clips a page to it.

#include <vector>

namespace forms {

// Rows Top .. Bottom - 1 of a region, each covering columns Left .. Right - 1.
struct TRegionBand {
  int Top = 0, Bottom = 0, Left = 0, Right = 0;
  friend bool operator==(const TRegionBand&, const TRegionBand&) = default;
};

// The pixels of CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight) as bands
// from top to bottom, neighbouring rows of the same width merged. Like GDI, the region leaves out the
// last column and the last row of the box, and its corners follow an integer ellipse of
// ellipseWidth x ellipseHeight.
std::vector<TRegionBand> RoundRectBands(int left, int top, int right, int bottom, int ellipseWidth,
                                        int ellipseHeight);

}  // namespace forms
