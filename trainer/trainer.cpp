// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer.h"

#include <chrono>
#include <random>

#include "number_text.h"

namespace {

// The program's one pseudo-random engine.
std::mt19937_64& Engine() {
  // Built on the first call with the default seed, so the draws repeat from run to run until
  // SeedRandom is called.
  static std::mt19937_64 engine;
  return engine;
}

// The divisors by the third draw: one tenth, one hundredth, one thousandth.
constexpr double kDivisors[] = {0.1, 0.01, 0.001};

}  // namespace

int RandomBelow(int n) {
  // The distribution needs an upper bound no lower than 0, so n of 1 or less returns 0 and takes
  // nothing from the engine.
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Engine());
}

void SeedRandom() {
  Engine().seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void NewExercise(TTrainerState& state, const TRandomBelow& randomBelow) {
  const double a = randomBelow(100);
  double b = randomBelow(100);
  // Two zero draws would make the dividend 0; b = 1 turns them into "0,1".
  if (a == 0 && b == 0) b = 1;

  TExercise& exercise = state.Exercise;
  // b is appended without padding: draws of 37 and 5 give "37,5", the same value as 37 and 50.
  exercise.DividendText = NumberToText(a) + "," + NumberToText(b);
  const int k = randomBelow(3);
  exercise.DivisorText = NumberToText(kDivisors[k >= 0 && k < 3 ? k : 0]);
  // Both texts are our own and always in the grammar.
  exercise.Dividend = TextToNumber(exercise.DividendText).value_or(0);
  exercise.Divisor = TextToNumber(exercise.DivisorText).value_or(0);
  // Binary noise from the division stays in Quotient; NumberToText rounds it away at 15 digits
  // when the answer is checked.
  exercise.Quotient = exercise.Dividend / exercise.Divisor;

  state.L_ver.clear();
  state.L_otv.clear();
  state.Lbl_z = " : ";
  state.L_pr1 = NumberToText(exercise.Dividend);
  state.L_pr2 = NumberToText(exercise.Divisor) + " = ";
}

void AppendDigit(TTrainerState& state, std::string_view digit) {
  if (state.L_pr1.empty()) {
    state.L_ver = kHintOpenExercise;
    return;
  }
  state.L_otv += digit;
  state.L_ver.clear();
}

void AppendComma(TTrainerState& state) {
  if (state.L_pr1.empty()) {
    state.L_ver = kHintOpenExercise;
    return;
  }
  if (state.L_otv.empty() || state.L_otv.find(',') != std::string::npos) return;
  state.L_otv += ',';
  state.L_ver.clear();
}

void DeleteLast(TTrainerState& state) {
  if (state.L_otv.empty()) return;
  state.L_otv.pop_back();
  state.L_ver.clear();
}

void CheckAnswer(TTrainerState& state) {
  // Texts are compared, not values: when the quotient is 3750, the answers "3750,0", "03750" and
  // "3750," all count as wrong.
  const bool right = state.L_otv == ReferenceText(state);
  state.L_ver = right ? kVerdictRight : kVerdictWrong;
  state.VerdictColour = right ? clGreen : clRed;
}

std::string ReferenceText(const TTrainerState& state) { return NumberToText(state.Exercise.Quotient); }
