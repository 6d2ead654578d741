// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed buttons: a click is a left press and release over the button; the face follows the press
// and the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/forms.h"

namespace {

using forms::TButtonFace;
using forms::TMouseButton;

class SpeedButtonTest : public ::testing::Test {
 protected:
  SpeedButtonTest() {
    form.SetClientSize(200, 100);
    button.SetBounds({10, 10, 60, 30});
    button.SetFont({"Arial", 20});   // 10 px a character, lines 24 px high
    button.SetCaption("ab");
    button.OnClick = [this](forms::TSpeedButton& sender) {
      EXPECT_EQ(&sender, &button);
      ++clicks;
    };
  }

  void Down(int x, int y, TMouseButton b = TMouseButton::Left) { window.Events->MouseDown(b, x, y); }
  void Up(int x, int y, TMouseButton b = TMouseButton::Left) { window.Events->MouseUp(b, x, y); }
  void Move(int x, int y) { window.Events->MouseMove(x, y); }

  fakes::TFakeWindow window;
  forms::TForm form{window};
  forms::TSpeedButton& button = form.Add<forms::TSpeedButton>("Button");
  int clicks = 0;
};

TEST_F(SpeedButtonTest, APressAndReleaseOverTheButtonClicksOnce) {
  Move(20, 20);
  Down(20, 20);
  EXPECT_EQ(button.Face(), TButtonFace::Down);
  EXPECT_EQ(clicks, 0);
  Up(69, 39);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.Face(), TButtonFace::Hot);
}

TEST_F(SpeedButtonTest, ReleasedAfterMovingOutItDoesNotClick) {
  Down(20, 20);
  Move(70, 20);
  EXPECT_EQ(button.Face(), TButtonFace::Up);
  Up(70, 20);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.Face(), TButtonFace::Up);
}

TEST_F(SpeedButtonTest, MovingBackInWhileHeldPushesItInAgainAndTheReleaseClicks) {
  Down(20, 20);
  Move(100, 20);
  Move(30, 30);
  EXPECT_EQ(button.Face(), TButtonFace::Down);
  Up(30, 30);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, EveryPressOfADoubleClickCounts) {
  for (int press = 0; press < 2; ++press) {
    Down(20, 20);
    Up(20, 20);
  }
  EXPECT_EQ(clicks, 2);
}

TEST_F(SpeedButtonTest, TheRightButtonNeitherPushesNorClicks) {
  Down(20, 20, TMouseButton::Right);
  EXPECT_NE(button.Face(), TButtonFace::Down);
  Up(20, 20, TMouseButton::Right);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SpeedButtonTest, APressBesideTheButtonReleasedOverItDoesNotClick) {
  Down(100, 20);
  Move(20, 20);
  Up(20, 20);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SpeedButtonTest, UnderThePointerItIsHotOnlyWithVisualStyles) {
  Move(20, 20);
  EXPECT_EQ(button.Face(), TButtonFace::Hot);
  window.Styles = false;
  EXPECT_EQ(button.Face(), TButtonFace::Up);
  window.Styles = true;
  window.Events->MouseLeave();
  EXPECT_EQ(button.Face(), TButtonFace::Up);
}

// The platform reports an enter as a move to where the pointer is: coming back at the very pixel it
// left by lights the button again, and repaints it, with no further move.
TEST_F(SpeedButtonTest, ThePointerComingBackAtThePixelItLeftByLightsItAgain) {
  Move(20, 20);
  window.Events->MouseLeave();
  ASSERT_EQ(button.Face(), TButtonFace::Up);
  window.Invalidated.clear();
  Move(20, 20);  // the enter
  EXPECT_EQ(button.Face(), TButtonFace::Hot);
  EXPECT_EQ(window.Invalidated, (std::vector<forms::TBounds>{button.BoundsRect()}));
}

TEST_F(SpeedButtonTest, TheCaptionIsCentredAndShiftsOnePixelWhenPushedIn) {
  // "ab" is 20 x 24 in a 60 x 30 box at (10, 10): centred at (30, 13).
  std::vector<std::string> lines = window.PaintNow().Lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"face 10,10 60x30 Up", "caption 30,13 'ab' Arial/20 on Up"}));
  Down(20, 20);
  lines = window.PaintNow().Lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"face 10,10 60x30 Down", "caption 31,14 'ab' Arial/20 on Down"}));
}

// The caption is measured when its text changes, so that painting and pushing only draw; a change
// of the host's text metrics re-centres it.
TEST_F(SpeedButtonTest, TheCaptionIsMeasuredWhenItsTextChangesNotWhenPainted) {
  window.TextExtentCalls = 0;
  window.PaintNow();
  Down(20, 20);
  Up(20, 20);
  window.PaintNow();
  EXPECT_EQ(window.TextExtentCalls, 0);

  button.SetCaption("abc");   // 30 x 24: centred at (25, 13)
  EXPECT_EQ(window.TextExtentCalls, 1);
  EXPECT_EQ(window.PaintNow().Lines().back(), "caption 25,13 'abc' Arial/20 on Hot");

  window.ExtraWidthPerCharacter = 10;   // now 60 px wide: it fills the box
  window.Events->TextMetricsChanged();
  EXPECT_EQ(window.PaintNow().Lines().back(), "caption 10,13 'abc' Arial/20 on Hot");
}

TEST_F(SpeedButtonTest, PushingInRepaintsOnlyTheButton) {
  window.Invalidated.clear();
  Down(20, 20);
  EXPECT_EQ(window.Invalidated, (std::vector<forms::TBounds>{{10, 10, 60, 30}}));
}

TEST_F(SpeedButtonTest, ClickFromCodeRunsOnClick) {
  button.Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
