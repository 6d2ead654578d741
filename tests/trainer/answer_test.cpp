// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answer entry and check: the keypad's operations on the trainer's state, case by case, and long
// random sequences of them, each step checked against the table of the rules for answer entry.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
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
      // No limit on the length of the answer; every digit key adds its own digit.
      {37, 5, 1, std::string(1000, '7') + "?", std::string(1000, '7'), kVerdictWrong, clRed},
      {1, 1, 0, "0123456789", "0123456789", "", clRed},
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

// A state without an exercise (as a fresh one, or one made by hand: an answer and a colour that no
// key could give it), the keys pressed on it and the fields that must follow; nothing else may change.
struct TNoExerciseCase {
  std::string answer;
  std::string_view verdict;
  TColor colour;
  const char* keys;
  std::string answerAfter;
  std::string_view verdictAfter;
  TColor colourAfter;
};

TEST(AnswerEntry, WithoutAnExerciseDigitsAndCommaGiveTheHint) {
  const TNoExerciseCase cases[] = {
      {"", "", clRed, "5", "", kHintOpenExercise, clRed},
      {"", "", clRed, "0", "", kHintOpenExercise, clRed},
      {"", "", clRed, ",", "", kHintOpenExercise, clRed},
      {"", "", clRed, "<", "", "", clRed},                        // backspace: nothing changes
      {"", "", clRed, "?", "", kVerdictWrong, clRed},             // the empty answer against the zero quotient "0"
      {"", "", clRed, "??", "", kVerdictWrong, clRed},
      {"", "", clRed, "?5", "", kHintOpenExercise, clRed},        // the hint replaces the verdict
      {"", "", clRed, "5?", "", kVerdictWrong, clRed},
      {"", "", clRed, "?<", "", kVerdictWrong, clRed},
      {"", "", clRed, "12,3<", "", kHintOpenExercise, clRed},
      {"", "", clGreen, "5", "", kHintOpenExercise, clGreen},     // the hint in the colour already held
      {"12", kVerdictWrong, clRed, "<", "1", "", clRed},          // backspace does not look at the exercise
  };
  for (const auto& c : cases) {
    TTrainerState state;
    state.L_otv = c.answer;
    state.L_ver = c.verdict;
    state.VerdictColour = c.colour;
    Press(state, c.keys);
    TTrainerState expected;
    expected.L_otv = c.answerAfter;
    expected.L_ver = c.verdictAfter;
    expected.VerdictColour = c.colourAfter;
    EXPECT_EQ(state, expected) << "keys \"" << c.keys << "\" on \"" << c.answer << "\" gave L_otv \"" << state.L_otv
                               << "\", L_ver \"" << state.L_ver << '"';
  }
  EXPECT_EQ(ReferenceText(TTrainerState{}), "0");
  EXPECT_EQ(TTrainerState{}.Lbl_z, ".");
}

// The rules of answer entry as a table: for a key, whether an exercise is on screen and what the
// answer holds, what the key does to the answer and to the verdict. Checking judges the answer
// against the exercise's exact quotient (the only time the colour changes); a key that changes
// nothing leaves the verdict on screen; no key touches the exercise.
enum class TKey { Digit, Comma, Backspace, Check };
enum class TScreen { Any, NoExercise, Exercise };
enum class TAnswerHolds { Any, Nothing, Something, AComma, NoComma };
enum class TToAnswer { Nothing, AddsTheKey, DropsTheLast };
enum class TToVerdict { Nothing, Clears, Hint, Judges };
struct TRule {
  TKey key;
  TScreen screen;
  TAnswerHolds answer;
  TToAnswer toAnswer;
  TToVerdict toVerdict;
};
constexpr TRule kRules[] = {
    {TKey::Digit, TScreen::NoExercise, TAnswerHolds::Any, TToAnswer::Nothing, TToVerdict::Hint},
    {TKey::Digit, TScreen::Exercise, TAnswerHolds::Any, TToAnswer::AddsTheKey, TToVerdict::Clears},
    {TKey::Comma, TScreen::NoExercise, TAnswerHolds::Any, TToAnswer::Nothing, TToVerdict::Hint},
    {TKey::Comma, TScreen::Exercise, TAnswerHolds::Nothing, TToAnswer::Nothing, TToVerdict::Nothing},
    {TKey::Comma, TScreen::Exercise, TAnswerHolds::AComma, TToAnswer::Nothing, TToVerdict::Nothing},
    {TKey::Comma, TScreen::Exercise, TAnswerHolds::NoComma, TToAnswer::AddsTheKey, TToVerdict::Clears},
    {TKey::Backspace, TScreen::Any, TAnswerHolds::Nothing, TToAnswer::Nothing, TToVerdict::Nothing},
    {TKey::Backspace, TScreen::Any, TAnswerHolds::Something, TToAnswer::DropsTheLast, TToVerdict::Clears},
    {TKey::Check, TScreen::Any, TAnswerHolds::Any, TToAnswer::Nothing, TToVerdict::Judges},
};

bool Holds(TAnswerHolds holds, const std::string& answer) {
  const bool comma = answer.find(',') != std::string::npos;
  switch (holds) {
    case TAnswerHolds::Any: return true;
    case TAnswerHolds::Nothing: return answer.empty();
    case TAnswerHolds::Something: return !answer.empty();
    case TAnswerHolds::AComma: return comma;
    case TAnswerHolds::NoComma: return !answer.empty() && !comma;
  }
  return false;
}

