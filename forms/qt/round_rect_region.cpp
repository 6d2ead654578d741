// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "round_rect_region.h"

#include "forms/round_rect_bands.h"

namespace forms::qt {

QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  QRegion region;
  for (const TRegionBand& band : RoundRectBands(left, top, right, bottom, ellipseWidth, ellipseHeight))
    region += QRect(band.Left, band.Top, band.Right - band.Left, band.Bottom - band.Top);
  return region;
}

}  // namespace forms::qt
