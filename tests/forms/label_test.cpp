// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Labels: sized to their text or fixed, left-aligned or centred, transparent, opaque or following
// the desktop's visual style.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/forms.h"

namespace {

const forms::TFont kFont{"Arial", 20};   // 10 px a character, lines 24 px high

class LabelTest : public ::testing::Test {
 protected:
  LabelTest() {
    form.SetClientSize(300, 100);
    label.SetFont(kFont);
    label.SetBounds({20, 30, 0, 0});
  }

  // What the label drew, without its clip.
  std::vector<std::string> Drawn() {
    std::vector<std::string> lines = window.PaintNow().Lines();
    lines.erase(lines.begin(), lines.begin() + 3);   // the form's clip and fill, the label's clip
    return lines;
  }

  fakes::TFakeWindow window;
  forms::TForm form{window};
  forms::TLabel& label = form.Add<forms::TLabel>("Label");
};

TEST_F(LabelTest, AutoSizeTakesTheTextsExtentAndKeepsItsLeftAndTopAsTheCaptionChanges) {
  label.SetCaption("37,5");
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 40, 24}));
  label.SetCaption("3750,125");
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 80, 24}));
  label.SetCaption("1");
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 10, 24}));
  label.SetFont({"Times New Roman", 40});
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 20, 48}));
  label.SetWidth(500);
  EXPECT_EQ(label.Width(), 20);
}

TEST_F(LabelTest, ANewCaptionRepaintsTheOldAndTheNewBox) {
  label.SetCaption("12");
  window.Invalidated.clear();
  label.SetCaption("1234");
  EXPECT_EQ(window.Invalidated, (std::vector<forms::TBounds>{{20, 30, 20, 24}, {20, 30, 40, 24}}));
  window.Invalidated.clear();
  label.SetCaption("1234");
  EXPECT_TRUE(window.Invalidated.empty());
}

TEST_F(LabelTest, WithoutAutoSizeTheBoxStaysAsSet) {
  label.SetAutoSize(false);
  label.SetBounds({20, 30, 137, 36});
  label.SetCaption("a very long caption indeed");
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 137, 36}));
}

TEST_F(LabelTest, ACentredLabelDrawsItsTextBetweenItsEdgesOnTheFirstLine) {
  label.SetAutoSize(false);
  label.SetBounds({20, 30, 101, 50});
  label.SetAlignment(forms::TAlignment::Center);
  label.SetTransparent(true);
  label.SetCaption("abcd");   // 40 px: (101 - 40) / 2 = 30
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"text 50,30 'abcd' Arial/20 #000000"}));
}

// The caption is measured when its text changes, so that painting only draws; a change of the
// host's text metrics re-sizes a label sized to its text and re-centres a centred one.
TEST_F(LabelTest, TheCaptionIsMeasuredWhenItsTextChangesNotWhenPainted) {
  forms::TLabel& centred = form.Add<forms::TLabel>("Centred");
  centred.SetFont(kFont);
  centred.SetAutoSize(false);
  centred.SetBounds({20, 60, 101, 30});
  centred.SetAlignment(forms::TAlignment::Center);
  centred.SetTransparent(true);
  centred.SetCaption("abcd");
  label.SetCaption("ab");
  window.TextExtentCalls = 0;
  window.PaintNow();
  window.PaintNow();
  EXPECT_EQ(window.TextExtentCalls, 0);

  window.ExtraWidthPerCharacter = 5;
  window.Events->TextMetricsChanged();
  EXPECT_EQ(label.BoundsRect(), (forms::TBounds{20, 30, 30, 24}));   // "ab": 2 x 15 px
  EXPECT_EQ(window.PaintNow().Lines().back(), "text 40,60 'abcd' Arial/20 #000000");   // (101 - 60) / 2 = 20
}

// A transparency setting, the desktop's visual styles, and whether the label fills its box.
struct TTransparencyCase {
  forms::TTransparency setting;
  bool styles;
  bool fills;
};

void PrintTo(const TTransparencyCase& c, std::ostream* os) {
  static const char* const kSettings[] = {"FollowStyle", "Transparent", "Opaque"};
  *os << kSettings[static_cast<int>(c.setting)] << (c.styles ? " with styles" : " without styles");
}

class LabelTransparencyTest : public LabelTest, public ::testing::WithParamInterface<TTransparencyCase> {};

TEST_P(LabelTransparencyTest, AnOpaqueLabelFillsItsBoxBeforeItsText) {
  const TTransparencyCase& c = GetParam();
  window.Styles = c.styles;
  label.SetTransparency(c.setting);
  label.SetCaption("ab");
  std::vector<std::string> expected{"text 20,30 'ab' Arial/20 #000000"};
  if (c.fills) expected.insert(expected.begin(), "fill 20,30 20x24 #ffffff");
  EXPECT_EQ(Drawn(), expected);
  EXPECT_EQ(label.Transparent(), !c.fills);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LabelTransparencyTest,
    ::testing::Values(TTransparencyCase{forms::TTransparency::Transparent, true, false},
                      TTransparencyCase{forms::TTransparency::Transparent, false, false},
                      TTransparencyCase{forms::TTransparency::Opaque, true, true},
                      TTransparencyCase{forms::TTransparency::Opaque, false, true},
                      TTransparencyCase{forms::TTransparency::FollowStyle, true, false},
                      TTransparencyCase{forms::TTransparency::FollowStyle, false, true}));

TEST_F(LabelTest, AnOpaqueLabelTakesTheFormsColourUntilItHasItsOwn) {
  label.SetTransparent(false);
  label.SetCaption("a");
  form.SetColor(forms::clGreen);
  EXPECT_EQ(Drawn().front(), "fill 20,30 10x24 #008000");
  label.SetColor(forms::clGrayText);
  form.SetColor(forms::clRed);
  EXPECT_EQ(Drawn().front(), "fill 20,30 10x24 #6d6d6d");
}

}  // namespace
