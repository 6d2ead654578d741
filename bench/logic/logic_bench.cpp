// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the exercise logic: NumberToText, TextToNumber, one whole exercise, and the pass over
// every exercise the draws can give (target: well under 30 ms on one core).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "number_text.h"
#include "trainer.h"

namespace {

// Calls fn(a, b, k) for every draw NewExercise can get: 100 x 100 x 3.
template <typename F>
void ForEveryDraw(F&& fn) {
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 100; ++b) {
      if (a == 0 && b == 0) continue;   // folded into (0, 1), which comes next
      for (int k = 0; k < 3; ++k) fn(a, b, k);
    }
  }
}

// Makes the exercise of the draws a, b and k.
void MakeExercise(TTrainerState& state, int a, int b, int k) {
  const int draws[] = {a, b, k};
  int next = 0;
  NewExercise(state, [&](int) { return draws[next++]; });
}

// The quotients and the dividend texts of every exercise: the values and texts the trainer meets.
struct TTrainerValues {
  std::vector<double> quotients;
  std::vector<std::string> texts;

  TTrainerValues() {
    TTrainerState state;
    ForEveryDraw([&](int a, int b, int k) {
      MakeExercise(state, a, b, k);
      quotients.push_back(state.Exercise.Quotient);
      if (k == 0) texts.push_back(state.Exercise.DividendText);
    });
    for (const char* divisor : {"0,1", "0,01", "0,001"}) texts.emplace_back(divisor);
  }
};

const TTrainerValues& Values() {
  static const TTrainerValues values;
  return values;
}

void BM_NumberToText(benchmark::State& bench) {
  const auto& quotients = Values().quotients;
  std::size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(NumberToText(quotients[i]));
    if (++i == quotients.size()) i = 0;
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_NumberToText);

void BM_TextToNumber(benchmark::State& bench) {
  const auto& texts = Values().texts;
  std::size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(TextToNumber(texts[i]));
    if (++i == texts.size()) i = 0;
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_TextToNumber);

// One click on "Далее" and the reference answer it sets: the program's own draws.
void BM_OneExercise(benchmark::State& bench) {
  SeedRandom();
  TTrainerState state;
  for (auto _ : bench) {
    NewExercise(state);
    benchmark::DoNotOptimize(ReferenceText(state));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_OneExercise);

// Every one of the 29 997 exercises, made and answered: one iteration is the whole pass.
void BM_AllExercises(benchmark::State& bench) {
  TTrainerState state;
  std::size_t exercises = 0;
  for (auto _ : bench) {
    exercises = 0;
    ForEveryDraw([&](int a, int b, int k) {
      MakeExercise(state, a, b, k);
      benchmark::DoNotOptimize(ReferenceText(state));
      ++exercises;
    });
  }
  bench.counters["exercises"] = static_cast<double>(exercises);
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(exercises));
}
BENCHMARK(BM_AllExercises)->Unit(benchmark::kMillisecond);

}  // namespace
