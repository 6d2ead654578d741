// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own conversions between doubles and decimal digits, held to the standard
// library's (or, where it has none for double, the C library's) correctly rounded ones: the edges
// of the range, ties, and values drawn across every exponent.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "exact_decimal.h"
#include "nearest_double.h"

namespace {

std::string Exactly(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// RoundedDigits' answer as printf's "%.*e" writes it: "d.ddde+XX".
std::string Written(const TDecimalDigits& d) {
  std::string text(1, d.digits[0]);
  if (d.count > 1) text += '.' + std::string(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent10 < 0 ? '-' : '+', std::abs(d.exponent10));
  return text + exponent;
}

// Every count of digits of a value against printf's.
void ExpectDigitsAsPrintf(double value) {
  for (int count = 1; count <= 18; ++count) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.*e", count - 1, value);
    ASSERT_EQ(Written(RoundedDigits(value, count)), expected) << Exactly(value) << ", " << count << " digits";
  }
}

// A text read as the reference reads it, bit for bit.
void ExpectReadAsReference(const std::string& text) {
  const TNearestDouble expected = ReadNearestDouble(text);
  ASSERT_TRUE(expected.whole) << text;
  double value = -1;
  ASSERT_EQ(ReadDecimal(text, value), std::errc()) << text;
  ASSERT_EQ(Bits(value), Bits(expected.value)) << text << " gave " << Exactly(value) << ", nearest is "
                                               << Exactly(expected.value);
}

// The exact decimal text of a value, as the C library writes it.
std::string ExactText(long double value) {
  char buffer[900];
  std::snprintf(buffer, sizeof buffer, "%.800Le", value);
  return buffer;
}

// The midpoint between a positive double and the next, and the nearest long doubles either side,
// each exactly: they read as the even one of the two, the lower and the upper.
void ExpectMidpointsRounded(double value) {
  const double next = std::nextafter(value, INFINITY);
  if (std::isinf(next)) return;
  const long double middle = (static_cast<long double>(value) + next) / 2;
  ExpectReadAsReference(ExactText(middle));
  ExpectReadAsReference(ExactText(std::nextafter(middle, 0.0L)));
  ExpectReadAsReference(ExactText(std::nextafter(middle, static_cast<long double>(INFINITY))));
}

TEST(RoundedDigits, WritesTheEdgesAndTiesAsPrintf) {
  const double values[] = {
      DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX, 1, 0.1, 0.3,
      0.5, 1.5, 2.5, 9.5, 99.5, 125, 135, 0.125, 1e23, 9007199254740993.0, 5e-324, 1e-310,
      999999999999999999.0, 8.29 / 0.001, 0.95 / 0.1, 7.106004940521645, 100000000000000.5,
      // 19 significant digits, the last a 5: a tie at the 18th.
      3602879701896397.0 / 32, 1152921504606846975.0 / 1024,
  };
  for (double value : values) ExpectDigitsAsPrintf(value);
}

TEST(RoundedDigits, WritesValuesOfEveryExponentAsPrintf) {
  std::mt19937_64 draw(20260101);
  for (int i = 0; i < 3000; ++i) {
    const double value = FromBits(draw() % 0x7ff0000000000000u);   // any positive finite double
    if (value == 0) continue;
    ExpectDigitsAsPrintf(value);
  }
  for (int i = 0; i < 1000; ++i) ExpectDigitsAsPrintf(static_cast<double>(draw() % 1000000 + 1) / 1000);
}

// Either side of where 64-bit arithmetic stops sufficing (from 10^-28 to 10^20, by the count of
// digits asked for), and the ties of values with few bits.
TEST(RoundedDigits, WritesValuesOfEachDecimalOrderAsPrintf) {
  std::mt19937_64 draw(20260104);
  for (int order = -30; order <= 21; ++order) {
    const double low = std::pow(10.0, order);
    for (int i = 0; i < 40; ++i) {
      const double value = low * (1 + static_cast<double>(draw() % 9000000) / 1000000);
      ExpectDigitsAsPrintf(value);
      ExpectDigitsAsPrintf(std::ldexp(std::round(std::ldexp(value, 8 - std::ilogb(value))), std::ilogb(value) - 8));
    }
  }
}

TEST(ReadDecimal, ReadsMidpointsAndTheirNeighboursAsTheReference) {
  if (LDBL_MANT_DIG < 55) GTEST_SKIP() << "long double cannot hold the midpoint between two doubles";
  const double values[] = {DBL_TRUE_MIN, DBL_MIN, std::nextafter(DBL_MIN, 0.0), std::nextafter(DBL_MAX, 0.0),
                           1, 0.1, 9007199254740992.0, 1e23, 8.29, 0.001};
  for (double value : values) ExpectMidpointsRounded(value);
  std::mt19937_64 draw(20260102);
  for (int i = 0; i < 1000; ++i) {
    const double value = FromBits(draw() % 0x7ff0000000000000u);
    if (value != 0) ExpectMidpointsRounded(value);
  }
}

TEST(ReadDecimal, ReadsTextsOfEveryLengthAndExponentAsTheReference) {
  const std::string texts[] = {
      "0", "0.0", "000.000e5", "1", "37.5", "0.001", ".5", "5.", "1e308", "1.7976931348623157e308",
      "1.7976931348623158e308", "2.2250738585072011e-308", "2.2250738585072012e-308",
      "4.9406564584124654e-324", "2.4703282292062328e-324",
      "1e-323", "9.8813129168249309e-324", "123456789012345678901234567890e-10",
      "9007199254740993", "9007199254740993.000000000000000000000000000000000000000001",
      "1" + std::string(300, '0') + "e-300", "0." + std::string(320, '0') + "1e320",
      "0.1000000000000000055511151231257827021181583404541015625",
      "0.1000000000000000055511151231257827021181583404541015624" + std::string(900, '9'),
      "0.1000000000000000055511151231257827021181583404541015625" + std::string(900, '0'),
      "0.1000000000000000055511151231257827021181583404541015625" + std::string(900, '0') + "1",
  };
  for (const std::string& text : texts) ExpectReadAsReference(text);
  std::mt19937_64 draw(20260103);
  for (int i = 0; i < 3000; ++i) {
    const double value = FromBits(draw() % 0x7ff0000000000000u);
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", static_cast<int>(draw() % 18), value);
    ExpectReadAsReference(text);
  }
}

// Texts of 1 to 17 digits with a power of ten from 10^-26 to 10^26: either side of what a double
// multiplication or division alone reads exactly (15 digits, 10^22).
TEST(ReadDecimal, ReadsShortTextsOfSmallExponentsAsTheReference) {
  std::mt19937_64 draw(20260105);
  for (int count = 1; count <= 17; ++count) {
    for (int exponent = -26; exponent <= 26; ++exponent) {
      for (int i = 0; i < 8; ++i) {
        std::string text;
        for (int j = 0; j < count; ++j) text += static_cast<char>('0' + (j == 0 ? 1 + draw() % 9 : draw() % 10));
        ExpectReadAsReference(text + "e" + std::to_string(exponent));
        ExpectReadAsReference(text.substr(0, 1) + "." + text.substr(1) + "e" + std::to_string(exponent));
      }
    }
  }
}

TEST(ReadDecimal, TellsValuesOutOfRangeAndTextsOutsideItsForm) {
  struct TCase {
    std::string text;
    std::errc error;
  };
  const TCase cases[] = {
      {"1.7976931348623159e308", std::errc::result_out_of_range},
      {"1e309", std::errc::result_out_of_range},
      {"1" + std::string(400, '0'), std::errc::result_out_of_range},
      {"1e99999999999999999999", std::errc::result_out_of_range},
      {"1e-99999999999999999999", std::errc()},
      {"2.4703282292062327e-324", std::errc()},   // below half the least subnormal: zero
      {"", std::errc::invalid_argument},
      {".", std::errc::invalid_argument},
      {"e5", std::errc::invalid_argument},
      {"1e", std::errc::invalid_argument},
      {"1e+", std::errc::invalid_argument},
      {"1.2.3", std::errc::invalid_argument},
      {"1x", std::errc::invalid_argument},
      {"-1", std::errc::invalid_argument},
  };
  for (const TCase& c : cases) {
    double value = 7;
    EXPECT_EQ(ReadDecimal(c.text, value), c.error) << c.text;
    if (c.error == std::errc()) {
      EXPECT_EQ(value, 0.0) << c.text;
    }
  }
}

}  // namespace
