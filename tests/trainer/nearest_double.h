// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The correctly rounded double of a decimal text in the standard library's own dot form ("37.5"),
// read independently of the conversions under test: std::from_chars where the standard library
// has it for double, else the C library's strtod (correctly rounded in glibc and musl).

#include <string>

#if DT_DOUBLE_CHARCONV
#include <charconv>
#else
#include <cstdlib>
#endif

// Whether the whole text was read, and its value.
struct TNearestDouble {
  bool whole = false;
  double value = 0;
};

inline TNearestDouble ReadNearestDouble(const std::string& dotForm) {
  TNearestDouble result;
#if DT_DOUBLE_CHARCONV
  const auto [end, error] = std::from_chars(dotForm.data(), dotForm.data() + dotForm.size(), result.value);
  result.whole = error == std::errc() && end == dotForm.data() + dotForm.size();
#else
  char* end = nullptr;
  result.value = std::strtod(dotForm.c_str(), &end);
  result.whole = end == dotForm.c_str() + dotForm.size();
#endif
  return result;
}
