// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its start-up, its keypad and buttons wired to the exercise logic, the placing of
// the exercise line, Esc and closing, on a fake window with fixed text metrics.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "exercise_line_check.h"
#include "play_round.h"
#include "fake_platform.h"
#include "spoken_text.h"

namespace {

// A place on the window to click and what it is.
struct TSpot {
  std::string_view name;
  int x, y;
};

class Form1Test : public ::testing::Test {
 protected:
  // Makes the window; NewExercise takes its draws (a, b, k per exercise) from `draws`.
  void Create() {
    form = std::make_unique<TForm1>(window, [this](int n) {
      EXPECT_FALSE(draws.empty()) << "NewExercise drew more than the test gave";
      if (draws.empty()) return 0;
      const int value = draws.front();
      draws.pop_front();
      EXPECT_LT(value, n);
      return value;
    });
  }

  forms::TLabel& Label(std::string_view name) const { return *form->Find<forms::TLabel>(name); }
  forms::TSpeedButton& Button(std::string_view name) const { return *form->Find<forms::TSpeedButton>(name); }

  // Clicks the middle of a button as the pupil would: press and release there.
  void Press(std::string_view name) {
    const forms::TBounds& box = Button(name).BoundsRect();
    window.Click(box.Left + box.Width / 2, box.Top + box.Height / 2);
  }
  void PressAll(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) Press(name);
  }

  std::deque<int> draws{37, 5, 1};   // 37,5 : 0,01
  fakes::TFakeWindow window;
  std::unique_ptr<TForm1> form;
};

TEST_F(Form1Test, StartsUpInOrderAndShowsTheWindowLast) {
  Create();
  EXPECT_EQ(window.Log, (std::vector<std::string>{
                            "SetCaption Form1",
                            "SetClientSize 393x612",
                            "SetRoundRectRegion 0,0,393,612,25,25",
                            "SetPosition 0,40",
                            "SetPosition 120,40",
                            "SetDoubleBuffered on",
                            "Show",
                        }));
  EXPECT_EQ(form->Left(), 120);
  EXPECT_EQ(form->Top(), 40);
  EXPECT_TRUE(form->DoubleBuffered());
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(form->BorderStyle(), forms::bsNone);
}

TEST_F(Form1Test, TheFirstExerciseIsOnTheWindowWhenItIsFirstShown) {
  Create();
  const std::vector<std::string> texts = window.PaintedAtShow.Texts();
  for (const char* shown : {"37,5", " : ", "0,01 = ", "Деление десятичных дробей", "Далее"})
    EXPECT_NE(window.PaintedAtShow.FindText(shown), nullptr) << shown;
  for (const char* hidden : {"L_otv", "L_pr1", "L_pr2", "L_ver", "."})
    EXPECT_EQ(window.PaintedAtShow.FindText(hidden), nullptr) << hidden;
  EXPECT_EQ(form->State().L_otv, "");
  EXPECT_EQ(form->State().L_ver, "");
  EXPECT_EQ(Label("L_otv").Caption(), "");
  EXPECT_EQ(Label("L_ver").Caption(), "");
  EXPECT_TRUE(draws.empty());
}

TEST_F(Form1Test, TheControlsAreMadeAndPaintedInTheLayoutsOrder) {
  Create();
  std::vector<std::string> names;
  for (const auto& control : form->Controls()) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Image1", "L_otv", "L_pr1", "Label1", "Label7", "L_ver", "Shape5",
                                             "Sbtn_dal", "SpeedButton1", "SpeedButton2", "SB7", "SB8", "SB9",
                                             "SB4", "SB5", "SB6", "SB1", "SB2", "SB3", "SB0", "SB_zpt", "SB_bs",
                                             "Lbl_z", "L_pr2", "Label2"}));
}

// A key of the keypad by its top-left and bottom-right pixels, and the answer after pressing it on "37".
struct TKeyCase {
  int left, top;
  std::string answer;
};

