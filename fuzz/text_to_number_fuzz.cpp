// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes TextToNumber with arbitrary bytes: it must never crash, must accept exactly the texts of
// its grammar (but for values too large for a double), must read each to the nearest double, and
// NumberToText's texts must read back to the same text.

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

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "text_to_number_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReading(text);
  if (const auto value = TextToNumber(text)) CheckRoundTrip(*value);
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckRoundTrip(bits);
  }
  return 0;
}
