// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact_decimal.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A non-negative integer of any size: 32-bit limbs, the lowest first, no zero limb on top.
struct TBig {
  std::vector<std::uint32_t> limbs;

  explicit TBig(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs.push_back(static_cast<std::uint32_t>(value));
  }

  // this = this * factor + addend.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs) {
      carry += static_cast<std::uint64_t>(limb) * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOf10(int exponent) {
    for (; exponent >= 9; exponent -= 9) MultiplyAdd(1'000'000'000, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    MultiplyAdd(rest, 0);
  }

  void ShiftLeft(int bits) {
    if (limbs.empty() || bits == 0) return;
    const int whole = bits / 32, part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs) {
        const std::uint32_t next = limb >> (32 - part);
        limb = limb << part | carry;
        carry = next;
      }
      if (carry != 0) limbs.push_back(carry);
    }
    limbs.insert(limbs.begin(), static_cast<std::size_t>(whole), 0);
  }

  int BitLength() const {
    if (limbs.empty()) return 0;
    int bits = static_cast<int>(limbs.size() - 1) * 32;
    for (std::uint32_t top = limbs.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  // Negative, zero or positive as this is less than, equal to or greater than other.
  int Compare(const TBig& other) const {
    if (limbs.size() != other.limbs.size()) return limbs.size() < other.limbs.size() ? -1 : 1;
    for (std::size_t i = limbs.size(); i-- > 0;) {
      if (limbs[i] != other.limbs[i]) return limbs[i] < other.limbs[i] ? -1 : 1;
    }
    return 0;
  }

  // this = this - other, where other is not greater.
  void Subtract(const TBig& other) {
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      const std::uint64_t taken = static_cast<std::uint64_t>(i < other.limbs.size() ? other.limbs[i] : 0) + borrow;
      borrow = limbs[i] < taken ? 1 : 0;
      limbs[i] = static_cast<std::uint32_t>(limbs[i] - taken);
    }
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  }
};

// The integer part of a quotient below 2^64, and where its remainder stands.
struct TQuotient {
  std::uint64_t whole = 0;
  int halfOrder = 0;    // the remainder against half the divisor: negative, zero or positive
  bool exact = false;   // no remainder
};

// numerator / divisor, bit by bit, where the quotient is below 2^bits (at most 64).
TQuotient Divide(TBig numerator, TBig divisor, int bits) {
  TQuotient result;
  divisor.ShiftLeft(bits);   // the remainder below stays (numerator - whole * divisor) * 2^bits
  for (int i = 0; i < bits; ++i) {
    numerator.ShiftLeft(1);
    result.whole <<= 1;
    if (numerator.Compare(divisor) >= 0) {
      numerator.Subtract(divisor);
      result.whole |= 1;
    }
  }
  result.exact = numerator.limbs.empty();
  numerator.ShiftLeft(1);
  result.halfOrder = numerator.Compare(divisor);
  return result;
}