TEST_F(Form1Test, EachKeyClickedAtItsPlaceEditsTheAnswerAsTheLogicSays) {
  const TKeyCase keys[] = {
      {16, 392, "377"},  {88, 392, "378"},  {160, 392, "379"}, {16, 432, "374"},
      {88, 432, "375"},  {160, 432, "376"}, {16, 472, "371"},  {88, 472, "372"},
      {160, 472, "373"}, {16, 512, "370"},  {88, 512, "37,"},  {160, 512, "3"},
  };
  Create();
  for (const TKeyCase& key : keys) {
    for (const auto& [x, y] : {std::pair{key.left, key.top}, std::pair{key.left + 65, key.top + 32}}) {
      PressAll({"SB_bs", "SB_bs", "SB_bs", "SB_bs"});
      PressAll({"SB3", "SB7"});
      window.Click(x, y);
      EXPECT_EQ(form->State().L_otv, key.answer) << "key at " << x << "," << y;
      EXPECT_EQ(Label("L_otv").Caption(), key.answer);
    }
  }
}

// Keys pressed on 37,5 : 0,01, then the verdict and its colour.
struct TCheckCase {
  std::vector<std::string_view> keys;
  std::string_view verdict;
  forms::TColor colour;
};

TEST_F(Form1Test, ProverkaJudgesTheAnswerAndShowsTheVerdictInItsColour) {
  const TCheckCase cases[] = {
      {{"SB3", "SB7", "SB5", "SB0"}, kVerdictRight, forms::clGreen},
      {{"SB3", "SB7", "SB5"}, kVerdictWrong, forms::clRed},
      {{"SB3", "SB7", "SB5", "SB0", "SB_zpt"}, kVerdictWrong, forms::clRed},
      {{}, kVerdictWrong, forms::clRed},
  };
  for (const TCheckCase& c : cases) {
    draws = {37, 5, 1};
    form.reset();
    Create();
    for (std::string_view key : c.keys) Press(key);
    Press("SpeedButton1");
    EXPECT_EQ(form->State().L_ver, c.verdict);
    const fakes::TFakeCanvas painted = window.PaintNow();
    const fakes::TDrawOp* verdict = painted.FindText(c.verdict);
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->Font.Color, c.colour);
    // Centred in L_ver's 137-pixel box at (128, 188), on its first line.
    EXPECT_EQ(verdict->Box.Left, 128 + (137 - verdict->Box.Width) / 2);
    EXPECT_EQ(verdict->Box.Top, 188);
  }
}

TEST_F(Form1Test, ADigitAfterAVerdictClearsItAndDaleeMakesANewExercise) {
  draws.insert(draws.end(), {0, 7, 2});   // then 0,7 : 0,001
  Create();
  PressAll({"SB3", "SpeedButton1", "SB7"});
  EXPECT_EQ(form->State().L_otv, "37");
  EXPECT_EQ(Label("L_ver").Caption(), "");
  Press("Sbtn_dal");
  EXPECT_EQ(Label("L_pr1").Caption(), "0,7");
  EXPECT_EQ(Label("L_pr2").Caption(), "0,001 = ");
  EXPECT_EQ(Label("L_otv").Caption(), "");
  PressAll({"SB7", "SB0", "SB0", "SpeedButton1"});
  EXPECT_EQ(Label("L_ver").Caption(), kVerdictRight);
}

TEST_F(Form1Test, DaleeRePlacesTheLineWithoutGapOrOverlapForShortAndLongDividends) {
  draws = {5, 0, 0, 99, 99, 2, 37, 5, 1};   // 5 : 0,1, then 99,99 : 0,001, then 37,5 : 0,01
  Create();
  EXPECT_EQ(Label("L_pr1").Caption(), "5");
  ExpectLineSideBySide(*form, window);
  Press("Sbtn_dal");
  EXPECT_EQ(Label("L_pr1").Caption(), "99,99");
  ExpectLineSideBySide(*form, window);
  Press("Sbtn_dal");
  ExpectLineSideBySide(*form, window);
}

