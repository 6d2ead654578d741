// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window's logical pixels (those of a 96-dpi screen, as the forms speak them) on the device pixels
// of its monitor, and text set to its logical width there.

#include <span>
#include <vector>

#include "forms/platform.h"

namespace forms {

// How the 96-dpi logical pixels of one window map to the device pixels of its monitor. Edges map
// by rounding, so boxes that touch in logical pixels touch on the screen too.
class TDpiScale {
 public:
  static constexpr int kLogicalDpi = 96;

  constexpr explicit TDpiScale(int dpi = kLogicalDpi) : dpi_(dpi > 0 ? dpi : kLogicalDpi) {}

  constexpr int Dpi() const { return dpi_; }
  // A coordinate or a length in device pixels: logical * dpi / 96, halves away from zero (MulDiv).
  int ToDevice(int logical) const;
  // A box by its edges.
  TBounds ToDevice(const TBounds& box) const;
  // A pen's width: never thinner than one device pixel.
  int PenToDevice(int logical) const;
  // The logical pixel whose device pixels hold device pixel `device` (where a click lands).
  int PointToLogical(int device) const;
  // A length measured in device pixels, to the nearest logical pixel; never 0 for a length that is not.
  int LengthToLogical(int device) const;
  // The largest logical box whose device pixels all lie within a box of device pixels (a monitor's
  // work area, as the logical pixels a window may take there).
  TBounds InsideToLogical(const TBounds& device) const;

  friend constexpr bool operator==(const TDpiScale&, const TDpiScale&) = default;

 private:
  int dpi_;
};

// The advances that set a text across exactly `width` device pixels: its natural extents
// (partial[i] = the width of characters 0..i) stretched or squeezed evenly, so that the next text,
// placed at the logical end of this one, begins on the pixel where this one ends.
std::vector<int> FitAdvances(std::span<const int> partial, int width);

}  // namespace forms
