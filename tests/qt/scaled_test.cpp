// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 at a device pixel ratio of 2 (QT_SCALE_FACTOR=2): everything drawn at device resolution.

#include <QImage>
#include <QTest>

#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "Unit1.h"
#include "gdi_region_2x.h"
#include "qcolor_print.h"
#include "qt_window.h"

namespace {

const QColor kGrey(128, 128, 128), kBlue(95, 140, 200), kWhite(255, 255, 255), kDesktop(255, 0, 255);

// Form1 shown on a window of twice the device pixels, with its first exercise fixed.
class Form1Scaled : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(window_.Widget().devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_.Widget()));
  }
  // The window in device pixels, on a magenta desktop where the region leaves it out.
  QImage Frame() {
    QImage frame(786, 1224, QImage::Format_RGB32);
    frame.setDevicePixelRatio(2);
    frame.fill(kDesktop);
    window_.Widget().render(&frame);
    return frame;
  }
  forms::qt::TQtWindow window_;
  TForm1 form_{window_, [draws = std::make_shared<int>(0)](int) { return std::array{99, 99, 2}[(*draws)++ % 3]; }};
};

}  // namespace

TEST_F(Form1Scaled, PaintsEveryDevicePixel) {
  const QImage grabbed = window_.Widget().grab().toImage();
  EXPECT_EQ(grabbed.size(), QSize(786, 1224));
  EXPECT_EQ(form_.State().L_pr1, "99,99");
}

// A one-pixel line covers exactly two device columns; the 3-pixel blue lines exactly six.
TEST_F(Form1Scaled, LinesAreSharpAtDeviceResolution) {
  const QImage frame = Frame();
  struct TCase { int x, y; QColor colour; };
  const TCase cases[] = {
      {31, 300, kWhite}, {32, 300, kGrey}, {33, 300, kGrey}, {34, 300, kWhite},   // Shape5's left edge
      {0, 600, kBlue},   {5, 600, kBlue},  {6, 600, kWhite}, {7, 600, kWhite},    // the left blue lines
      {8, 600, kBlue},   {13, 600, kBlue}, {14, 600, kWhite},
  };
  for (const TCase& c : cases) EXPECT_EQ(frame.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
}

// The region the window asks the window system for is GDI's region of the doubled box, built in
// device pixels: CreateRoundRectRgn(0, 0, 786, 1224, 50, 50), not the 1x corner steps doubled.
TEST_F(Form1Scaled, TheRegionInDevicePixelsIsGdisRegionAtTwiceTheSize) {
  EXPECT_EQ(window_.Shape().DeviceRegion(forms::TDpiScale(forms::qt::DpiOf(window_.Widget().devicePixelRatioF()))), gdi::RoundRectRegion2x());
}

// Where the platform takes no native shape (as here, offscreen), Qt's mask of the 1x region stands
// in: the top row's first 9 pixels are 18 device pixels.
TEST_F(Form1Scaled, WithoutANativeShapeTheRegionCoversTheSameLogicalPixels) {
  const QImage frame = Frame();
  EXPECT_EQ(frame.pixelColor(17, 0), kDesktop);
  EXPECT_EQ(frame.pixelColor(17, 1), kDesktop);
  EXPECT_NE(frame.pixelColor(18, 0), kDesktop);
  EXPECT_EQ(frame.pixelColor(785, 600), kDesktop);  // GDI's region leaves out the last column
  EXPECT_NE(frame.pixelColor(783, 600), kDesktop);
}

// Text scaled up from one device pixel per pixel would come in uniform 2 x 2 blocks; text drawn at
// device resolution has edges inside the blocks.
TEST_F(Form1Scaled, TextIsDrawnAtDeviceResolution) {
  const QImage frame = Frame();
  int finerBlocks = 0;
  for (int y = 250; y < 330; y += 2)          // the exercise line, logical rows 125 to 165
    for (int x = 40; x < 700; x += 2) {
      const QColor c = frame.pixelColor(x, y);
      if (frame.pixelColor(x + 1, y) != c || frame.pixelColor(x, y + 1) != c || frame.pixelColor(x + 1, y + 1) != c)
        ++finerBlocks;
    }
  EXPECT_GT(finerBlocks, 50);
}