// The one rule for a key on a state; a gap or an overlap in the table fails the test.
const TRule& RuleFor(TKey key, const TTrainerState& state) {
  const TRule* found = nullptr;
  for (const TRule& rule : kRules) {
    const bool screen = rule.screen == TScreen::Any || (rule.screen == TScreen::Exercise) == !state.L_pr1.empty();
    if (rule.key != key || !screen || !Holds(rule.answer, state.L_otv)) continue;
    EXPECT_EQ(found, nullptr) << "two rules for one key and state";
    found = &rule;
  }
  EXPECT_NE(found, nullptr) << "no rule for the key on \"" << state.L_otv << '"';
  return found ? *found : kRules[0];
}

// Whether after follows from before by the rule; reference is the exercise's exact quotient.
void ExpectRule(const TRule& rule, char key, const TTrainerState& before, const TTrainerState& after,
                const std::string& reference) {
  std::string answer = before.L_otv;
  if (rule.toAnswer == TToAnswer::AddsTheKey) answer += key;
  if (rule.toAnswer == TToAnswer::DropsTheLast) answer.pop_back();
  EXPECT_EQ(after.L_otv, answer);
  const bool right = before.L_otv == reference;
  switch (rule.toVerdict) {
    case TToVerdict::Nothing: EXPECT_EQ(after.L_ver, before.L_ver); break;
    case TToVerdict::Clears: EXPECT_EQ(after.L_ver, ""); break;
    case TToVerdict::Hint: EXPECT_EQ(after.L_ver, kHintOpenExercise); break;
    case TToVerdict::Judges: EXPECT_EQ(after.L_ver, right ? kVerdictRight : kVerdictWrong); break;
  }
  const TColor colour = rule.toVerdict == TToVerdict::Judges ? (right ? clGreen : clRed) : before.VerdictColour;
  EXPECT_EQ(after.VerdictColour, colour);
  EXPECT_EQ(after.Exercise, before.Exercise);
  EXPECT_EQ(after.L_pr1, before.L_pr1);
  EXPECT_EQ(after.Lbl_z, before.Lbl_z);
  EXPECT_EQ(after.L_pr2, before.L_pr2);
  EXPECT_EQ(ReferenceText(after), reference);
}

TEST(AnswerEntry, RandomKeySequencesFollowTheRules) {
  std::mt19937 random(20240527);
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::set<const TRule*> used;     // every rule must have been met
  bool right = false, wrong = false;
  for (int sequence = 0; sequence < 300; ++sequence) {
    TTrainerState state;
    std::string reference = "0";    // a fresh state's quotient is zero
    const int freshSteps = below(4);   // some keys before the first exercise
    for (int step = 0; step < 400; ++step) {
      std::string done;
      const int choice = step < freshSteps ? 10 + below(90) : below(100);
      const TTrainerState before = state;
      if (choice < 3) {
        // A new exercise: its captions, an empty answer, no verdict; the colour stays.
        const int a = below(100), b = below(100), k = below(3);
        const auto exact = TExactExercise::For(a, b, k);
        TScriptedDraws draws{{a, b, k}};
        ::NewExercise(state, draws.Source());
        reference = exact.Reference;
        done = "NewExercise " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(k);
        SCOPED_TRACE("sequence " + std::to_string(sequence) + ", step " + std::to_string(step) + ": " + done);
        EXPECT_EQ(state.L_pr1, exact.L_pr1);
        EXPECT_EQ(state.Lbl_z, " : ");
        EXPECT_EQ(state.L_pr2, exact.L_pr2);
        EXPECT_EQ(state.L_otv, "");
        EXPECT_EQ(state.L_ver, "");
        EXPECT_EQ(state.VerdictColour, before.VerdictColour);
        EXPECT_EQ(ReferenceText(state), reference);
      } else {
        TKey key = TKey::Digit;
        // Half of the keys follow the right answer, so that right answers are met often.
        char character = static_cast<char>('0' + below(10));
        if (choice < 15) {
          key = TKey::Check;
        } else if (choice < 28) {
          key = TKey::Backspace;
        } else if (choice < 40) {
          key = TKey::Comma, character = ',';
        }
        if (choice >= 64 && state.L_otv.size() < reference.size() &&
            reference.compare(0, state.L_otv.size(), state.L_otv) == 0) {
          character = reference[state.L_otv.size()];
          key = character == ',' ? TKey::Comma : TKey::Digit;
        }
        switch (key) {
          case TKey::Digit: AppendDigit(state, std::string_view(&character, 1)), done = std::string("AppendDigit ") + character; break;
          case TKey::Comma: AppendComma(state), done = "AppendComma"; break;
          case TKey::Backspace: DeleteLast(state), done = "DeleteLast"; break;
          case TKey::Check:
            CheckAnswer(state), done = "CheckAnswer";
            (before.L_otv == reference ? right : wrong) = true;
            break;
        }
        SCOPED_TRACE("sequence " + std::to_string(sequence) + ", step " + std::to_string(step) + ": " + done +
                     " on \"" + before.L_otv + "\"");
        const TRule& rule = RuleFor(key, before);
        used.insert(&rule);
        ExpectRule(rule, character, before, state, reference);
      }
      if (testing::Test::HasFailure()) return;
    }
  }
  EXPECT_TRUE(right);
  EXPECT_TRUE(wrong);
  EXPECT_EQ(used.size(), std::size(kRules));
}

}  // namespace
