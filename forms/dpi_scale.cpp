// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dpi_scale.h"

#include <algorithm>
#include <cstdint>

namespace forms {

namespace {

// value * numerator / denominator to the nearest whole number, halves away from zero, as MulDiv.
int MulDivRound(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t(value) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

int TDpiScale::ToDevice(int logical) const { return MulDivRound(logical, dpi_, kLogicalDpi); }

TBounds TDpiScale::ToDevice(const TBounds& box) const {
  const int left = ToDevice(box.Left), top = ToDevice(box.Top);
  return {left, top, ToDevice(box.Right()) - left, ToDevice(box.Bottom()) - top};
}

int TDpiScale::PenToDevice(int logical) const {
  const int device = ToDevice(logical);
  return logical > 0 && device < 1 ? 1 : device;
}

int TDpiScale::PointToLogical(int device) const {
  // The largest logical x whose left edge lies at or before the device pixel.
  std::int64_t scaled = std::int64_t(device) * kLogicalDpi;
  int logical = static_cast<int>(scaled >= 0 ? scaled / dpi_ : -((-scaled + dpi_ - 1) / dpi_));
  while (ToDevice(logical + 1) <= device) ++logical;
  while (ToDevice(logical) > device) --logical;
  return logical;
}

int TDpiScale::LengthToLogical(int device) const {
  const int logical = MulDivRound(device, kLogicalDpi, dpi_);
  return device > 0 && logical < 1 ? 1 : logical;
}

TBounds TDpiScale::InsideToLogical(const TBounds& device) const {
  // The first logical edge at or after each device edge, and the last at or before it.
  int left = PointToLogical(device.Left), top = PointToLogical(device.Top);
  if (ToDevice(left) < device.Left) ++left;
  if (ToDevice(top) < device.Top) ++top;
  int right = PointToLogical(device.Right()), bottom = PointToLogical(device.Bottom());
  while (ToDevice(right) > device.Right()) --right;
  while (ToDevice(bottom) > device.Bottom()) --bottom;
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::vector<int> FitAdvances(std::span<const int> partial, int width) {
  std::vector<int> advances(partial.size());
  if (partial.empty()) return advances;
  const int natural = partial.back();
  int before = 0;
  for (std::size_t i = 0; i < partial.size(); ++i) {
    // Where character i ends once the whole text is `width` wide; the last one ends exactly there.
    const int end = natural > 0 ? MulDivRound(partial[i], width, natural) : (i + 1 == partial.size() ? width : 0);
    advances[i] = end - before;
    before = end;
  }
  return advances;
}

}  // namespace forms
