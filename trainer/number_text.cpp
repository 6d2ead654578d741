// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "exact_decimal.h"

// Whether std::to_chars and std::from_chars convert double; the build checks the standard library.
#ifndef DT_DOUBLE_CHARCONV
#define DT_DOUBLE_CHARCONV 1
#endif

namespace {

// The significant digits of a value and where its decimal point goes: 0.d1 d2 ... dn x 10^exponent.
struct TDigits {
  char digits[15];
  int count = 0;
  int exponent = 0;
};

// The digits and the decimal exponent of a scientific form "d.ddde+XX" (at most 18 digits: the
// shortest form has 17 or fewer, and the rounding below asks for 18).
using TScientific = TDecimalDigits;

#if DT_DOUBLE_CHARCONV

// Splits a scientific form "d.ddde+XX" (or "de-XX") into its digits and exponent.
TScientific ParseScientific(const char* begin, const char* end) {
  TScientific result;
  const char* p = begin;
  for (; *p != 'e'; ++p) {
    if (*p != '.') result.digits[result.count++] = *p;
  }
  ++p;
  if (*p == '+') ++p;
  std::from_chars(p, end, result.exponent10);
  return result;
}

// The value in scientific form with precision digits after the first, correctly rounded; a
// negative precision gives the shortest digits that read back as the same value.
TScientific Scientific(double magnitude, int precision) {
  char buffer[40];
  const auto [end, error] =
      precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific)
                    : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
  (void)error;  // 40 characters hold 18 digits and a three-digit exponent
  return ParseScientific(buffer, end);
}

// Reads a number in the standard library's own form, as std::from_chars does.
std::errc ReadNumber(const std::string& number, double& value) {
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc() && end != number.data() + number.size()) return std::errc::invalid_argument;
  return error;
}

#else

// A standard library without std::to_chars and std::from_chars for double (libc++ before 14,
// Emscripten's) takes the program's own exact conversions (exact_decimal.h).

// The value in scientific form with precision (0 to 17) digits after the first, correctly rounded.
TScientific Scientific(double magnitude, int precision) { return RoundedDigits(magnitude, precision + 1); }

std::errc ReadNumber(const std::string& number, double& value) { return ReadDecimal(number, value); }

#endif

// The value's first 18 significant digits, rounded to nearest, then rounded half up to 15,
// trailing zeros dropped.
TDigits SignificantDigits(double magnitude) {
  TDigits result;
#if DT_DOUBLE_CHARCONV
  // When the shortest digits that read back as a normal double number 15 or fewer, they are what
  // the rounding gives: the value lies within 2^-53 of them, far less than half a unit of the 15th
  // digit. (Subnormals have fewer bits and take the long way.) The standard library's shortest
  // digits come quicker than its 18; the program's own conversions have no shortest form.
  const TScientific shortest = Scientific(magnitude, -1);
  if (shortest.count <= 15 && magnitude >= std::numeric_limits<double>::min()) {
    std::copy_n(shortest.digits, shortest.count, result.digits);
    result.count = shortest.count;
    result.exponent = shortest.exponent10 + 1;
    return result;
  }
#endif

  const TScientific digits18 = Scientific(magnitude, 17);   // correctly rounded
  result.exponent = digits18.exponent10 + 1;
  int carry = digits18.digits[15] >= '5' ? 1 : 0;
  for (int i = 14; i >= 0; --i) {
    int d = digits18.digits[i] - '0' + carry;
    carry = d == 10 ? 1 : 0;
    result.digits[i] = static_cast<char>('0' + (d == 10 ? 0 : d));
  }
  if (carry) {   // 9,99...9 rounded up: the digit string becomes 1
    result.digits[0] = '1';
    for (int i = 1; i < 15; ++i) result.digits[i] = '0';
    ++result.exponent;
  }
  result.count = 15;
  while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
  return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the first significant digit of a decimal text stands: a value of 0.1 up to 1 has order 0,
// 1 up to 10 has order 1. Saturates far beyond any double's range.
long long DecimalOrder(std::string_view integerPart, std::string_view fractionPart,
                       std::string_view exponentPart) {
  constexpr long long kFar = 1'000'000'000;
  long long exponent = 0;
  const bool negativeExponent = !exponentPart.empty() && exponentPart.front() == '-';
  for (char c : exponentPart) {
    if (IsDigit(c)) exponent = exponent > kFar ? kFar : exponent * 10 + (c - '0');
  }
  if (negativeExponent) exponent = -exponent;

  const std::size_t firstInteger = integerPart.find_first_not_of('0');
  if (firstInteger != std::string_view::npos) {
    const auto digits = static_cast<long long>(integerPart.size() - firstInteger);
    return exponent + (digits > kFar ? kFar : digits);
  }
  const std::size_t firstFraction = fractionPart.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return -kFar;   // zero
  const auto zeros = static_cast<long long>(firstFraction);
  return exponent - (zeros > kFar ? kFar : zeros);
}

}  // namespace

std::string NumberToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const TDigits d = SignificantDigits(std::fabs(value));
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
  const int e = d.exponent;
  std::string text = value < 0 ? "-" : "";

  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      text += "0,";
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    } else if (d.count <= e) {
      text += digits;
      text.append(static_cast<std::size_t>(e - d.count), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(e));
      text += ',';
      text += digits.substr(static_cast<std::size_t>(e));
    }
    return text;
  }

  text += digits[0];
  if (d.count > 1) {
    text += ',';
    text += digits.substr(1);
  }
  text += 'E';
  text += std::to_string(e - 1);
  return text;
}

std::optional<double> TextToNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpaces = [&] { while (i < n && text[i] == ' ') ++i; };

  skipSpaces();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The number is rebuilt in the standard library's own form: digits, optional ".digits", "e" exponent.
  std::string number;
  const std::size_t integerStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view integerPart = text.substr(integerStart, i - integerStart);
  std::string_view fractionPart;
  if (i < n && text[i] == ',') {
    const std::size_t fractionStart = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fractionPart = text.substr(fractionStart, i - fractionStart);
  }
  if (integerPart.empty() && fractionPart.empty()) return std::nullopt;   // no digit at all

  std::string_view exponentPart;   // sign and digits
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    const std::size_t exponentStart = ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == digitsStart) return std::nullopt;   // an exponent needs digits
    exponentPart = text.substr(exponentStart, i - exponentStart);
  }
  skipSpaces();
  if (i != n) return std::nullopt;

  number += integerPart.empty() ? std::string_view("0") : integerPart;
  if (!fractionPart.empty()) {
    number += '.';
    number += fractionPart;
  }
  if (!exponentPart.empty()) {
    number += 'e';
    number += exponentPart.front() == '+' ? exponentPart.substr(1) : exponentPart;
  }

  double magnitude = 0;
  const std::errc error = ReadNumber(number, magnitude);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double rounds to zero; too large has no 64-bit value and is rejected.
    if (DecimalOrder(integerPart, fractionPart, exponentPart) > 0) return std::nullopt;
    magnitude = 0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}
