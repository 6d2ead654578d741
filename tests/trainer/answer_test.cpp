// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answer entry and check: the keypad's operations on the trainer's state, case by case, and long
// random sequences of them against a small model of the state table.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "exact_exercise.h"
#include "trainer.h"

namespace {

// Presses the keys of a script: a digit, "," for the comma, "<" for backspace, "?" for the check.
void Press(TTrainerState& state, std::string_view keys) {
  for (const char key : keys) {
    switch (key) {
      case ',': AppendComma(state); break;
      case '<': DeleteLast(state); break;
      case '?': CheckAnswer(state); break;
      default: AppendDigit(state, std::string_view(&key, 1)); break;
    }
  }
}

TTrainerState WithExercise(int a, int b, int k) {
  TScriptedDraws draws{{a, b, k}};
  TTrainerState state;
  NewExercise(state, draws.Source());
  return state;
}

// An exercise, the keys pressed on it, and the answer, verdict and colour that must follow.
struct TEntryCase {
  int a, b, k;
  std::string keys;
  std::string answer;
  std::string_view verdict;
  TColor colour;
};

TEST(AnswerEntry, EdgeCases) {
  const TEntryCase cases[] = {
      // 37,5 : 0,01 = 3750
      {37, 5, 1, "3750?", "3750", kVerdictRight, clGreen},
      {37, 5, 1, "03750?", "03750", kVerdictWrong, clRed},
      {37, 5, 1, "375?", "375", kVerdictWrong, clRed},
      {37, 5, 1, "3750,?", "3750,", kVerdictWrong, clRed},
      {37, 5, 1, "3750,0?", "3750,0", kVerdictWrong, clRed},
      {37, 50, 1, "3750?", "3750", kVerdictRight, clGreen},
      // 0,99 : 0,1 = 9,9
      {0, 99, 0, "9,9?", "9,9", kVerdictRight, clGreen},
      {0, 99, 0, "9,90?", "9,90", kVerdictWrong, clRed},
      // 8,29 : 0,001 = 8290, whose double quotient lies just below 8290
      {8, 29, 2, "8290?", "8290", kVerdictRight, clGreen},
      {8, 29, 2, "8289,99999999999?", "8289,99999999999", kVerdictWrong, clRed},
      {0, 95, 0, "9,5?", "9,5", kVerdictRight, clGreen},
      {0, 0, 0, "1?", "1", kVerdictRight, clGreen},
      {99, 99, 2, "99990?", "99990", kVerdictRight, clGreen},
      // An empty answer is wrong.
      {37, 5, 1, "?", "", kVerdictWrong, clRed},
      // The comma as the first key: nothing changes, no hint, a verdict on screen stays.
      {37, 5, 1, ",", "", "", clRed},
      {37, 5, 1, "?,", "", kVerdictWrong, clRed},
      {37, 5, 1, "3750?<<<<,", "", "", clGreen},
      // A second comma changes nothing, and leaves the verdict.
      {37, 5, 1, "3,7,", "3,7", "", clRed},
      {37, 5, 1, "3,7?,", "3,7", kVerdictWrong, clRed},
      {37, 5, 1, "3,,,7", "3,7", "", clRed},
      // Backspace over the comma makes room for a comma again.
      {37, 5, 1, "3,<", "3", "", clRed},
      {37, 5, 1, "3,<,", "3,", "", clRed},
      // Backspace on an empty answer changes nothing.
      {37, 5, 1, "?<", "", kVerdictWrong, clRed},
      {37, 5, 1, "<<<", "", "", clRed},
      {37, 5, 1, "3<?", "", kVerdictWrong, clRed},
      // A change after a verdict clears it; the colour stays until the next check.
      {37, 5, 1, "3750?1", "37501", "", clGreen},
      {37, 5, 1, "3750?,", "3750,", "", clGreen},
      {37, 5, 1, "37500?<", "3750", "", clRed},
      {37, 5, 1, "375?0?", "3750", kVerdictRight, clGreen},
      {37, 5, 1, "3750?1?", "37501", kVerdictWrong, clRed},
      // Checking twice gives the same verdict twice.
      {37, 5, 1, "3750??", "3750", kVerdictRight, clGreen},
      {37, 5, 1, "375??", "375", kVerdictWrong, clRed},
      // No limit on the length of the answer.
      {37, 5, 1, std::string(1000, '7') + "?", std::string(1000, '7'), kVerdictWrong, clRed},
  };
  for (const auto& c : cases) {
    TTrainerState state = WithExercise(c.a, c.b, c.k);
    const TExercise exercise = state.Exercise;
    Press(state, c.keys);
    SCOPED_TRACE(state.L_pr1 + " : " + state.L_pr2 + "keys \"" + c.keys.substr(0, 20) + "\"");
    EXPECT_EQ(state.L_otv, c.answer);
    EXPECT_EQ(state.L_ver, c.verdict);
    EXPECT_EQ(state.VerdictColour, c.colour);
    EXPECT_EQ(state.Exercise, exercise);   // entry and check never touch the exercise
  }
}

TEST(AnswerEntry, EveryDigitKeyAddsItsOwnDigit) {
  TTrainerState state = WithExercise(1, 1, 0);
  for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) AppendDigit(state, digit);
  EXPECT_EQ(state.L_otv, "0123456789");
}

// A key pressed on a fresh state and the fields that must change from the fresh state's values.
struct TFreshCase {
  const char* keys;
  std::string_view verdict;
  TColor colour;
};

