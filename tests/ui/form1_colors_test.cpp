// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's colours on a table of desktop palettes (light, dark, high contrast), on the
// fake window: the card is the design's on every palette but high contrast, the buttons' captions
// are left to the face the platform draws, and in high contrast every text reads on what lies beneath.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "fake_platform.h"
#include "forms/color_scheme.h"

namespace {

using forms::TColor;
using forms::TDesktopColors;
using fakes::TDrawOp;

// A desktop palette, as Windows (or a Qt palette) would report it.
struct TPaletteCase {
  const char* name;
  TDesktopColors desktop;
  bool styles;
};

constexpr TColor kBlack{0, 0, 0}, kWhite{255, 255, 255};
// Windows' "High Contrast Black" and "High Contrast White".
constexpr TDesktopColors kHighContrastBlack{true, kBlack, kWhite, kBlack, kWhite, {26, 235, 255}, kBlack};
constexpr TDesktopColors kHighContrastWhite{true, kWhite, kBlack, kWhite, kBlack, {55, 0, 110}, kWhite};
// A dark desktop that does not ask for its colours everywhere (a dark Qt palette, a dark theme).
constexpr TDesktopColors kDark{false, {32, 32, 32}, {240, 240, 240}, {53, 53, 53}, {240, 240, 240}, {42, 130, 218}, kWhite};

const TPaletteCase kNotHighContrast[] = {
    {"light", {}, true},
    {"light classic", {}, false},
    {"dark", kDark, true},
    {"dark classic", kDark, false},
    {"high-contrast colours without the flag", {false, kBlack, kWhite, kBlack, kWhite, {26, 235, 255}, kBlack}, false},
};
const TPaletteCase kHighContrast[] = {
    {"high contrast black", kHighContrastBlack, true},
    {"high contrast black classic", kHighContrastBlack, false},
    {"high contrast white", kHighContrastWhite, true},
    {"high contrast white classic", kHighContrastWhite, false},
};

// Form1 on the fake window, 37,5 : 0,01, with a verdict shown: "верно" for the right answer, else "ошибка".
class Form1Colors : public ::testing::Test {
 protected:
  // The whole window painted on that palette, after the keys and "Проверка".
  fakes::TFakeCanvas PaintedWith(const TPaletteCase& palette, bool right) {
    form_.reset();
    window_ = std::make_unique<fakes::TFakeWindow>();
    window_->Desktop = palette.desktop;
    window_->Styles = palette.styles;
    std::vector<int> draws{37, 5, 1};
    form_ = std::make_unique<TForm1>(*window_, [draws, next = std::size_t{0}](int) mutable { return draws[next++ % 3]; });
    for (const char* key : right ? std::vector<const char*>{"SB3", "SB7", "SB5", "SB0"} : std::vector<const char*>{"SB3"})
      Press(key);
    Press("SpeedButton1");
    return window_->PaintNow();
  }

  void Press(std::string_view name) {
    const forms::TBounds& box = form_->FindControl(name)->BoundsRect();
    window_->Click(box.Left + box.Width / 2, box.Top + box.Height / 2);
  }