int BitLength(std::uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

// floor(log10(2^exponent)), for |exponent| up to 1650 (2^exponent is a power of ten only at 0).
int FloorLog10OfPowerOf2(int exponent) {
  if (exponent >= 0) return static_cast<int>((static_cast<std::int64_t>(exponent) * 78913) >> 18);
  return -static_cast<int>((static_cast<std::int64_t>(-exponent) * 78913) >> 18) - 1;
}

std::uint64_t PowerOf10(int exponent) {
  std::uint64_t power = 1;
  for (; exponent > 0; --exponent) power *= 10;
  return power;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The 128-bit product of two 64-bit values, as its high and low halves.
void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
  low = middle << 32 | (lowLow & 0xffffffffu);
  high = aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
}

// mantissa * 2^exponent2 * 10^scale as Divide gives it, by 64-bit arithmetic where that suffices:
// 10^scale is 5^scale * 2^scale, and 5^scale fits 64 bits up to scale 27. False where it does not
// suffice (the long way then).
bool ScaledQuickly(std::uint64_t mantissa, int exponent2, int scale, TQuotient& result) {
  if (scale < 0 || scale > 27) return false;
  std::uint64_t five = 1;
  for (int i = 0; i < scale; ++i) five *= 5;
  std::uint64_t high = 0, low = 0;
  MultiplyWide(mantissa, five, high, low);
  const int shift = scale + exponent2;   // the product times 2^shift
  if (shift >= 0) {
    if (high != 0 || shift >= 64 || (shift > 0 && low >> (64 - shift) != 0)) return false;
    result.whole = low << shift;
    result.exact = true;
    result.halfOrder = -1;
    return true;
  }
  const int right = -shift;
  if (right >= 64 || high >> right != 0) return false;
  result.whole = high << (64 - right) | low >> right;
  const std::uint64_t remainder = low & ((std::uint64_t{1} << right) - 1), half = std::uint64_t{1} << (right - 1);
  result.exact = remainder == 0;
  result.halfOrder = remainder < half ? -1 : remainder == half ? 0 : 1;
  return true;
}

// 10^exponent as a double, exactly: 10^22 is the largest power of ten a double holds.
double ExactPowerOf10(int exponent) {
  double power = 1;
  for (; exponent > 0; --exponent) power *= 10;   // 10^k is 5^k * 2^k, 5^22 below 2^53: each product exact
  return power;
}

}  // namespace

TDecimalDigits RoundedDigits(double magnitude, int count) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = mantissa * 2^exponent2
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int exponent2 = biased == 0 ? -1074 : biased - 1075;

  // 10^order <= 2^(top - 1) <= magnitude < 2^top < 2 * 10^(order + 1), so magnitude * 10^scale
  // lies from 10^(count - 1) up to 2 * 10^count: count or count + 1 digits, below 2^62.
  const int top = BitLength(mantissa) + exponent2;
  const int order = FloorLog10OfPowerOf2(top - 1);
  const int scale = count - 1 - order;
  TQuotient quotient;
  if (!ScaledQuickly(mantissa, exponent2, scale, quotient)) {
    TBig numerator(mantissa), divisor(1);
    if (exponent2 >= 0) numerator.ShiftLeft(exponent2); else divisor.ShiftLeft(-exponent2);
    if (scale >= 0) numerator.MultiplyByPowerOf10(scale); else divisor.MultiplyByPowerOf10(-scale);
    quotient = Divide(numerator, divisor, 62);
  }

  TDecimalDigits result;
  std::uint64_t digits = quotient.whole;
  bool up = false;
  result.exponent10 = order;
  const std::uint64_t limit = PowerOf10(count);
  if (digits >= limit) {   // one digit too many: it and the remainder decide the rounding
    const int last = static_cast<int>(digits % 10);
    digits /= 10;
    ++result.exponent10;
    up = last > 5 || (last == 5 && (!quotient.exact || (digits & 1) != 0));
  } else {
    up = quotient.halfOrder > 0 || (quotient.halfOrder == 0 && (digits & 1) != 0);
  }
  if (up && ++digits == limit) {   // 9...9 rounded up
    digits /= 10;
    ++result.exponent10;
  }
  result.count = count;
  for (int i = count - 1; i >= 0; --i, digits /= 10) result.digits[i] = static_cast<char>('0' + digits % 10);
  return result;
}

