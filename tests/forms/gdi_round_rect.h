// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// GDI's CreateRoundRectRgn for the main window's region, as Windows makes it: the reference that
// RoundRectBands is tested against (every platform's region is tested against RoundRectBands).

#include <array>

namespace gdi {

// A pixel of CreateRoundRectRgn(0, 0, 393, 612, 25, 25), and whether the region holds it: the
// corner steps, and the last column and row that GDI leaves out.
struct TPixelCase {
  int x, y;
  bool inside;
};
inline constexpr TPixelCase kRegion1x[] = {
    {0, 0, false},    {8, 0, false},    {9, 0, true},     {0, 8, false},    {0, 9, true},
    {3, 3, false},    {4, 3, true},     {1, 7, true},     {0, 7, false},    {196, 0, true},
    {383, 0, false},  {382, 0, true},   {391, 9, true},   {391, 8, false},  {392, 300, false},
    {391, 300, true}, {0, 601, true},   {0, 602, false},  {9, 610, true},   {8, 610, false},
    {196, 610, true}, {196, 611, false}, {391, 610, false}, {382, 610, true},
};

// CreateRoundRectRgn(0, 0, 786, 1224, 50, 50), the window's region at 2x, as GetRegionData lists
// it: rows 0 .. 1222, each from its corner inset up to 785 minus that inset. How far each of the
// first 20 rows starts in from the left; the last 20 rows mirror them upwards, and every row
// between spans the full width.
inline constexpr int kRight2x = 785, kBottom2x = 1223;
inline constexpr std::array<int, 20> kCornerInsets2x = {20, 17, 14, 12, 11, 10, 8, 7, 6, 6,
                                                          5,  4,  3,  3,  2,  2,  2, 1, 1, 1};

}  // namespace gdi
