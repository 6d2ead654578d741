// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The accessible items of a form: which controls are items, reading order by rows, hit-testing,
// spoken names, name changes and the action "press".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/forms.h"

namespace {

using forms::TAccessibleRole;

class AccessibilityTest : public ::testing::Test {
 protected:
  AccessibilityTest() { form.SetClientSize(300, 200); }

  forms::TLabel& AddLabel(const char* name, forms::TBounds box, const char* caption) {
    auto& label = form.Add<forms::TLabel>(name);
    label.SetAutoSize(false);
    label.SetBounds(box);
    label.SetCaption(caption);
    return label;
  }
  forms::TSpeedButton& AddButton(const char* name, forms::TBounds box, const char* caption) {
    auto& button = form.Add<forms::TSpeedButton>(name);
    button.SetBounds(box);
    button.SetCaption(caption);
    return button;
  }
  // The names of the items in reading order.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> names;
    for (int id : tree().ReadingOrder()) names.push_back(tree().Item(id)->Name);
    return names;
  }
  forms::IAccessibleTree& tree() const { return *window.Tree; }
  int IdOf(const char* name) const {
    for (int id : tree().ReadingOrder())
      if (form.Controls()[static_cast<std::size_t>(id)]->Name() == name) return id;
    return -1;
  }

  fakes::TFakeWindow window;
  forms::TForm form{window};
};

TEST_F(AccessibilityTest, TheFormHandsItsTreeToTheWindowAndTakesItBackWhenGone) {
  fakes::TFakeWindow other;
  {
    forms::TForm shortLived(other);
    EXPECT_EQ(other.Tree, &shortLived.Accessibility());
  }
  EXPECT_EQ(other.Tree, nullptr);
}

// Rows gather items whose vertical extents overlap, however they were created; a taller item that
// starts higher (a larger sign) still reads in its place within the row.
TEST_F(AccessibilityTest, ReadsRowsTopToBottomAndLeftToRightWithinARow) {
  AddLabel("answer", {200, 30, 40, 20}, "answer");
  AddLabel("first", {10, 30, 40, 20}, "first");
  AddButton("below", {10, 80, 40, 20}, "below");
  AddLabel("sign", {60, 22, 20, 36}, "sign");
  AddLabel("heading", {0, 0, 300, 20}, "heading");
  AddLabel("second", {100, 30, 40, 20}, "second");
  AddButton("right", {120, 70, 40, 20}, "right");

  // "right" starts above "below" but overlaps it: one row, read from the left.
  EXPECT_EQ(Spoken(), (std::vector<std::string>{"heading", "first", "sign", "second", "answer", "below", "right"}));
}

TEST_F(AccessibilityTest, ShapesPicturesAndHiddenControlsAreNoItems) {
  auto& shape = form.Add<forms::TShape>("frame");
  shape.SetBounds({0, 0, 100, 100});
  form.Add<forms::TImage>("picture").SetBounds({0, 0, 300, 200});
  AddLabel("shown", {10, 10, 40, 20}, "shown");
  AddButton("hidden", {60, 10, 40, 20}, "hidden").SetVisible(false);

  EXPECT_EQ(Spoken(), (std::vector<std::string>{"shown"}));
  EXPECT_FALSE(tree().Item(0).has_value());   // the frame
  ASSERT_TRUE(tree().Item(3).has_value());    // the hidden button is still an item, not showing
  EXPECT_FALSE(tree().Item(3)->Visible);
  EXPECT_FALSE(tree().Item(99).has_value());
  EXPECT_FALSE(tree().Item(-1).has_value());
}

TEST_F(AccessibilityTest, AnItemCarriesItsRoleBoxStatesAndAction) {
  AddLabel("text", {10, 10, 40, 20}, "text").SetAccessibleLive(true);
  AddButton("key", {60, 10, 40, 20}, "7");

  const forms::TAccessibleItem text = *tree().Item(IdOf("text"));
  EXPECT_EQ(text.Role, TAccessibleRole::Label);
  EXPECT_EQ(text.Box, (forms::TBounds{10, 10, 40, 20}));
  EXPECT_TRUE(text.Visible && text.Enabled && text.Live);
  EXPECT_FALSE(text.Pressable);

  const forms::TAccessibleItem key = *tree().Item(IdOf("key"));
  EXPECT_EQ(key.Role, TAccessibleRole::PushButton);
  EXPECT_EQ(key.Name, "7");
  EXPECT_EQ(key.Description, "");
  EXPECT_TRUE(key.Pressable);
  EXPECT_FALSE(key.Live);
}