TEST(AnswerEntry, WithoutAnExerciseDigitsAndCommaGiveTheHint) {
  const TFreshCase cases[] = {
      {"5", kHintOpenExercise, clRed},
      {"0", kHintOpenExercise, clRed},
      {",", kHintOpenExercise, clRed},
      {"<", "", clRed},                          // backspace: nothing changes
      {"?", kVerdictWrong, clRed},               // the empty answer against the zero quotient "0"
      {"??", kVerdictWrong, clRed},
      {"?5", kHintOpenExercise, clRed},          // the hint replaces the verdict
      {"5?", kVerdictWrong, clRed},
      {"?<", kVerdictWrong, clRed},
      {"12,3<", kHintOpenExercise, clRed},
  };
  for (const auto& c : cases) {
    TTrainerState state;
    Press(state, c.keys);
    TTrainerState expected;
    expected.L_ver = c.verdict;
    expected.VerdictColour = c.colour;
    EXPECT_EQ(state, expected) << "keys \"" << c.keys << "\" gave L_otv \"" << state.L_otv
                               << "\", L_ver \"" << state.L_ver << '"';
  }
  EXPECT_EQ(ReferenceText(TTrainerState{}), "0");
  EXPECT_EQ(TTrainerState{}.Lbl_z, ".");
}

TEST(AnswerEntry, HintIsDrawnInTheColourAlreadyHeld) {
  TTrainerState state;
  state.VerdictColour = clGreen;
  AppendDigit(state, "5");
  EXPECT_EQ(state.L_ver, kHintOpenExercise);
  EXPECT_EQ(state.VerdictColour, clGreen);
}

TEST(AnswerEntry, BackspaceDoesNotLookAtTheExercise) {
  TTrainerState state;
  state.L_otv = "12";
  state.L_ver = kVerdictWrong;
  DeleteLast(state);
  EXPECT_EQ(state.L_otv, "1");
  EXPECT_EQ(state.L_ver, "");
}

// The state table of answer entry, kept apart from the code under test.
struct TModel {
  bool hasExercise = false;
  std::string pr1, sign = ".", pr2, reference = "0";
  std::string answer, verdict;
  TColor colour = clRed;

  void NewExercise(int a, int b, int k) {
    const auto exact = TExactExercise::For(a, b, k);
    hasExercise = true;
    pr1 = exact.L_pr1;
    sign = " : ";
    pr2 = exact.L_pr2;
    reference = exact.Reference;
    answer.clear();
    verdict.clear();
  }
  void Digit(char digit) {
    if (!hasExercise) {
      verdict = kHintOpenExercise;
      return;
    }
    answer += digit;
    verdict.clear();
  }
  void Comma() {
    if (!hasExercise) {
      verdict = kHintOpenExercise;
      return;
    }
    if (answer.empty() || answer.find(',') != std::string::npos) return;
    answer += ',';
    verdict.clear();
  }
  void Backspace() {
    if (answer.empty()) return;
    answer.pop_back();
    verdict.clear();
  }
  void Check() {
    const bool right = answer == reference;
    verdict = right ? kVerdictRight : kVerdictWrong;
    colour = right ? clGreen : clRed;
  }
};

void ExpectSame(const TTrainerState& state, const TModel& model) {
  EXPECT_EQ(state.L_pr1, model.pr1);
  EXPECT_EQ(state.Lbl_z, model.sign);
  EXPECT_EQ(state.L_pr2, model.pr2);
  EXPECT_EQ(state.L_otv, model.answer);
  EXPECT_EQ(state.L_ver, model.verdict);
  EXPECT_EQ(state.VerdictColour, model.colour);
  EXPECT_EQ(ReferenceText(state), model.reference);
}

TEST(AnswerEntry, RandomKeySequencesFollowTheStateTable) {
  std::mt19937 random(20240527);
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::string right, wrong;   // the checks of every kind must have been met
  for (int sequence = 0; sequence < 300; ++sequence) {
    TTrainerState state;
    TModel model;
    const int freshSteps = below(4);   // some keys before the first exercise
    for (int step = 0; step < 400; ++step) {
      std::string done;
      const int choice = step < freshSteps ? 10 + below(90) : below(100);
      if (choice < 3) {
        const int a = below(100), b = below(100), k = below(3);
        TScriptedDraws draws{{a, b, k}};
        ::NewExercise(state, draws.Source());
        model.NewExercise(a, b, k);
        done = "NewExercise " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(k);
      } else if (choice < 15) {
        CheckAnswer(state);
        model.Check();
        (model.verdict == kVerdictRight ? right : wrong) = "seen";
        done = "CheckAnswer";
      } else if (choice < 28) {
        DeleteLast(state);
        model.Backspace();
        done = "DeleteLast";
      } else {
        // Half of the keys follow the right answer, so that right answers are met often.
        char key = static_cast<char>('0' + below(10));
        if (choice < 40) key = ',';
        const std::string& reference = model.reference;
        if (choice >= 64 && model.answer.size() < reference.size() &&
            reference.compare(0, model.answer.size(), model.answer) == 0) {
          key = reference[model.answer.size()];
        }
        if (key == ',') {
          AppendComma(state);
          model.Comma();
          done = "AppendComma";
        } else {
          AppendDigit(state, std::string_view(&key, 1));
          model.Digit(key);
          done = std::string("AppendDigit ") + key;
        }
      }
      SCOPED_TRACE("sequence " + std::to_string(sequence) + ", step " + std::to_string(step) + ": " + done);
      ExpectSame(state, model);
      if (testing::Test::HasFailure()) return;
    }
  }
  EXPECT_FALSE(right.empty());
  EXPECT_FALSE(wrong.empty());
}

}  // namespace
