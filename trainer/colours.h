// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The colours the exercise logic hands to the window, as red-green-blue triples.

#include <cstdint>

// A colour as a red-green-blue triple.
struct TColor {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clWhite{255, 255, 255};
inline constexpr TColor clGray{128, 128, 128};
// The desktop's text and grey-text colours, at their usual values.
inline constexpr TColor clWindowText{0, 0, 0};
inline constexpr TColor clGrayText{109, 109, 109};
