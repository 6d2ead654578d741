// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "color_scheme.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// One sRGB channel as linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so black gives 0 and white gives 1.
double Luminance(TColor colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Ordering by luminance makes the argument order irrelevant, and the 0.05 keeps black from
  // dividing by zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor TColorScheme::Resolve(TColorRole role, TColor design) const {
  if (!desktop_.HighContrast) return design;
  switch (role) {
    case TColorRole::Card: return desktop_.Window;
    case TColorRole::Line:
    case TColorRole::Text: return desktop_.WindowText;
    case TColorRole::Signal: {
      const TColor own{design.r, design.g, design.b};
      // Pure red has luminance 0.2126: on black it reaches 0.2626 / 0.05 = 5.25 and is kept, on
      // white only 1.05 / 0.2626, about 4.0, so the window's text colour replaces it.
      return ContrastRatio(own, desktop_.Window) >= kReadableContrast ? own : desktop_.WindowText;
    }
    case TColorRole::Band: return desktop_.Highlight;
    case TColorRole::BandText: return desktop_.HighlightText;
  }
  return desktop_.WindowText;
}

}  // namespace forms