TEST_F(Form1Test, NewTextMetricsReSizeTheLabelsAndRePlaceTheLineAtOnce) {
  draws = {99, 99, 2};   // 99,99 : 0,001
  Create();
  PressAll({"SB1", "SB_zpt", "SB2"});
  window.ExtraWidthPerCharacter = 3;
  window.Invalidated.clear();
  window.Events->TextMetricsChanged();
  ExpectLineSideBySide(*form, window);
  EXPECT_EQ(Label("L_otv").Width(), window.TextExtent("1,2", Label("L_otv").Font()).Width);
  EXPECT_EQ(Label("L_pr1").Caption(), "99,99");   // the exercise and the answer stay as they were
  EXPECT_EQ(Label("L_otv").Caption(), "1,2");
  EXPECT_FALSE(window.Invalidated.empty());
}

TEST_F(Form1Test, ALongAnswerGrowsToTheRightAndKeepsItsLeftEdge) {
  Create();
  const int left = Label("L_otv").Left();
  for (int digit = 0; digit < 40; ++digit) Press("SB9");
  EXPECT_EQ(Label("L_otv").Left(), left);
  EXPECT_EQ(Label("L_otv").Width(), fakes::TextSize(std::string(40, '9'), Label("L_otv").Font()).Width);
  EXPECT_GT(Label("L_otv").BoundsRect().Right(), 393);
}

TEST_F(Form1Test, ADigitRepaintsTheAnswerAndTheKeysButNotTheWholeWindow) {
  Create();
  Press("SB3");
  const forms::TBounds answer = Label("L_otv").BoundsRect();
  window.Invalidated.clear();
  Press("SB4");
  const forms::TBounds grown = Label("L_otv").BoundsRect();
  for (const forms::TBounds& box : window.Invalidated)
    EXPECT_TRUE(box == answer || box == grown || box == Button("SB4").BoundsRect() ||
                box == Button("SB3").BoundsRect())   // the key left behind is no longer hot
        << ::testing::PrintToString(box);
  EXPECT_NE(std::find(window.Invalidated.begin(), window.Invalidated.end(), grown), window.Invalidated.end());
}

TEST_F(Form1Test, CheckingALongAnswerDoesNotTouchTheAnswerLabel) {
  Create();
  for (int digit = 0; digit < 2000; ++digit) Press("SB1");
  const forms::TBounds answer = Label("L_otv").BoundsRect();
  window.Invalidated.clear();
  window.TextExtentCalls = 0;
  Press("SpeedButton1");
  EXPECT_EQ(std::find(window.Invalidated.begin(), window.Invalidated.end(), answer), window.Invalidated.end());
  EXPECT_LE(window.TextExtentCalls, 1);   // the new verdict's size, nothing of the answer
}

TEST_F(Form1Test, ADoubleClickOnAKeyAddsItsDigitTwice) {
  Create();
  for (int press = 0; press < 2; ++press) {
    window.Events->MouseDown(forms::TMouseButton::Left, 180, 480);
    window.Events->MouseUp(forms::TMouseButton::Left, 180, 480);
  }
  EXPECT_EQ(form->State().L_otv, "33");
}

TEST_F(Form1Test, EscClosesTheWindowAndOtherCharactersDoNothing) {
  Create();
  PressAll({"SB3", "SB7"});
  const TTrainerState before = form->State();
  for (char32_t key : {char32_t{13}, char32_t{8}, U'5', U',', U'ж'}) window.Events->KeyPress(key);
  EXPECT_EQ(form->State(), before);
  EXPECT_FALSE(window.Closed());
  window.Events->KeyPress(27);
  EXPECT_TRUE(window.Closed());
}

TEST_F(Form1Test, VyhodClosesTheWindow) {
  Create();
  Press("SpeedButton2");
  EXPECT_TRUE(window.Closed());
}

