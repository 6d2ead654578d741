// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Exact conversions between a double and its decimal digits, by integer arithmetic alone: for a
// standard library that converts double neither with std::to_chars nor std::from_chars, without
// the C library's printf and strtod (and the long double arithmetic they bring along).

#include <string_view>
#include <system_error>

// A positive value's first significant digits, and the power of ten of the first: d1,d2d3... x 10^exponent10.
struct TDecimalDigits {
  char digits[18];
  int count = 0;
  int exponent10 = 0;
};

// The first count (1 to 18) significant digits of a positive finite value, correctly rounded
// (a tie to the even digit), as printf's "%.*e" gives them.
TDecimalDigits RoundedDigits(double magnitude, int count);

// Reads a number in the standard library's own form (digits, optionally "." and digits, optionally
// "e", a sign and digits; at least one digit before the "e") as the nearest double, a tie to the
// even one. A value too large for a double is out of range (value unchanged); one too small reads
// as a subnormal or zero. Anything else is an invalid argument.
std::errc ReadDecimal(std::string_view number, double& value);
