// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes TextToNumber with arbitrary bytes: it must never crash, must accept exactly the texts of
// its grammar (but for values too large for a double), must read each to the nearest double, and
// NumberToText's texts must read back to the same text. Built with DT_DOUBLE_CHARCONV=0 it fuzzes
// the number texts on the program's own exact conversions (as the page converts), and those
// conversions themselves against the C library's.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "number_text.h"

#ifndef DT_DOUBLE_CHARCONV
#define DT_DOUBLE_CHARCONV 1
#endif
#if !DT_DOUBLE_CHARCONV
#include "exact_decimal.h"
#endif

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %s: \"%.*s\"\n", DT_DOUBLE_CHARCONV ? "text_to_number_fuzz" : "own_conversions_fuzz",
               what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// The grammar as a table-driven automaton, written apart from the reader it checks:
// spaces, sign, digits, comma, digits, exponent (E or e, sign, digits), spaces; a digit or a
// comma with digits after the sign.
class TGrammar {
 public:
  static bool Matches(std::string_view text) {
    int state = kStart;
    for (const char c : text) {
      state = kNext[state][ClassOf(c)];
      if (state == kReject) return false;
    }
    return kAccepting[state];
  }

 private:
  enum { kSpace, kSign, kDigit, kComma, kExponent, kOther, kClasses };
  enum {
    kStart, kSigned, kInteger, kCommaAfterDigits, kLoneComma, kFraction,
    kExponentLetter, kExponentSign, kExponentDigits, kTrailing, kStates, kReject = -1
  };
  static int ClassOf(char c) {
    if (c == ' ') return kSpace;
    if (c == '+' || c == '-') return kSign;
    if (c >= '0' && c <= '9') return kDigit;
    if (c == ',') return kComma;
    if (c == 'E' || c == 'e') return kExponent;
    return kOther;
  }
  static constexpr int R = kReject;
  //                                 space      sign           digit           comma              E               other
  static constexpr int kNext[kStates][kClasses] = {
      /* kStart            */ {kStart,    kSigned,       kInteger,       kLoneComma,        R,              R},
      /* kSigned           */ {R,         R,             kInteger,       kLoneComma,        R,              R},
      /* kInteger          */ {kTrailing, R,             kInteger,       kCommaAfterDigits, kExponentLetter, R},
      /* kCommaAfterDigits */ {kTrailing, R,             kFraction,      R,                 kExponentLetter, R},
      /* kLoneComma        */ {R,         R,             kFraction,      R,                 R,              R},
      /* kFraction         */ {kTrailing, R,             kFraction,      R,                 kExponentLetter, R},
      /* kExponentLetter   */ {R,         kExponentSign, kExponentDigits, R,                R,              R},
      /* kExponentSign     */ {R,         R,             kExponentDigits, R,                R,              R},
      /* kExponentDigits   */ {kTrailing, R,             kExponentDigits, R,                R,              R},
      /* kTrailing         */ {kTrailing, R,             R,              R,                 R,              R},
  };
  static constexpr bool kAccepting[kStates] = {false, false, true, true, false, true,
                                               false, false, true, true};
};

// The C library's correctly rounded reading of a text of the grammar, in its own dot form.
// Sets overflow when the value is beyond the largest double.
double Reference(std::string_view text, bool& overflow) {
  std::string dotForm;
  for (const char c : text) {
    if (c != ' ') dotForm += c == ',' ? '.' : c;
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(dotForm.c_str(), &end);
  if (end != dotForm.c_str() + dotForm.size()) Fail("strtod did not read the whole text", text);
  overflow = std::isinf(value);
  return value;
}

void CheckReading(std::string_view text) {
  const auto result = TextToNumber(text);
  const bool inGrammar = TGrammar::Matches(text);
  if (result && !inGrammar) Fail("accepted a text outside the grammar", text);
  if (!inGrammar) return;

  bool overflow = false;
  const double nearest = Reference(text, overflow);
  if (!result) {
    if (!overflow) Fail("rejected a text of the grammar whose value fits a double", text);
    return;
  }
  if (overflow) Fail("accepted a value beyond the largest double", text);
  if (!std::isfinite(*result)) Fail("read a value that is not finite", text);
  const bool same = nearest == 0 ? *result == 0
                                 : std::bit_cast<std::uint64_t>(*result) == std::bit_cast<std::uint64_t>(nearest);
  if (!same) Fail("did not read the nearest double", text);
}

// NumberToText(x) is in the grammar, and reads back to a value with the same text.
void CheckRoundTrip(double x) {
  if (!std::isfinite(x)) return;
  const std::string text = NumberToText(x);
  if (!TGrammar::Matches(text)) Fail("NumberToText wrote a text outside the grammar", text);
  const auto back = TextToNumber(text);
  if (!back) {
    // Only the 15-digit text of a value next to the largest double may lie beyond it.
    bool overflow = false;
    Reference(text, overflow);
    if (!overflow) Fail("NumberToText's text was not read back", text);
    return;
  }
  if (NumberToText(*back) != text) Fail("text changed on reading back", text);
}

#if !DT_DOUBLE_CHARCONV
// The own conversions' reading form: digits with at most one "." among them (at least one digit),
// then optionally "e", a sign or none, and digits.
bool IsDecimalForm(std::string_view text) {
  std::size_t i = 0;
  bool anyDigit = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) point = true;
    else if (text[i] >= '0' && text[i] <= '9') anyDigit = true;
    else break;
  }
  if (!anyDigit) return false;
  if (i == text.size()) return true;
  if (text[i++] != 'e') return false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {}
  return i > digits && i == text.size();
}

// ReadDecimal reads exactly its form, each text to strtod's value (correctly rounded in glibc),
// and a value beyond the largest double as out of range.
void CheckReadDecimal(std::string_view text) {
  double value = -1;
  const std::errc result = ReadDecimal(text, value);
  if (!IsDecimalForm(text)) {
    if (result != std::errc::invalid_argument) Fail("ReadDecimal accepted a text outside its form", text);
    return;
  }
  const std::string copy(text);
  errno = 0;
  const double nearest = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(nearest)) {
    if (result != std::errc::result_out_of_range) Fail("ReadDecimal read a value beyond the largest double", text);
    return;
  }
  if (result != std::errc()) Fail("ReadDecimal refused a text of its form", text);
  if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(nearest))
    Fail("ReadDecimal did not read the nearest double", text);
}

// RoundedDigits gives printf's "%.*e" digits and exponent for a positive finite value.
void CheckRoundedDigits(double x, int count) {
  x = std::fabs(x);
  if (!std::isfinite(x) || x == 0) return;
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.*e", count - 1, x);
  std::string digits;
  const char* p = printed;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  const TDecimalDigits own = RoundedDigits(x, count);
  if (own.count != count || std::string_view(own.digits, static_cast<std::size_t>(own.count)) != digits ||
      own.exponent10 != exponent)
    Fail("RoundedDigits differs from printf's digits", printed);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReading(text);
  if (const auto value = TextToNumber(text)) CheckRoundTrip(*value);
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckRoundTrip(bits);
#if !DT_DOUBLE_CHARCONV
    CheckRoundedDigits(bits, size > sizeof bits ? 1 + data[sizeof bits] % 18 : 17);
#endif
  }
#if !DT_DOUBLE_CHARCONV
  CheckReadDecimal(text);
#endif
  return 0;
}
