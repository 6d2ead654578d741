// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one rule for colours, the same on every platform. What lies on the design's card (its fill,
// frame lines, labels, the heading band, the verdict) keeps the design's colours whatever the
// desktop's palette, light or dark: the card is fixed, so its texts must be too (a desktop colour
// the design names, clWindowText or clGrayText, is a standard light desktop's). A button's caption
// is drawn in the text colour of the face the platform draws (ICanvas::ButtonCaption). Only a
// desktop in high contrast replaces the card's colours: then the whole window is drawn in its colours.

#include <cstdint>

#include "platform.h"

namespace forms {

// What a colour is for on the card, which decides what a desktop in high contrast draws instead.
enum class TColorRole : std::uint8_t {
  Card,       // the card, and whatever is filled in the card's colour: the desktop's window colour
  Line,       // a frame line on the card: the window's text colour
  Text,       // text on the card in the desktop's text colour (clWindowText): the window's text colour
  Signal,     // text on the card in a colour of the design's own, which carries meaning (the verdict):
              // kept where it reads at 4.5 : 1 on the window colour, else the window's text colour
  Band,       // a band of a colour of its own behind text (the heading): the highlight colour
  BandText,   // text on such a band: the highlight's text colour
};

// The contrast ratio of two colours, 1 to 21, as WCAG 2 reckons it from their relative luminance.
double ContrastRatio(TColor a, TColor b);

// The least contrast a text of normal size needs to read (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// What the form draws for each of the design's colours on a desktop with these colours.
class TColorScheme {
 public:
  TColorScheme() = default;
  explicit TColorScheme(const TDesktopColors& desktop) : desktop_(desktop) {}

  // The colour to draw for the design's colour in that role.
  TColor Resolve(TColorRole role, TColor design) const;
  // The role of a text on the card: the desktop's text colour, or a colour of the design's own.
  static TColorRole TextRole(TColor design) {
    return design.system == TColor::TSystem::None ? TColorRole::Signal : TColorRole::Text;
  }

 private:
  TDesktopColors desktop_;
};

}  // namespace forms
