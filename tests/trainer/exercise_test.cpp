// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise generator: its draws, the exercise line it sets, and every exercise it can make.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exact_exercise.h"
#include "nearest_double.h"
#include "number_text.h"
#include "trainer.h"

namespace {

// The double the standard library reads from a dividend text such as "37,50".
double NearestOfCommaText(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return ReadNearestDouble(text).value;
}

TEST(NewExercise, MakesEveryExerciseTheDrawsCanGiveWithItsExactQuotient) {
  static const double kDivisors[] = {0.1, 0.01, 0.001};
  std::set<std::string> dividendTexts;
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 100; ++b) {
      for (int k = 0; k < 3; ++k) {
        TScriptedDraws draws{{a, b, k}};
        TTrainerState state;
        NewExercise(state, draws.Source());
        const auto expected = TExactExercise::For(a, b, k);
        const auto where = [&] { return "a=" + std::to_string(a) + " b=" + std::to_string(b) +
                                        " k=" + std::to_string(k); };

        ASSERT_EQ(draws.bounds, (std::vector<int>{100, 100, 3})) << where();
        EXPECT_EQ(NumberToText(state.Exercise.Quotient), expected.Reference) << where();
        EXPECT_EQ(ReferenceText(state), expected.Reference) << where();
        EXPECT_EQ(state.Exercise.DividendText, expected.DividendText) << where();
        EXPECT_EQ(state.L_pr1, expected.L_pr1) << where();
        EXPECT_EQ(state.L_pr2, expected.L_pr2) << where();
        EXPECT_EQ(state.Exercise.Dividend, NearestOfCommaText(expected.DividendText)) << where();
        EXPECT_EQ(state.Exercise.Divisor, kDivisors[k]) << where();
        dividendTexts.insert(state.Exercise.DividendText);
      }
    }
  }
  EXPECT_EQ(dividendTexts.size(), 9999u);
}

// Three draws and what the exercise line must show for them.
struct TDrawCase {
  int a, b, k;
  const char* dividendText;
  const char* pr1;
  const char* pr2;
  const char* reference;
};

TEST(NewExercise, EdgeCasesOfTheDraws) {
  const TDrawCase cases[] = {
      {0, 0, 0, "0,1", "0,1", "0,1 = ", "1"},        // (0, 0) is folded into (0, 1)
      {0, 0, 2, "0,1", "0,1", "0,001 = ", "100"},
      {37, 0, 1, "37,0", "37", "0,01 = ", "3700"},
      {0, 10, 0, "0,10", "0,1", "0,1 = ", "1"},
      {0, 7, 2, "0,7", "0,7", "0,001 = ", "700"},
      {99, 99, 2, "99,99", "99,99", "0,001 = ", "99990"},
      {37, 50, 1, "37,50", "37,5", "0,01 = ", "3750"},
      {37, 5, 1, "37,5", "37,5", "0,01 = ", "3750"},
      {8, 29, 2, "8,29", "8,29", "0,001 = ", "8290"},
      {0, 95, 0, "0,95", "0,95", "0,1 = ", "9,5"},
      {0, 99, 0, "0,99", "0,99", "0,1 = ", "9,9"},
      {5, 7, 0, "5,7", "5,7", "0,1 = ", "57"},
      {5, 0, 0, "5,0", "5", "0,1 = ", "50"},
      {99, 0, 2, "99,0", "99", "0,001 = ", "99000"},
      {1, 1, 0, "1,1", "1,1", "0,1 = ", "11"},
  };
  for (const auto& c : cases) {
    TScriptedDraws draws{{c.a, c.b, c.k}};
    TTrainerState state;
    NewExercise(state, draws.Source());
    SCOPED_TRACE("a=" + std::to_string(c.a) + " b=" + std::to_string(c.b) + " k=" + std::to_string(c.k));
    EXPECT_EQ(draws.bounds, (std::vector<int>{100, 100, 3}));
    EXPECT_EQ(state.Exercise.DividendText, c.dividendText);
    EXPECT_EQ(state.L_pr1, c.pr1);
    EXPECT_EQ(state.Lbl_z, " : ");
    EXPECT_EQ(state.L_pr2, c.pr2);
    EXPECT_EQ(state.L_otv, "");
    EXPECT_EQ(state.L_ver, "");
    EXPECT_EQ(ReferenceText(state), c.reference);
  }
}

TEST(NewExercise, ClearsAnswerAndVerdictButKeepsTheVerdictColour) {
  for (const TColor colour : {clGreen, clRed}) {
    TScriptedDraws first{{37, 50, 1}};
    TTrainerState state;
    NewExercise(state, first.Source());
    state.L_otv = "3750";
    state.L_ver = colour == clGreen ? kVerdictRight : kVerdictWrong;
    state.VerdictColour = colour;

    TScriptedDraws second{{0, 7, 2}};
    NewExercise(state, second.Source());
    EXPECT_EQ(state.L_otv, "");
    EXPECT_EQ(state.L_ver, "");
    EXPECT_EQ(state.VerdictColour, colour);
    EXPECT_EQ(state.Lbl_z, " : ");
    EXPECT_EQ(state.L_pr1, "0,7");
    EXPECT_EQ(state.L_pr2, "0,001 = ");
    EXPECT_EQ(state.Exercise.DividendText, "0,7");
    EXPECT_EQ(state.Exercise.DivisorText, "0,001");
  }
}

TEST(NewExercise, DrawsFromTheProgramsSourceByDefault) {
  SeedRandom();
  TTrainerState state;
  for (int i = 0; i < 1000; ++i) {
    NewExercise(state);
    EXPECT_FALSE(state.L_pr1.empty());
    EXPECT_TRUE(state.L_pr2 == "0,1 = " || state.L_pr2 == "0,01 = " || state.L_pr2 == "0,001 = ")
        << state.L_pr2;
    EXPECT_GE(state.Exercise.Quotient, 1.0);
    EXPECT_LE(state.Exercise.Quotient, 99990.0);
  }
}

TEST(RandomBelow, OneGivesZero) {
  SeedRandom();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomBelow(1), 0);
}

TEST(RandomBelow, StaysInRangeAndReachesEveryValue) {
  SeedRandom();
  for (const int n : {2, 3, 7, 100}) {
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < 200 * n; ++i) {
      const int r = RandomBelow(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, n) << n;
      ++seen[static_cast<std::size_t>(r)];
    }
    for (int v = 0; v < n; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v << " of " << n;
  }
}

TEST(RandomBelow, IsUniformByChiSquare) {
  // Bounds far out in the tail (about ten standard deviations), so that a sound source never
  // fails, while a skewed one (a value twice as likely as the others, say) does.
  struct TUniformCase {
    int n;
    int draws;
    double bound;   // for n - 1 degrees of freedom
  };
  const TUniformCase cases[] = {{3, 30000, 60.0}, {100, 200000, 240.0}};
  SeedRandom();
  for (const auto& c : cases) {
    std::vector<long> counts(static_cast<std::size_t>(c.n), 0);
    for (int i = 0; i < c.draws; ++i) ++counts[static_cast<std::size_t>(RandomBelow(c.n))];
    const double expected = static_cast<double>(c.draws) / c.n;
    double chiSquare = 0;
    for (const long count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, c.bound) << "n=" << c.n;
  }
}

}  // namespace
