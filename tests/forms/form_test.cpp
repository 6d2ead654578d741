// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The form: painting order and clipping, hit-testing and mouse capture, keys, closing, placing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/forms.h"

namespace {

using forms::TMouseButton;

// A control that records the mouse events it is given and draws one fill of its box.
class TProbe : public forms::TControl {
 public:
  using TControl::TControl;
  // Each entry is the kind and the point, such as "down 45,45", in order of arrival. The point is
  // in the form's coordinates, not relative to the control's corner: a probe at 40,40 pressed
  // there records 45,45, not 5,5.
  std::vector<std::string> Events;
  void Paint(forms::ICanvas& canvas) const override { canvas.FillRect(BoundsRect(), forms::clGray); }
  void MouseDown(TMouseButton, int x, int y) override { Record("down", x, y); }
  void MouseUp(TMouseButton, int x, int y) override { Record("up", x, y); }
  void MouseMove(int x, int y) override { Record("move", x, y); }

 private:
  void Record(const char* what, int x, int y) {
    Events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

class FormTest : public ::testing::Test {
 protected:
  // This size is the box of the first clip and fill lines that the painting tests expect.
  FormTest() { form.SetClientSize(200, 100); }

  TProbe& AddProbe(const char* name, forms::TBounds box) {
    TProbe& probe = form.Add<TProbe>(name);
    probe.SetBounds(box);
    return probe;
  }

  // The window is declared before the form so that it is built first and destroyed last: the form
  // holds on to it and clears its event pointer when it goes.
  fakes::TFakeWindow window;
  forms::TForm form{window};
};

TEST_F(FormTest, PaintsItsColourThenEachControlInCreationOrderClippedToItsOwnBox) {
  auto& shape = form.Add<forms::TShape>("Shape");
  shape.SetBounds({10, 10, 50, 20});
  auto& label = form.Add<forms::TLabel>("Label");
  // With automatic sizing the box would follow the caption, here 10x12 (two characters of 5, a
  // line of 12), and not stay 40x12.
  label.SetAutoSize(false);
  label.SetBounds({30, 15, 40, 12});
  label.SetTransparent(false);
  label.SetFont({"Arial", 10});
  label.SetCaption("ab");
  AddProbe("Probe", {0, 50, 20, 20});
  // Set after the label was made, yet the label's own fill below is red too: an opaque label
  // without a colour of its own takes the form's colour when it is painted.
  form.SetColor(forms::clRed);

  EXPECT_EQ(window.PaintNow().Lines(), (std::vector<std::string>{
                                           "clip 0,0 200x100",
                                           "fill 0,0 200x100 #ff0000",
                                           "clip 10,10 50x20",
                                           "roundrect 10,10 50x20 e0 #000000 w1",
                                           "clip 30,15 40x12",
                                           "fill 30,15 40x12 #ff0000",
                                           "text 30,15 'ab' Arial/10 #000000",
                                           "clip 0,50 20x20",
                                           "fill 0,50 20x20 #808080",
                                       }));
}

// One zero side is enough to make a box empty. A skipped control leaves not even its clip line, so
// only the form's own two lines remain.
TEST_F(FormTest, HiddenAndEmptyControlsAreNotPainted) {
  AddProbe("Hidden", {0, 0, 10, 10}).SetVisible(false);
  AddProbe("Empty", {20, 20, 0, 10});
  EXPECT_EQ(window.PaintNow().Lines(), (std::vector<std::string>{"clip 0,0 200x100", "fill 0,0 200x100 #ffffff"}));
}

// A point and whether it lies on the probe at (10, 20), 30 x 40.
struct THitCase {
  int x, y;
  bool hit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// THitCase; failures then show the point and not raw bytes.
void PrintTo(const THitCase& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")" << (c.hit ? " in" : " out"); }

// FormTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FormHitTest : public FormTest, public ::testing::WithParamInterface<THitCase> {};

// The box spans x from 10 to 39 and y from 20 to 59: 10 + 30 = 40 and 20 + 40 = 60 are already
// outside.
TEST_P(FormHitTest, AControlTakesThePointsOfItsHalfOpenBox) {
  TProbe& probe = AddProbe("Probe", {10, 20, 30, 40});
  const THitCase& c = GetParam();
  window.Events->MouseDown(TMouseButton::Left, c.x, c.y);
  EXPECT_EQ(form.ControlAt(c.x, c.y) == &probe, c.hit);
  EXPECT_EQ(probe.Events.size(), c.hit ? 1u : 0u);
}

// The four inner corners, then one point just past each edge: right, bottom, left, top.
INSTANTIATE_TEST_SUITE_P(Edges, FormHitTest,
                         ::testing::Values(THitCase{10, 20, true}, THitCase{39, 59, true}, THitCase{39, 20, true},
                                           THitCase{10, 59, true}, THitCase{40, 20, false},
                                           THitCase{10, 60, false}, THitCase{9, 20, false},
                                           THitCase{10, 19, false}));

TEST_F(FormTest, TheTopmostVisibleControlTakesTheMouse) {
  TProbe& below = AddProbe("Below", {0, 0, 50, 50});
  TProbe& above = AddProbe("Above", {40, 40, 50, 50});
  window.Events->MouseDown(TMouseButton::Left, 45, 45);
  // The release ends the capture, so the next press is placed by position again. The two boxes
  // share 40 to 49 on both axes, and the probe added later lies on top.
  window.Events->MouseUp(TMouseButton::Left, 45, 45);
  EXPECT_EQ(above.Events, (std::vector<std::string>{"down 45,45", "up 45,45"}));
  EXPECT_TRUE(below.Events.empty());

  above.SetVisible(false);
  window.Events->MouseDown(TMouseButton::Left, 45, 45);
  EXPECT_EQ(below.Events, (std::vector<std::string>{"down 45,45"}));
}

// The move to 120,10 is over the other probe (x from 100 to 149) but still goes to the pressed
// one, with its coordinates unclamped. Only the move after the release reaches the other.
TEST_F(FormTest, ThePressedControlKeepsTheMouseUntilTheLeftButtonIsReleased) {
  TProbe& pressed = AddProbe("Pressed", {0, 0, 50, 50});
  TProbe& other = AddProbe("Other", {100, 0, 50, 50});
  window.Events->MouseDown(TMouseButton::Left, 10, 10);
  window.Events->MouseMove(120, 10);
  window.Events->MouseUp(TMouseButton::Left, 120, 10);
  window.Events->MouseMove(121, 10);
  EXPECT_EQ(pressed.Events, (std::vector<std::string>{"down 10,10", "move 120,10", "up 120,10"}));
  EXPECT_EQ(other.Events, (std::vector<std::string>{"move 121,10"}));
}

// A typed search gives null both for an unknown name and for a control of another kind under that
// name, so callers must check the result.
TEST_F(FormTest, FindsControlsByNameAndKind) {
  TProbe& probe = AddProbe("Probe", {0, 0, 1, 1});
  auto& label = form.Add<forms::TLabel>("Label");
  auto& button = form.Add<forms::TSpeedButton>("Button");
  auto& shape = form.Add<forms::TShape>("Shape");
  auto& image = form.Add<forms::TImage>("Image");
  EXPECT_EQ(form.FindControl("Probe"), &probe);
  EXPECT_EQ(form.Find<forms::TLabel>("Probe"), nullptr);
  EXPECT_EQ(form.Find<forms::TLabel>("Label"), &label);
  EXPECT_EQ(form.Find<forms::TSpeedButton>("Button"), &button);
  EXPECT_EQ(form.Find<forms::TShape>("Shape"), &shape);
  EXPECT_EQ(form.Find<forms::TImage>("Image"), &image);
  EXPECT_EQ(form.Find<forms::TControl>("Label"), &label);   // every control is one
  EXPECT_EQ(form.Find<forms::TControl>("Probe"), &probe);
  EXPECT_EQ(form.Find<forms::TSpeedButton>("Label"), nullptr);
  EXPECT_EQ(form.Find<forms::TLabel>("Button"), nullptr);
  EXPECT_EQ(form.Find<forms::TImage>("Shape"), nullptr);
  EXPECT_EQ(form.Find<forms::TShape>("Image"), nullptr);
  EXPECT_EQ(form.FindControl("None"), nullptr);
}

TEST_F(FormTest, SettingLeftOrTopMovesTheWindow) {
  // Drops what the fixture's constructor logged, leaving the two moves alone.
  window.Log.clear();
  form.SetTop(40);
  form.SetLeft(120);
  // Each setter sends the whole position: SetTop goes out with the left still 0, SetLeft with the
  // top already 40.
  EXPECT_EQ(window.Log, (std::vector<std::string>{"SetPosition 0,40", "SetPosition 120,40"}));
  EXPECT_EQ(form.Left(), 120);
  EXPECT_EQ(form.Top(), 40);
}

TEST_F(FormTest, TypedCharactersGoToOnKeyPress) {
  std::vector<char32_t> keys;
  form.OnKeyPress = [&](char32_t& key) { keys.push_back(key); };
  // 27 is Escape: control characters arrive through the same handler as letters, one whole code
  // point per call.
  window.Events->KeyPress(27);
  window.Events->KeyPress(U'ж');
  EXPECT_EQ(keys, (std::vector<char32_t>{27, U'ж'}));
}

TEST_F(FormTest, TheDesktopsCloseRequestClosesTheWindow) {
  window.Events->CloseRequest();
  EXPECT_EQ(window.Log.back(), "Close");
}

// No fixture here, because the form has to go while the window is still there to be looked at; the
// inner block ends its life first.
TEST(FormLifetime, TheWindowStopsSendingEventsWhenTheFormGoes) {
  fakes::TFakeWindow window;
  {
    forms::TForm form{window};
    EXPECT_EQ(window.Events, &form);
  }
  EXPECT_EQ(window.Events, nullptr);
}

TEST_F(FormTest, AMoveRepaintsTheOldAndTheNewBoxAndNoChangeRepaintsNothing) {
  TProbe& probe = AddProbe("Probe", {0, 0, 10, 10});
  // Adding and placing the probe may already have asked for repaints; only those of the move
  // count.
  window.Invalidated.clear();
  probe.SetLeft(30);
  // The same value again must add nothing, so the list stays at the old box followed by the new
  // one.
  probe.SetLeft(30);
  EXPECT_EQ(window.Invalidated, (std::vector<forms::TBounds>{{0, 0, 10, 10}, {30, 0, 10, 10}}));
}

}  // namespace
