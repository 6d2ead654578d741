// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "region_outline.h"

#include "forms/round_rect_bands.h"

namespace forms::web {

std::vector<TOutlinePoint> RoundRectOutline(int left, int top, int right, int bottom, int ellipseWidth,
                                            int ellipseHeight) {
  const std::vector<TRegionBand> bands = RoundRectBands(left, top, right, bottom, ellipseWidth, ellipseHeight);
  std::vector<TOutlinePoint> outline;
  for (const TRegionBand& band : bands) {
    outline.push_back({band.Right, band.Top});
    outline.push_back({band.Right, band.Bottom});
  }
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    outline.push_back({band->Left, band->Bottom});
    outline.push_back({band->Left, band->Top});
  }
  return outline;
}

}  // namespace forms::web
