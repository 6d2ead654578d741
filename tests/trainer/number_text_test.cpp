// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two conversions between numbers and text: the exact form of the output, the grammar of the
// input, and the nearest double on reading.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nearest_double.h"
#include "number_text.h"

namespace {

// A value with every bit it holds, for failure messages.
std::string Exactly(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The correctly rounded double of a decimal text in the standard library's own dot form.
double Nearest(const std::string& dotForm) {
  const TNearestDouble read = ReadNearestDouble(dotForm);
  EXPECT_TRUE(read.whole) << dotForm;
  return read.value;
}

// (std::memcpy rather than std::bit_cast, which Emscripten's libc++ lacks.)
std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A value and the text that NumberToText must give for it.
struct TTextCase {
  double value;
  const char* text;
};

TEST(NumberToText, WritesValuesAsTheTrainerShowsThem) {
  const TTextCase cases[] = {
      {0.0, "0"},         {-0.0, "0"},         {1.0, "1"},         {0.1, "0,1"},
      {0.01, "0,01"},     {0.001, "0,001"},    {37.5, "37,5"},     {3750.0, "3750"},
      {99990.0, "99990"}, {9.9, "9,9"},        {5.7, "5,7"},       {0.3, "0,3"},
      {0.1 + 0.2, "0,3"}, {8.29, "8,29"},      {99.99, "99,99"},   {10.0, "10"},
      {100.0, "100"},     {1234.5, "1234,5"},  {0.25, "0,25"},     {12345.678, "12345,678"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << Exactly(c.value);
}

TEST(NumberToText, QuotientsJustBelowTheirDecimalsPrintAsTheDecimals) {
  // Dividend, divisor, the exact quotient and its text.
  struct TQuotientCase {
    double dividend, divisor, exact;
    const char* text;
  };
  const TQuotientCase cases[] = {
      {8.29, 0.001, 8290.0, "8290"},
      {0.95, 0.1, 9.5, "9,5"},
  };
  for (const auto& c : cases) {
    const double quotient = c.dividend / c.divisor;
    EXPECT_LT(quotient, c.exact) << "the case no longer shows the rounding it is meant to";
    EXPECT_EQ(NumberToText(quotient), c.text) << Exactly(quotient);
  }
}

TEST(NumberToText, SwitchesToTheExponentFormOutsideMinusThreeToFifteen) {
  const TTextCase cases[] = {
      {0.0001, "0,0001"},                        // E = -3: still positional
      {0.00012345, "0,00012345"},
      {0.000999999999999999, "0,000999999999999999"},
      {0.00001, "1E-5"},                         // E = -4
      {0.000015, "1,5E-5"},
      {9.99999999999999e-5, "9,99999999999999E-5"},
      {999999999999999.0, "999999999999999"},    // E = 15: still positional
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},                            // E = 16
      {1234567890123456.0, "1,23456789012346E15"},
      {12345678901234567890.0, "1,23456789012346E19"},
      {1e21, "1E21"},
      {1e100, "1E100"},
      {1.5e-300, "1,5E-300"},
      {DBL_MAX, "1,79769313486232E308"},
      {DBL_MIN, "2,2250738585072E-308"},
      {DBL_TRUE_MIN, "4,94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << Exactly(c.value);
}

TEST(NumberToText, CarryOutOfTheFirstDigitGrowsTheExponent) {
  const TTextCase cases[] = {
      {9.999999999999999, "10"},
      {0.9999999999999999, "1"},
      {0.99999999999999999, "1"},
      {99999.99999999999, "100000"},
      {0.0009999999999999999, "0,001"},
      {0.00009999999999999999, "0,0001"},        // carried back into the positional form
      {999999999999999.9, "1E15"},               // carried out of it
      {999999999999999.5, "1E15"},
      {999999999999999.4, "999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << Exactly(c.value);
}

TEST(NumberToText, RoundsTheSixteenthDigitHalfUpAfterEighteenDigits) {
  const TTextCase cases[] = {
      {100000000000000.5, "100000000000001"},    // half up, where half to even would keep ...0
      {100000000000002.5, "100000000000003"},    // half up, where half to even would keep ...2
      {100000000000001.5, "100000000000002"},
      {100000000000000.48, "100000000000000"},   // just below half
      {123456789012345.6, "123456789012346"},
      // 7,1060049405216449969...: the first 18 digits end in 450, which rounds half up to ...65,
      // where rounding the whole expansion to 15 digits at once would give ...64.
      {7.106004940521645, "7,10600494052165"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << Exactly(c.value);
}

TEST(NumberToText, NegativeValuesGetALeadingMinus) {
  const TTextCase cases[] = {
      {-1.0, "-1"},
      {-37.5, "-37,5"},
      {-0.001, "-0,001"},
      {-0.00001, "-1E-5"},
      {-1e15, "-1E15"},
      {-9.999999999999999, "-10"},
      {-100000000000000.5, "-100000000000001"},  // half up in magnitude
      {-DBL_MAX, "-1,79769313486232E308"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << Exactly(c.value);
}

// A text in the grammar and the same number in the standard library's dot form.
struct TReadCase {
  std::string text;
  std::string dotForm;
};

TEST(TextToNumber, ReadsTheWholeGrammarToTheNearestDouble) {
  const std::string zeros400(400, '0');
  const std::vector<TReadCase> cases = {
      {"0", "0"},
      {"1", "1"},
      {"37,5", "37.5"},
      {"37,50", "37.50"},
      {"37,0", "37.0"},
      {"0,1", "0.1"},
      {"0,01", "0.01"},
      {"0,001", "0.001"},
      {"99,99", "99.99"},
      {"8,29", "8.29"},
      {"0,95", "0.95"},
      {"5,7", "5.7"},
      {"007", "7"},
      {"5,", "5"},
      {",5", "0.5"},
      {"+7", "7"},
      {"-7,25", "-7.25"},
      {"+,5", "0.5"},
      {"   12,5", "12.5"},
      {"12,5   ", "12.5"},
      {"  -0,001  ", "-0.001"},
      {"1E3", "1e3"},
      {"1e3", "1e3"},
      {"1E+3", "1e3"},
      {"1E0003", "1e3"},
      {"1E0", "1"},
      {"1E-0", "1"},
      {"2,5e-3", "2.5e-3"},
      {"-1,5E-5", "-1.5e-5"},
      {"5,E2", "500"},
      {" +3,25E+2 ", "325"},
      // Ties and near-ties between two doubles.
      {"9007199254740993", "9007199254740993"},
      {"9007199254740993,0000000000000000001", "9007199254740993.0000000000000000001"},
      {"0,1000000000000000055511151231257827021181583404541015625",
       "0.1000000000000000055511151231257827021181583404541015625"},
      {"2,2250738585072011E-308", "2.2250738585072011e-308"},
      {"2,2250738585072012E-308", "2.2250738585072012e-308"},
      // The ends of the range.
      {"1E-310", "1e-310"},
      {"4,9406564584124654E-324", "4.9406564584124654e-324"},
      {"2,4703282292062328E-324", "2.4703282292062328e-324"},
      {"1,7976931348623157E308", "1.7976931348623157e308"},
      {"1,7976931348623158E308", "1.7976931348623158e308"},
      {"-1,7976931348623157E308", "-1.7976931348623157e308"},
      // Long texts.
      {"1" + zeros400 + "E-400", "1"},
      {"0," + zeros400 + "1E401", "1"},
      {"1," + zeros400 + zeros400 + "1", "1." + zeros400 + zeros400 + "1"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"1" + std::string(308, '0'), "1e308"},
  };
  for (const auto& c : cases) {
    const auto result = TextToNumber(c.text);
    ASSERT_TRUE(result.has_value()) << '"' << c.text << '"';
    const double expected = Nearest(c.dotForm);
    if (expected == 0) {
      EXPECT_EQ(*result, 0.0) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(Bits(*result), Bits(expected))
          << '"' << c.text << "\" gave " << Exactly(*result) << ", nearest is " << Exactly(expected);
    }
  }
}

TEST(TextToNumber, ReadsTooSmallValuesAsZero) {
  const std::string zeros500(500, '0');
  const std::vector<std::string> texts = {
      "1E-400", "-1E-400", "2E-324", "2,4703282292062327E-324", "1E-99999999999999999999",
      "0," + zeros500 + "1", "0E999999999999", "0,0000E99999", "-0",
  };
  for (const auto& text : texts) {
    const auto result = TextToNumber(text);
    ASSERT_TRUE(result.has_value()) << '"' << text << '"';
    EXPECT_EQ(*result, 0.0) << '"' << text << "\" gave " << Exactly(*result);
  }
}

TEST(TextToNumber, RejectsTooLargeValues) {
  const std::vector<std::string> texts = {
      "1,8E308", "1E309", "-1E309", "1,7976931348623159E308", "1E99999999999999999999",
      "1" + std::string(400, '0'), "0," + std::string(50, '0') + "1E500",
  };
  for (const auto& text : texts) EXPECT_FALSE(TextToNumber(text).has_value()) << '"' << text << '"';
}

TEST(TextToNumber, RejectsTextOutsideTheGrammar) {
  const std::vector<std::string> texts = {
      "", " ", "   ", "+", "-", "+-1", "--1", "- 1", ",", "+,", ",E5", "E5", "e5",
      "3.75", "3.", ".5", "1,2,3", "1,,2", ",,1",
      "1E", "1e", "1E+", "1e-", "1E 5", "1E5,5", "1e5e5", "1EE5", "1E+-5",
      "1 2", "1, 5", "1 ,5", "1 2 ", " 1 2", "1 E5", "1E5 5",
      "abc", "1a", "a1", "12,5x", "x12,5", "0x10", "1_000", "1'000",
      "inf", "INF", "infinity", "-inf", "nan", "NAN", "nan(1)",
      "\t1", "1\t", "1\n", std::string("1\0", 2), std::string("\0" "1", 2),
      "\xD9\xA1",   // ARABIC-INDIC DIGIT ONE
  };
  for (const auto& text : texts) EXPECT_FALSE(TextToNumber(text).has_value()) << '"' << text << '"';
}

TEST(TextToNumber, ReadsTheTrainersOwnTextsBack) {
  // 37,50 reads as 37,5 and prints back as 37,5.
  EXPECT_EQ(NumberToText(TextToNumber("37,50").value()), "37,5");
  EXPECT_EQ(TextToNumber("37,50"), TextToNumber("37,5"));
  for (const char* text : {"0,1", "0,01", "0,001", "99,99", "0,1", "37,5", "3750", "99990", "9,9"}) {
    EXPECT_EQ(NumberToText(TextToNumber(text).value()), text);
  }
}

}  // namespace
