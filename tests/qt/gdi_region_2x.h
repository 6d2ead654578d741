// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// GDI's CreateRoundRectRgn(0, 0, 786, 1224, 50, 50), the window's region at 2x, as a QRegion: the
// bands of RoundRectBands, which is tested against GDI's own pixels (tests/forms).

#include <QRegion>

#include "forms/round_rect_bands.h"

namespace gdi {

// The region of bands, as Qt holds one.
inline QRegion BandsRegion(const std::vector<forms::TRegionBand>& bands) {
  QRegion region;
  for (const forms::TRegionBand& band : bands)
    region += QRect(band.Left, band.Top, band.Right - band.Left, band.Bottom - band.Top);
  return region;
}

inline QRegion RoundRectRegion2x() { return BandsRegion(forms::RoundRectBands(0, 0, 786, 1224, 50, 50)); }

}  // namespace gdi
