// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Logical pixels on the device pixels of 100 % to 250 % screens: what lengths and places become,
// where a click lands, and text set to the width its logical extent covers.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "forms/dpi_scale.h"

namespace forms {
namespace {

constexpr int kDensities[] = {96, 120, 144, 168, 192, 240};

// A logical length or place and what it becomes at a density.
struct TDeviceCase {
  int dpi, logical, device;
};

constexpr TDeviceCase kDeviceCases[] = {
    {96, 393, 393},   {96, 120, 120},   {120, 393, 491},  {120, 612, 765},  {120, 25, 31},
    {144, 393, 590},  {144, 612, 918},  {144, 120, 180},  {144, 40, 60},    {144, 25, 38},   // 37.5 up
    {144, 3, 5},      {192, 393, 786},  {192, 612, 1224}, {192, 120, 240},  {192, 40, 80},
    {192, 25, 50},    {144, -5, -8},    {120, 0, 0},
};

TEST(DpiScaleTest, LengthsAndPlacesRoundToTheNearestDevicePixel) {
  for (const TDeviceCase& c : kDeviceCases)
    EXPECT_EQ(TDpiScale(c.dpi).ToDevice(c.logical), c.device) << c.dpi << " dpi, " << c.logical;
}

TEST(DpiScaleTest, TouchingBoxesStillTouch) {
  for (int dpi : kDensities) {
    const TDpiScale scale(dpi);
    for (int left = 0; left < 40; ++left) {
      const TBounds a = scale.ToDevice(TBounds{left, 3, 7, 5}), b = scale.ToDevice(TBounds{left + 7, 8, 11, 5});
      EXPECT_EQ(b.Left, a.Right()) << dpi << " dpi, " << left;
      EXPECT_EQ(b.Top, a.Bottom()) << dpi << " dpi, " << left;
    }
  }
}

TEST(DpiScaleTest, PensAreAtLeastOnePixel) {
  EXPECT_EQ(TDpiScale(96).PenToDevice(1), 1);
  EXPECT_EQ(TDpiScale(144).PenToDevice(1), 2);
  EXPECT_EQ(TDpiScale(144).PenToDevice(3), 5);
  EXPECT_EQ(TDpiScale(48).PenToDevice(1), 1);   // below 96 dpi a hairline stays
  EXPECT_EQ(TDpiScale(48).PenToDevice(0), 0);
}

TEST(DpiScaleTest, AClickLandsOnTheLogicalPixelThatCoversIt) {
  for (int dpi : kDensities) {
    const TDpiScale scale(dpi);
    for (int device = -60; device < 1300; ++device) {
      const int logical = scale.PointToLogical(device);
      ASSERT_LE(scale.ToDevice(logical), device) << dpi << " dpi, " << device;
      ASSERT_GT(scale.ToDevice(logical + 1), device) << dpi << " dpi, " << device;
    }
  }
}

TEST(DpiScaleTest, MeasuredLengthsBecomeTheNearestLogicalLength) {
  EXPECT_EQ(TDpiScale(144).LengthToLogical(149), 99);   // 99.33
  EXPECT_EQ(TDpiScale(144).LengthToLogical(148), 99);   // 98.67
  EXPECT_EQ(TDpiScale(192).LengthToLogical(57), 29);    // 28.5 up
  EXPECT_EQ(TDpiScale(240).LengthToLogical(1), 1);      // a visible text is never 0 wide
  EXPECT_EQ(TDpiScale(240).LengthToLogical(0), 0);
  EXPECT_EQ(TDpiScale(0).Dpi(), 96);                    // no density known: the logical one
}

TEST(DpiScaleTest, AWorkAreaInLogicalPixelsLiesWithinItsDevicePixels) {
  // 1366 x 720 at 125 % (a task bar of 48 device pixels under it): 1093 x 576 (1366.25 rounds to 1366).
  EXPECT_EQ(TDpiScale(120).InsideToLogical({0, 0, 1366, 720}), (TBounds{0, 0, 1093, 576}));
  EXPECT_EQ(TDpiScale(120).InsideToLogical({0, 0, 1280, 752}), (TBounds{0, 0, 1024, 601}));
  EXPECT_EQ(TDpiScale(96).InsideToLogical({0, 0, 640, 440}), (TBounds{0, 0, 640, 440}));
  for (int dpi : kDensities) {
    const TDpiScale scale(dpi);
    for (int left : {-1367, -3, 0, 5, 1920}) {
      for (int width : {200, 721, 1366}) {
        const TBounds device{left, left / 2, width, width - 100};
        const TBounds logical = scale.InsideToLogical(device);
        const TBounds back = scale.ToDevice(logical);
        EXPECT_GE(back.Left, device.Left) << dpi << " dpi, " << left;
        EXPECT_GE(back.Top, device.Top) << dpi << " dpi, " << left;
        EXPECT_LE(back.Right(), device.Right()) << dpi << " dpi, " << left;
        EXPECT_LE(back.Bottom(), device.Bottom()) << dpi << " dpi, " << left;
        // and no logical pixel more would still fit
        EXPECT_LT(scale.ToDevice(logical.Left - 1), device.Left) << dpi << " dpi, " << left;
        EXPECT_GT(scale.ToDevice(logical.Right() + 1), device.Right()) << dpi << " dpi, " << left;
      }
    }
  }
}

// A text's natural extents, the width it must take, and the advances that give it.
struct TFitCase {
  std::vector<int> partial;
  int width;
  std::vector<int> advances;
};

TEST(FitAdvancesTest, TextEndsExactlyAtItsWidthWithEveryGapChangedByAtMostAPixel) {
  const TFitCase cases[] = {
      {{10, 20, 30}, 30, {10, 10, 10}},       // already that wide: untouched
      {{10, 20, 30}, 31, {10, 11, 10}},
      {{10, 20, 30}, 29, {10, 9, 10}},
      {{19, 38, 45, 64, 83}, 85, {19, 20, 7, 20, 19}},
      {{21}, 22, {22}},                        // one character: only its advance changes
      {{}, 5, {}},
      {{0, 0}, 3, {0, 3}},                     // nothing to spread over: the last one takes it
  };
  for (const TFitCase& c : cases) {
    const std::vector<int> advances = FitAdvances(c.partial, c.width);
    EXPECT_EQ(advances, c.advances) << c.width;
    if (!c.partial.empty()) {
      EXPECT_EQ(std::accumulate(advances.begin(), advances.end(), 0), c.width);
    }
  }
}

}  // namespace
}  // namespace forms