// The frame lies over the labels it frames, as in the main window: the pointer finds the frame,
// a screen reader the label beneath it. Among items, the one painted last wins.
TEST_F(AccessibilityTest, TheItemAtAPointIsTheTopmostItemThere) {
  AddLabel("under", {10, 10, 100, 40}, "under");
  AddButton("over", {50, 20, 40, 20}, "over");
  form.Add<forms::TShape>("frame").SetBounds({0, 0, 200, 100});

  EXPECT_EQ(tree().ItemAt(60, 25), IdOf("over"));
  EXPECT_EQ(tree().ItemAt(15, 15), IdOf("under"));
  EXPECT_EQ(tree().ItemAt(150, 80), -1);
  EXPECT_EQ(tree().ItemAt(110, 15), -1);   // boxes are half-open
}

// The caption stays beside as the description where it has letters; one of signs alone would only be
// read out as punctuation words that say the name again.
TEST_F(AccessibilityTest, ASpokenNameStandsForItsCaptionOnlyAndKeepsACaptionInLettersAsDescription) {
  auto& sign = AddLabel("sign", {10, 10, 40, 20}, " : ");
  sign.SetSpokenName(" : ", "разделить на");
  sign.SetSpokenName("", "пусто");
  sign.SetSpokenName("BSpase", "стереть");
  sign.SetSpokenName("Ок", "хорошо");
  sign.SetSpokenName(": 0,1; 0,01;", "на 0 запятая 1 и на 0 запятая 0 1");

  EXPECT_EQ(tree().Item(IdOf("sign"))->Name, "разделить на");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Description, "");
  for (const char* caption : {"BSpase", "Ок"}) {
    sign.SetCaption(caption);
    EXPECT_EQ(tree().Item(IdOf("sign"))->Description, caption);
  }
  sign.SetCaption(": 0,1; 0,01;");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Name, "на 0 запятая 1 и на 0 запятая 0 1");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Description, "");
  sign.SetCaption("");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Name, "пусто");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Description, "");
  sign.SetCaption("37,5");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Name, "37,5");
  EXPECT_EQ(tree().Item(IdOf("sign"))->Description, "");
}

TEST_F(AccessibilityTest, EveryChangeOfWhatIsSpokenIsAnnouncedOnceForThatItem) {
  auto& answer = AddLabel("answer", {10, 10, 40, 20}, "");
  answer.SetSpokenName("", "пусто");
  auto& hidden = AddLabel("hidden", {60, 10, 40, 20}, "");
  hidden.SetVisible(false);
  auto& frame = form.Add<forms::TShape>("frame");
  (void)frame;
  const int id = IdOf("answer");
  window.NameChanges.clear();

  answer.SetCaption("3");
  EXPECT_EQ(window.NameChanges, (std::vector<int>{id}));
  answer.SetCaption("3");                 // no change
  answer.SetFont({"Arial", 30});          // a new look, the same words
  answer.SetLeft(100);
  EXPECT_EQ(window.NameChanges, (std::vector<int>{id}));
  answer.SetCaption("");                  // back to the spoken name
  answer.SetSpokenName("", "ответ не введён");
  EXPECT_EQ(window.NameChanges, (std::vector<int>{id, id, id}));
  hidden.SetCaption("x");                 // nobody can hear a hidden control
  EXPECT_EQ(window.NameChanges.size(), 3u);
}

TEST_F(AccessibilityTest, PressClicksAButtonAndNothingElse) {
  int clicks = 0;
  AddButton("key", {10, 10, 40, 20}, "7").OnClick = [&](forms::TSpeedButton&) { ++clicks; };
  AddLabel("text", {60, 10, 40, 20}, "text");
  auto& hidden = AddButton("hidden", {110, 10, 40, 20}, "8");
  hidden.OnClick = [&](forms::TSpeedButton&) { ++clicks; };
  hidden.SetVisible(false);

  EXPECT_TRUE(tree().Press(0));
  EXPECT_TRUE(tree().Press(0));   // every press counts, as every click does
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(tree().Press(1));
  EXPECT_FALSE(tree().Press(2));
  EXPECT_FALSE(tree().Press(7));
  EXPECT_EQ(clicks, 2);
}

TEST_F(AccessibilityTest, TheWindowHasANameOfItsOwnApartFromItsCaption) {
  form.SetCaption("Form1");
  form.SetAccessibleName("Деление десятичных дробей");
  EXPECT_EQ(tree().AccessibleName(), "Деление десятичных дробей");
  EXPECT_EQ(form.Caption(), "Form1");
}

}  // namespace