TEST_F(Form1Test, TheDesktopsCloseRequestClosesTheWindow) {
  Create();
  window.Events->CloseRequest();
  EXPECT_TRUE(window.Closed());
}

TEST_F(Form1Test, ClicksOffTheButtonsDoNothing) {
  const TSpot spots[] = {
      {"picture", 5, 300},     {"heading", 100, 35},   {"frame", 16, 150},      {"frame", 376, 140},
      {"divisors", 250, 60},   {"choice", 30, 360},    {"verdict", 200, 220},   {"dividend", 25, 140},
      {"between keys", 85, 400}, {"bottom", 200, 600},
  };
  Create();
  PressAll({"SB3", "SpeedButton1"});
  const TTrainerState before = form->State();
  for (const TSpot& spot : spots) {
    window.Click(spot.x, spot.y);
    EXPECT_EQ(form->State(), before) << spot.name;
  }
  EXPECT_FALSE(window.Closed());
}

TEST_F(Form1Test, PaintsTheBackgroundCardAndTheHeadingBand) {
  Create();
  const fakes::TFakeCanvas painted = window.PaintNow();
  const std::vector<std::string> lines = painted.Lines();
  const std::vector<std::string> background(lines.begin() + 2, lines.begin() + 6);
  EXPECT_EQ(background, (std::vector<std::string>{"clip 0,0 393x612", "fill 0,0 393x612 #ffffff",
                                                  "roundrect 0,0 387x608 e22 #5f8cc8 w3",
                                                  "roundrect 4,0 389x612 e22 #5f8cc8 w3"}));
  auto at = [&](std::string_view line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(at("fill 6,25 378x27 #6d6d6d"));
  const fakes::TDrawOp* heading = painted.FindText("Деление десятичных дробей");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->Box.Left, 6 + (378 - heading->Box.Width) / 2);
  EXPECT_EQ(heading->Font.Color, forms::clWhite);
  EXPECT_TRUE(at("roundrect 16,120 361x55 e13 #808080 w1"));
}

TEST_F(Form1Test, TheDivisorsLineIsTransparentWithVisualStylesAndWhiteWithout) {
  Create();
  const forms::TLabel& divisors = Label("Label2");
  const fakes::TDrawOp fill = [&] {
    fakes::TDrawOp op;
    op.Kind = fakes::TDrawOp::TKind::Fill;
    op.Box = divisors.BoundsRect();
    op.Colour = forms::clWhite;
    return op;
  }();
  for (bool styles : {true, false}) {
    window.Styles = styles;
    const std::vector<std::string> lines = window.PaintNow().Lines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), fill.Describe()) != lines.end(), !styles) << styles;
  }
}

// --- what a screen reader finds: the same window through its accessible items alone -----------

// The id of the accessible item whose control has this name.
int ItemId(const TForm1& form, std::string_view name) {
  const auto& controls = form.Controls();
  for (std::size_t id = 0; id < controls.size(); ++id)
    if (controls[id]->Name() == name) return static_cast<int>(id);
  return -1;
}

