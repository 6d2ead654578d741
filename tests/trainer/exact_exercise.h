// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test helpers: a scripted draw source for NewExercise, and every text of an exercise worked out
// with whole numbers only, so that no expectation comes from the code under test.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "trainer.h"

// Hands NewExercise the given draws in order and records the bounds it asked for.
struct TScriptedDraws {
  explicit TScriptedDraws(std::vector<int> draws) : values(std::move(draws)) {}

  std::vector<int> values;
  std::vector<int> bounds;
  std::size_t next = 0;

  TRandomBelow Source() {
    return [this](int n) {
      bounds.push_back(n);
      return next < values.size() ? values[next++] : 0;
    };
  }
};

// A non-negative number of hundredths written as the trainer writes numbers: no trailing zeros
// after the comma, no comma without decimals.
inline std::string HundredthsText(long long hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const int cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    text += ',';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

// What the exercise line and the reference answer must read for the draws a, b and k.
struct TExactExercise {
  std::string DividendText;   // as built from the draws
  std::string L_pr1;          // the dividend as shown
  std::string L_pr2;          // the divisor followed by " = "
  std::string Reference;      // the exact quotient

  static TExactExercise For(int a, int b, int k) {
    if (a == 0 && b == 0) b = 1;
    // b below 10 is one decimal (37,5), from 10 on two (37,50).
    const long long dividend = a * 100LL + (b < 10 ? b * 10LL : b);
    static const char* const kDivisorTexts[] = {"0,1", "0,01", "0,001"};
    static const long long kScales[] = {10, 100, 1000};
    return {std::to_string(a) + "," + std::to_string(b), HundredthsText(dividend),
            std::string(kDivisorTexts[k]) + " = ", HundredthsText(dividend * kScales[k])};
  }
};
