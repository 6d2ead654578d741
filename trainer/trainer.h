// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The exercise logic: the trainer's state, the exercise generator, answer entry and check.
// Every operation is total on every state; the window only shows the captions held here.

#include <functional>
#include <string>
#include <string_view>

#include "colours.h"

// The current exercise: dividend and divisor as text and as numbers, and their quotient.
struct TExercise {
  std::string DividendText;   // as built from the draws, e.g. "37,50" or "37,0"
  std::string DivisorText;    // "0,1", "0,01" or "0,001"
  double Dividend = 0;
  double Divisor = 0;
  double Quotient = 0;
  friend bool operator==(const TExercise&, const TExercise&) = default;
};

// The whole state of the trainer: the exercise and the captions of the exercise line's five labels.
struct TTrainerState {
  TExercise Exercise;
  std::string L_pr1;          // the dividend as shown
  std::string Lbl_z = ".";    // the division sign; the layout's caption until the first exercise
  std::string L_pr2;          // the divisor followed by " = "
  std::string L_otv;          // the answer being typed
  std::string L_ver;          // the verdict or hint; empty when there is none
  TColor VerdictColour = clRed;
  friend bool operator==(const TTrainerState&, const TTrainerState&) = default;
};

// The texts the pupil reads.
inline constexpr std::string_view kHintOpenExercise = "Откройте пример!";
inline constexpr std::string_view kVerdictRight = "верно";
inline constexpr std::string_view kVerdictWrong = "ошибка";

// The program's one pseudo-random source: a whole number from 0 to n - 1, every value equally likely.
int RandomBelow(int n);
// Seeds the program's random source from the clock.
void SeedRandom();

// A source of draws for NewExercise; the program's own is RandomBelow.
using TRandomBelow = std::function<int(int)>;

// Makes a new random exercise (three draws: a, b, then k) and resets the exercise line.
void NewExercise(TTrainerState& state, const TRandomBelow& randomBelow = RandomBelow);

// Answer entry and check.
void AppendDigit(TTrainerState& state, std::string_view digit);
void AppendComma(TTrainerState& state);
void DeleteLast(TTrainerState& state);
void CheckAnswer(TTrainerState& state);
// The text a right answer must equal: the quotient as NumberToText writes it.
std::string ReferenceText(const TTrainerState& state);