TEST_F(Form1Test, AScreenReaderReadsTheWindowAsTheScreenReadsTopToBottom) {
  Create();
  forms::IAccessibleTree& tree = *window.Tree;
  std::vector<std::string> spoken, described;
  for (int id : tree.ReadingOrder()) {
    const forms::TAccessibleItem item = *tree.Item(id);
    spoken.push_back(item.Name);
    if (!item.Description.empty()) described.push_back(item.Name + " = " + item.Description);
  }
  EXPECT_EQ(spoken, (std::vector<std::string>{
                        "Деление десятичных дробей", "на 0 запятая 1, на 0 запятая 0 1 и на 0 запятая 0 0 1",
                        "37 запятая 5", "разделить на", "0 запятая 0 1 равно", "ответ не введён",
                        "Проверка", "ответ не проверен", "Далее",
                        "выбор ответа", "7", "8", "9", "4", "5", "6", "1", "2", "3",
                        "0", "запятая", "стереть", "Выход"}));
  // A number's name says it whole, and so does the name of a caption of signs (" : ", ","), which
  // a screen reader would only read out again as punctuation words; a key face in letters stays beside.
  EXPECT_EQ(described, (std::vector<std::string>{"стереть = BSpase"}));
  EXPECT_EQ(tree.AccessibleName(), "Деление десятичных дробей");
  EXPECT_EQ(form->Caption(), "Form1");

  // The frame lies over the exercise line; the screen reader still finds the dividend under it.
  const forms::TBounds& dividend = Label("L_pr1").BoundsRect();
  EXPECT_EQ(tree.ItemAt(dividend.Left + 2, dividend.Top + 2), ItemId(*form, "L_pr1"));
  const forms::TBounds& seven = Button("SB7").BoundsRect();
  EXPECT_EQ(tree.ItemAt(seven.Left + 30, seven.Top + 15), ItemId(*form, "SB7"));

  // The empty answer keeps a box right after the divisor's " = ", where review and hit tests find it.
  const forms::TAccessibleItem answer = *tree.Item(ItemId(*form, "L_otv"));
  const forms::TBounds& divisor = Label("L_pr2").BoundsRect();
  EXPECT_EQ(answer.Box.Left, divisor.Right());
  EXPECT_EQ(answer.Box.Top, divisor.Top);
  EXPECT_GT(answer.Box.Width, 0);
  EXPECT_EQ(answer.Box.Height, divisor.Height);
  EXPECT_EQ(tree.ItemAt(answer.Box.Left + 1, answer.Box.Top + answer.Box.Height / 2), ItemId(*form, "L_otv"));
  // The caption on screen stays reachable beside the spoken name.
  EXPECT_EQ(tree.Item(ItemId(*form, "L_pr2"))->Caption, "0,01 = ");
  EXPECT_EQ(answer.Caption, "");
}

TEST(SpokenNumberText, SaysTheCommaAsAWordAndKeepsEveryDigitAndZero) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"78,7", "78 запятая 7"},
      {"0,01", "0 запятая 0 1"},
      {"0,001", "0 запятая 0 0 1"},
      {"0,1", "0 запятая 1"},
      {"5,11", "5 запятая 11"},
      {"37,50", "37 запятая 50"},   // the trailing zero is heard: 37,50 is not 37,5
      {"78,", "78 запятая"},        // an answer being typed
      {"0", "0"},
      {"00", "0 0"},
      {"03750", "0 3750"},          // a leading zero the pupil typed is heard
      {"3750", "3750"},
      {"0,01 = ", "0 запятая 0 1 равно"},
      {"", ""},
  };
  for (const auto& [caption, spoken] : cases) EXPECT_EQ(SpokenNumberText(caption), spoken) << caption;
}

