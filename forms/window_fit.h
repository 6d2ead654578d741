// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a window goes on its screen, and at what density it is drawn, so that all of it is on the
// screen: decided here once for every platform, from the work area and the density each reports.

#include "forms/dpi_scale.h"
#include "forms/platform.h"

namespace forms {

// A window's place and density once fitted to its screen's work area.
struct TWindowFit {
  int Left = 0, Top = 0;        // the client area's top-left corner, logical pixels of the desktop
  int Width = 0, Height = 0;    // the room it takes there, logical pixels of the desktop
  int Dpi = TDpiScale::kLogicalDpi;   // the density it is drawn at: the screen's, or less to fit
  friend constexpr bool operator==(const TWindowFit&, const TWindowFit&) = default;
};

// The logical pixels of the desktop (at screenDpi) that a client of `client` logical pixels takes
// when drawn at drawnDpi: the fewest whose device pixels hold all of its device pixels.
TSize DrawnSize(TSize client, int drawnDpi, int screenDpi);

// Fits a window, placed and sized as its form says (`design`), into the work area:
// - where it lies within the work area, it stays as it is;
// - where it would leave part of itself outside, it moves (up and left, or back onto the area)
//   just enough;
// - where it is larger than the work area even at its top-left corner, it is drawn at the
//   highest whole density below the screen's at which its device pixels fit the area's (the whole
//   window by one factor, drawnDpi / screenDpi), then moved as above.
// An empty work area (a platform that knows none) leaves the window as it is.
TWindowFit FitWindow(const TBounds& design, const TWorkArea& area);

}  // namespace forms
