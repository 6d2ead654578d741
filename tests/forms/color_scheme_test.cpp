// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour rule: contrast as WCAG reckons it, and what each role becomes on a desktop's palette.

#include <gtest/gtest.h>

#include "forms/color_scheme.h"
#include "forms/label.h"
#include "forms/form.h"
#include "fake_platform.h"

namespace {

using forms::TColor;
using forms::TColorRole;

TEST(ContrastRatioTest, MatchesWcagsFiguresBothWaysRound) {
  struct TCase {
    TColor a, b;
    double ratio;
  };
  const TCase cases[] = {
      {forms::clWhite, forms::clBlack, 21.0},
      {forms::clRed, forms::clWhite, 4.00},
      {forms::clGreen, forms::clWhite, 5.14},
      {forms::clGreen, forms::clBlack, 4.09},
      {forms::clWhite, {109, 109, 109}, 5.17},   // the heading on Windows' own grey text colour
      {forms::clWhite, {166, 166, 166}, 2.43},   // and on Wine's
      {forms::clGray, forms::clGray, 1.0},
  };
  for (const TCase& c : cases) {
    EXPECT_NEAR(forms::ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(forms::ContrastRatio(c.b, c.a), c.ratio, 0.01);
  }
}

// Every role on a dark desktop that does not ask for its colours, and on one in high contrast.
TEST(ColorSchemeTest, OnlyHighContrastReplacesTheDesignsColours) {
  const forms::TDesktopColors dark{false, {32, 32, 32}, {240, 240, 240}, {53, 53, 53}, {240, 240, 240}, {42, 130, 218}, {255, 255, 255}};
  forms::TDesktopColors contrast = dark;
  contrast.HighContrast = true;
  struct TCase {
    TColorRole role;
    TColor design, highContrast;
  };
  const TCase cases[] = {
      {TColorRole::Card, forms::clWhite, dark.Window},
      {TColorRole::Line, {95, 140, 200}, dark.WindowText},
      {TColorRole::Text, forms::clWindowText, dark.WindowText},
      {TColorRole::Band, forms::clGrayText, dark.Highlight},
      {TColorRole::BandText, forms::clWhite, dark.HighlightText},
      {TColorRole::Signal, {255, 255, 0}, {255, 255, 0}},   // 15 : 1 on 32, 32, 32
      {TColorRole::Signal, forms::clRed, dark.WindowText},  // 4.1 : 1
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(forms::TColorScheme().Resolve(c.role, c.design), c.design);
    EXPECT_EQ(forms::TColorScheme(dark).Resolve(c.role, c.design), c.design);
    EXPECT_EQ(forms::TColorScheme(contrast).Resolve(c.role, c.design), c.highContrast);
  }
}

// A label filled in a colour of its own is a band; one filled in the form's colour is the card.
TEST(ColorSchemeTest, AnOpaqueLabelIsABandOnlyInAColourOfItsOwn) {
  fakes::TFakeWindow window;
  window.Desktop = {true, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {0, 0, 0}};
  forms::TForm form{window};
  form.SetClientSize(200, 100);
  auto& band = form.Add<forms::TLabel>("Band");
  band.SetBounds({0, 0, 0, 0});
  band.SetTransparent(false);
  band.SetColor(forms::clGrayText);
  band.SetFont({"Arial", 10, forms::clWhite});
  band.SetCaption("a");
  auto& plain = form.Add<forms::TLabel>("Plain");
  plain.SetBounds({0, 50, 0, 0});
  plain.SetTransparent(false);
  plain.SetCaption("b");
  EXPECT_TRUE(band.Band());
  EXPECT_FALSE(plain.Band());
  const fakes::TFakeCanvas painted = window.PaintNow();
  const std::vector<std::string> lines = painted.Lines();
  EXPECT_EQ(lines, (std::vector<std::string>{"clip 0,0 200x100", "fill 0,0 200x100 #000000",
                                             "clip 0,0 5x12", "fill 0,0 5x12 #1aebff", "text 0,0 'a' Arial/10 #000000",
                                             "clip 0,50 5x13", "fill 0,50 5x13 #000000",
                                             "text 0,50 'b' MS Sans Serif/11 #ffffff"}));
}

}  // namespace