TEST_F(Form1Test, PressingKeysThroughTheScreenReaderPlaysARoundAsClicksDo) {
  draws.insert(draws.end(), {0, 7, 2});   // then 0,7 : 0,001
  Create();
  forms::IAccessibleTree& tree = *window.Tree;
  auto press = [&](std::string_view name) { EXPECT_TRUE(tree.Press(ItemId(*form, name))) << name; };
  auto spoken = [&](std::string_view name) { return tree.Item(ItemId(*form, name))->Name; };
  const int answer = ItemId(*form, "L_otv"), verdict = ItemId(*form, "L_ver");
  window.NameChanges.clear();

  for (std::string_view key : {"SB3", "SB7", "SB_zpt", "SB5"}) press(key);
  EXPECT_EQ(spoken("L_otv"), "37 запятая 5");
  EXPECT_EQ(window.NameChanges, std::vector<int>(4, answer));   // one change per key, of the answer only
  for (std::string_view key : {"SB_bs", "SB5", "SB0"}) press(key);   // 37,50
  window.NameChanges.clear();
  press("SpeedButton1");
  EXPECT_EQ(form->State().L_ver, "ошибка");
  EXPECT_EQ(window.NameChanges, (std::vector<int>{verdict}));
  EXPECT_TRUE(tree.Item(verdict)->Live);

  for (std::string_view key : {"SB_bs", "SB_bs", "SB_bs", "SB5", "SB0", "SpeedButton1"}) press(key);
  EXPECT_EQ(spoken("L_otv"), "3750");
  EXPECT_EQ(spoken("L_ver"), "верно");
  EXPECT_EQ(Label("L_ver").Font().Color, forms::clGreen);

  window.NameChanges.clear();
  window.Announcements.clear();
  press("Sbtn_dal");
  // The new exercise is heard whole, once, though the answer and the verdict were cleared too.
  EXPECT_EQ(window.Announcements, (std::vector<forms::TAnnouncement>{
                                      {ItemId(*form, "L_pr1"), "0 запятая 7 разделить на 0 запятая 0 0 1 равно", "0,7 : 0,001 ="}}));
  EXPECT_EQ(spoken("L_pr1"), "0 запятая 7");
  EXPECT_EQ(spoken("L_pr2"), "0 запятая 0 0 1 равно");
  EXPECT_EQ(spoken("L_otv"), "ответ не введён");
  EXPECT_EQ(spoken("L_ver"), "ответ не проверен");
  std::vector<int> changed = window.NameChanges;
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(std::adjacent_find(changed.begin(), changed.end()), changed.end()) << "an item announced twice";
  EXPECT_EQ(changed.size(), 4u);
  // The line is placed side by side as after a click.
  ExpectLineSideBySide(*form, window);

  EXPECT_FALSE(tree.Press(ItemId(*form, "L_otv")));   // a label has no action
  press("SpeedButton2");
  EXPECT_TRUE(window.Closed());
}

// What a screen reader is told after each operation (the round of tests/announcements.tsv): one
// announcement, its words and its written form, the same whichever way the key was pressed, from
// the item that changed first in reading order, and none where nothing changed.
TEST_F(Form1Test, EachOperationAnnouncesWhatItChangedOnceInWordsAndAsWritten) {
  const std::vector<announcements::TStep> round = announcements::Round();
  ASSERT_GT(round.size(), 1u);
  ASSERT_EQ(round[0].Key, "start");
  const std::vector<int> all = announcements::Draws();
  draws.assign(all.begin(), all.end());
  Create();
  EXPECT_TRUE(window.Announcements.empty()) << "the first exercise is read as the window appears";
  forms::IAccessibleTree& tree = *window.Tree;
  const int dividend = ItemId(*form, "L_pr1"), answer = ItemId(*form, "L_otv"), verdict = ItemId(*form, "L_ver");
  EXPECT_EQ(tree.Item(dividend)->Name + " " + tree.Item(ItemId(*form, "Lbl_z"))->Name + " " +
                tree.Item(ItemId(*form, "L_pr2"))->Name,
            round[0].Presented->Spoken);
  for (std::size_t at = 1; at < round.size(); ++at) {
    const announcements::TStep& step = round[at];
    window.Announcements.clear();
    announcements::Play(tree, window, step);
    std::vector<forms::TAnnouncement> expected;
    if (step.Presented) {
      // The exercise speaks from its dividend, the verdict from itself, everything else from the answer.
      const int speaking = step.Key == "Далее" ? dividend : step.Key == "Проверка" ? verdict : answer;
      expected.push_back({speaking, step.Presented->Spoken, step.Presented->Written});
    }
    EXPECT_EQ(window.Announcements, expected)
        << "row " << at << ": " << step.Key << (step.ByScreenReader ? " pressed" : " clicked") << ", heard "
        << (window.Announcements.empty() ? "nothing" : window.Announcements[0].Text + " / " + window.Announcements[0].Written);
  }
  EXPECT_TRUE(draws.empty()) << "the round made fewer exercises than the table draws for";
}

}  // namespace
