// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 at a fractional device pixel ratio (QT_SCALE_FACTOR=1.5): the picture's lines and the
// frames stay crisp, every device pixel of them either the line's colour or the background's.

#include <QImage>
#include <QTest>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Unit1.h"
#include "qcolor_print.h"
#include "qt_window.h"

namespace {

const QColor kGrey(128, 128, 128), kBlue(95, 140, 200), kWhite(255, 255, 255);

// Form1 shown at 1.5 device pixels per pixel.
class Form1AtOneAndAHalf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(window_.Widget().devicePixelRatioF(), 1.5) << "run with QT_SCALE_FACTOR=1.5";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_.Widget()));
    frame_ = window_.Widget().grab().toImage();
    ASSERT_EQ(frame_.size(), QSize(590, 918));
  }
  // The device pixels of a run, along a row (dy = 0) or a column, as colour letters: the line's
  // colour 'L', white '.', anything else '?'.
  std::string Run(int x, int y, int dx, int dy, int count, const QColor& line) const {
    std::string run;
    for (int i = 0; i < count; ++i) {
      const QColor c = frame_.pixelColor(x + i * dx, y + i * dy);
      run += c == line ? 'L' : c == kWhite ? '.' : '?';
    }
    return run;
  }
  forms::qt::TQtWindow window_;
  TForm1 form_{window_, [draws = std::make_shared<int>(0)](int) { return std::array{99, 99, 2}[(*draws)++ % 3]; }};
  QImage frame_;
};

}  // namespace

// The two blue lines are 3 pixels each with a 1-pixel gap on the left (x 0-2, 4-6) and a 2-pixel
// gap on the right (x 384-386, 389-391): at 1.5 each line is 5 device columns and each gap whole.
TEST_F(Form1AtOneAndAHalf, TheBlueLinesAndTheirGapsCoverWholeDevicePixels) {
  struct TCase { const char* where; int x, y, dx, dy, count; const char* expected; };
  const TCase cases[] = {
      {"left, across", 0, 450, 1, 0, 14, "LLLLL.LLLLL..."},
      {"right, across", 573, 450, 1, 0, 16, "...LLLLL....LLLL"},   // the region cuts column 589
      {"top, down", 450, 0, 0, 1, 8, "LLLLL..."},
      {"bottom, up", 450, 911, 0, -1, 9, "LLLLL...."},             // x 4's line; the region cuts row 917
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Run(c.x, c.y, c.dx, c.dy, c.count, kBlue), c.expected) << c.where;
}

// Shape5's 1-pixel grey frame (left edge at x 16) is whole device columns too.
TEST_F(Form1AtOneAndAHalf, TheExercisesFrameIsCrisp) {
  const std::string run = Run(20, 225, 1, 0, 10, kGrey);
  EXPECT_EQ(run.find('?'), std::string::npos) << run;
  EXPECT_NE(run.find('L'), std::string::npos) << run;
}
