// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The outline of GDI's CreateRoundRectRgn as a polygon, for a page's clip path.

#include <vector>

namespace forms::web {

// A corner of the outline, in client pixels.
struct TOutlinePoint {
  int x = 0, y = 0;
  friend bool operator==(const TOutlinePoint&, const TOutlinePoint&) = default;
};

// The pixels of CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight) as one
// staircase polygon: down the right edge, then up the left one. Like GDI, the region leaves out the
// last column and the last row of the box, and its corners follow an integer ellipse.
std::vector<TOutlinePoint> RoundRectOutline(int left, int top, int right, int bottom, int ellipseWidth,
                                            int ellipseHeight);

}  // namespace forms::web