  std::unique_ptr<fakes::TFakeWindow> window_;
  std::unique_ptr<TForm1> form_;
};

// The colour beneath the middle of a text: the last fill before it that covers that point.
TColor Beneath(const fakes::TFakeCanvas& canvas, const TDrawOp& text) {
  const int x = text.Box.Left + text.Box.Width / 2, y = text.Box.Top + text.Box.Height / 2;
  TColor beneath{};
  for (const TDrawOp& op : canvas.Ops) {
    if (&op == &text) break;
    if (op.Kind == TDrawOp::TKind::Fill && op.Box.Contains(x, y)) beneath = op.Colour;
  }
  return beneath;
}

TEST_F(Form1Colors, TheCardIsTheDesignsOnEveryPaletteButHighContrast) {
  for (bool right : {true, false})
    for (const TPaletteCase& palette : kNotHighContrast) {
      const TPaletteCase& light = kNotHighContrast[palette.styles ? 0 : 1];   // with the same visual styles
      const std::vector<std::string> expected = PaintedWith(light, right).Lines();
      EXPECT_EQ(PaintedWith(palette, right).Lines(), expected) << palette.name;
    }
}

TEST_F(Form1Colors, EveryButtonCaptionIsLeftToTheFaceItLiesOn) {
  for (const auto& table : {std::span<const TPaletteCase>(kNotHighContrast), std::span<const TPaletteCase>(kHighContrast)})
    for (const TPaletteCase& palette : table) {
      const fakes::TFakeCanvas painted = PaintedWith(palette, true);
      int captions = 0;
      for (const auto& control : form_->Controls()) {
        if (!control->Is<forms::TSpeedButton>()) continue;
        const auto* button = static_cast<const forms::TSpeedButton*>(control.get());
        const TDrawOp* caption = painted.FindText(button->Caption());
        ASSERT_NE(caption, nullptr) << palette.name << " " << button->Name();
        EXPECT_EQ(caption->Kind, TDrawOp::TKind::Caption) << palette.name << " " << button->Name();
        ++captions;
      }
      EXPECT_EQ(captions, 15) << palette.name;
    }
}

TEST_F(Form1Colors, HighContrastDrawsTheWholeCardInTheDesktopsColours) {
  for (const TPaletteCase& palette : kHighContrast)
    for (bool right : {true, false}) {
      const TDesktopColors& d = palette.desktop;
      const fakes::TFakeCanvas painted = PaintedWith(palette, right);
      const std::string what = std::string(palette.name) + (right ? ", верно" : ", ошибка");
      for (const TDrawOp& op : painted.Ops) {
        if (op.Kind == TDrawOp::TKind::Fill) {
          EXPECT_TRUE(op.Colour == d.Window || (op.Colour == d.Highlight && op.Box == form_->FindControl("Label1")->BoundsRect()))
              << what << ": " << op.Describe();
        }
        if (op.Kind == TDrawOp::TKind::RoundRect) {
          EXPECT_EQ(op.Colour, d.WindowText) << what << ": " << op.Describe();
        }
        if (op.Kind != TDrawOp::TKind::Text) continue;
        const TColor beneath = Beneath(painted, op);
        EXPECT_GE(forms::ContrastRatio(op.Font.Color, beneath), forms::kReadableContrast) << what << ": " << op.Describe();
        if (op.Text == "Деление десятичных дробей") {
          EXPECT_EQ(op.Font.Color, d.HighlightText) << what;
          EXPECT_EQ(beneath, d.Highlight) << what;
        } else if (op.Text != "верно" && op.Text != "ошибка") {
          EXPECT_EQ(op.Font.Color, d.WindowText) << what << ": " << op.Describe();
          EXPECT_EQ(beneath, d.Window) << what << ": " << op.Describe();
        }
      }
    }
}

// The verdict keeps its meaning: its own green or red where that reads on the window colour.
TEST_F(Form1Colors, HighContrastKeepsTheVerdictsColourWhereItReads) {
  struct TCase {
    const TPaletteCase& palette;
    bool right;
    TColor expected;
  };
  const TCase cases[] = {
      {kHighContrast[0], false, forms::clRed},   // 5.3 : 1 on black
      {kHighContrast[0], true, kWhite},          // green is 4.1 : 1 on black
      {kHighContrast[2], false, kBlack},         // red is 4.0 : 1 on white
      {kHighContrast[2], true, forms::clGreen},  // 5.1 : 1 on white
  };
  for (const TCase& c : cases) {
    const fakes::TFakeCanvas painted = PaintedWith(c.palette, c.right);
    const TDrawOp* verdict = painted.FindText(c.right ? "верно" : "ошибка");
    ASSERT_NE(verdict, nullptr);
    const TColor drawn{verdict->Font.Color.r, verdict->Font.Color.g, verdict->Font.Color.b};
    EXPECT_EQ(drawn, c.expected) << c.palette.name << (c.right ? ", верно" : ", ошибка");
  }
}

}  // namespace
