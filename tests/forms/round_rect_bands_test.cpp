// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GDI's rounded-rectangle region worked out by RoundRectBands, against GDI's own pixels.

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "forms/round_rect_bands.h"
#include "gdi_round_rect.h"

namespace {

using forms::RoundRectBands;
using forms::TRegionBand;

// The columns the bands cover in row y: [left, right), or {0, 0} for none.
std::pair<int, int> RowSpan(const std::vector<TRegionBand>& bands, int y) {
  for (const TRegionBand& band : bands)
    if (band.Top <= y && y < band.Bottom) return {band.Left, band.Right};
  return {0, 0};
}

bool Contains(const std::vector<TRegionBand>& bands, int x, int y) {
  const auto [left, right] = RowSpan(bands, y);
  return left <= x && x < right;
}

TEST(RoundRectBands, HoldsGdisPixelsOfTheWindowsRegion) {
  const std::vector<TRegionBand> bands = RoundRectBands(0, 0, 393, 612, 25, 25);
  for (const gdi::TPixelCase& c : gdi::kRegion1x) EXPECT_EQ(Contains(bands, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(RoundRectBands, IsGdisRegionRowByRowAtTwiceTheSize) {
  const std::vector<TRegionBand> bands = RoundRectBands(0, 0, 786, 1224, 50, 50);
  const int corner = static_cast<int>(gdi::kCornerInsets2x.size());
  for (int y = 0; y < gdi::kBottom2x; ++y) {
    int inset = 0;
    if (y < corner) inset = gdi::kCornerInsets2x[y];
    if (y >= gdi::kBottom2x - corner) inset = gdi::kCornerInsets2x[gdi::kBottom2x - 1 - y];
    ASSERT_EQ(RowSpan(bands, y), std::pair(inset, gdi::kRight2x - inset)) << "row " << y;
  }
  EXPECT_EQ(RowSpan(bands, gdi::kBottom2x), std::pair(0, 0));   // GDI leaves out the last row
}

// Bands run from top to bottom without overlap, and rows of the same span are one band.
TEST(RoundRectBands, AreOrderedAndMerged) {
  const std::vector<TRegionBand> bands = RoundRectBands(0, 0, 393, 612, 25, 25);
  ASSERT_FALSE(bands.empty());
  for (std::size_t i = 1; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].Top, bands[i - 1].Bottom) << i;
    EXPECT_FALSE(bands[i].Left == bands[i - 1].Left && bands[i].Right == bands[i - 1].Right) << i;
  }
}

// Boxes given the other way round, and ellipses too small to round anything.
TEST(RoundRectBands, TakesAnyCornerOrderAndSmallEllipsesGiveARectangle) {
  const std::vector<TRegionBand> rectangle{{20, 59, 10, 49}};
  EXPECT_EQ(RoundRectBands(10, 20, 50, 60, 1, 1), rectangle);
  EXPECT_EQ(RoundRectBands(10, 20, 50, 60, 0, 0), rectangle);
  EXPECT_EQ(RoundRectBands(50, 60, 10, 20, 1, 1), rectangle);
  EXPECT_EQ(RoundRectBands(50, 60, 10, 20, 25, 25), RoundRectBands(10, 20, 50, 60, 25, 25));
  EXPECT_EQ(RoundRectBands(0, 0, 393, 612, -25, -25), RoundRectBands(0, 0, 393, 612, 25, 25));
}

TEST(RoundRectBands, IsMirroredInBothAxes) {
  for (const auto& [width, height, ellipse] : {std::tuple{393, 612, 25}, {590, 918, 38}, {786, 1224, 50}}) {
    const std::vector<TRegionBand> bands = RoundRectBands(0, 0, width, height, ellipse, ellipse);
    for (int y = 0; y < height - 1; ++y) {
      const auto [left, right] = RowSpan(bands, y);
      ASSERT_EQ(left, width - 1 - right) << width << " row " << y;
      ASSERT_EQ(RowSpan(bands, height - 2 - y), std::pair(left, right)) << width << " row " << y;
    }
  }
}

}  // namespace