std::errc ReadDecimal(std::string_view number, double& value) {
  // Every decimal midpoint between two doubles has fewer than 770 significant digits, so beyond
  // the first 800 only whether any is not zero can matter: that is kept as one more digit 1.
  constexpr std::size_t kKeptDigits = 800;
  constexpr std::int64_t kFar = 1'000'000'000;
  std::string digits;   // significant digits, from the first that is not zero
  std::int64_t exponent10 = 0;   // of the last digit kept
  bool sticky = false;
  std::size_t i = 0;
  bool anyDigit = false, fraction = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (fraction) --exponent10;
    if (digits.empty() && c == '0') continue;
    if (digits.size() < kKeptDigits) {
      digits += c;
    } else {
      ++exponent10;   // a digit past those kept
      sticky = sticky || c != '0';
    }
  }
  if (!anyDigit) return std::errc::invalid_argument;
  if (i < number.size() && number[i] == 'e') {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    const std::size_t start = i;
    std::int64_t written = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      written = written > kFar ? kFar : written * 10 + (number[i] - '0');
    }
    if (i == start) return std::errc::invalid_argument;
    exponent10 += negative ? -written : written;
  }
  if (i != number.size()) return std::errc::invalid_argument;

  if (sticky) {
    digits += '1';
    --exponent10;
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++exponent10;
  }
  if (digits.empty()) {
    value = 0;
    return std::errc();
  }
  // 10^(order - 1) <= the value < 10^order
  const std::int64_t order = static_cast<std::int64_t>(digits.size()) + exponent10;
  if (order > 309) return std::errc::result_out_of_range;   // 10^309 and more
  if (order <= -324) {   // below 10^-324, less than half the least subnormal
    value = 0;
    return std::errc();
  }
  // Up to 15 digits are a double exactly, and so is 10^k up to 10^22: one product or quotient of
  // the two, correctly rounded as every IEEE operation is, is the nearest double (where double
  // arithmetic is done in double, not in a wider type).
  if (FLT_EVAL_METHOD == 0 && digits.size() <= 15 && exponent10 >= -22 && exponent10 <= 22) {
    double whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    const double power = ExactPowerOf10(static_cast<int>(exponent10 < 0 ? -exponent10 : exponent10));
    value = exponent10 < 0 ? whole / power : whole * power;
    return std::errc();
  }

  TBig numerator(0), divisor(1);
  for (std::size_t at = 0; at < digits.size(); at += 9) {
    const std::size_t length = std::min<std::size_t>(9, digits.size() - at);
    std::uint32_t chunk = 0, factor = 1;
    for (std::size_t j = 0; j < length; ++j) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at + j] - '0');
      factor *= 10;
    }
    numerator.MultiplyAdd(factor, chunk);
  }
  if (exponent10 >= 0) {
    numerator.MultiplyByPowerOf10(static_cast<int>(exponent10));
  } else {
    divisor.MultiplyByPowerOf10(static_cast<int>(-exponent10));
  }
  // numerator * 2^shift / divisor lies between 2^62 and 2^64.
  const int shift = 63 - (numerator.BitLength() - divisor.BitLength());
  if (shift >= 0) numerator.ShiftLeft(shift); else divisor.ShiftLeft(-shift);
  const TQuotient quotient = Divide(numerator, divisor, 64);

  // The value is (whole + a fraction, not zero unless exact) * 2^-shift, from 2^binary up to 2^(binary + 1).
  const std::uint64_t whole = quotient.whole;
  const int length = BitLength(whole);
  int binary = length - 1 - shift;
  if (binary > 1023) return std::errc::result_out_of_range;
  const int kept = binary >= -1022 ? 53 : binary + 1075;   // the bits a double holds of it
  const int dropped = length - kept;
  std::uint64_t mantissa = 0;
  if (dropped <= 64) {
    mantissa = dropped == 64 ? 0 : whole >> dropped;
    const bool half = (whole >> (dropped - 1) & 1) != 0;
    const bool rest = (whole & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0 || !quotient.exact;
    if (half && (rest || (mantissa & 1) != 0)) ++mantissa;
  }
  std::uint64_t bits = mantissa;   // a subnormal (one rounded up to 2^52 is the least normal)
  if (kept == 53) {
    if (mantissa == std::uint64_t{1} << 53) {
      mantissa >>= 1;
      if (++binary > 1023) return std::errc::result_out_of_range;
    }
    bits = static_cast<std::uint64_t>(binary + 1023) << 52 | (mantissa & ((std::uint64_t{1} << 52) - 1));
  }
  std::memcpy(&value, &bits, sizeof value);
  return std::errc();
}
