// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window Form1 on the real Qt boundary: clicks through Qt's own mouse events at the
// controls' places, the state they leave, and the pixels of the painted window.

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Unit1.h"
#include "exercise_line_check.h"
#include "qcolor_print.h"
#include "forms/label.h"
#include "qt_window.h"
#include "round_rect_region.h"

namespace {

// The window's buttons and where they are on the client area.
struct TKey {
  const char* caption;
  int left, top, width, height;
};
constexpr TKey kKeys[] = {
    {"7", 16, 392, 66, 33}, {"8", 88, 392, 66, 33},  {"9", 160, 392, 66, 33},
    {"4", 16, 432, 66, 33}, {"5", 88, 432, 66, 33},  {"6", 160, 432, 66, 33},
    {"1", 16, 472, 66, 33}, {"2", 88, 472, 66, 33},  {"3", 160, 472, 66, 33},
    {"0", 16, 512, 66, 33}, {",", 88, 512, 66, 33},  {"BSpase", 160, 512, 66, 33},
    {"Далее", 264, 192, 113, 33}, {"Проверка", 16, 192, 113, 33}, {"Выход", 264, 512, 113, 33},
};

const QColor kGreen(0, 128, 0), kRed(255, 0, 0), kGrey(128, 128, 128), kGrayText(109, 109, 109),
    kBlue(95, 140, 200), kWhite(255, 255, 255);

// Form1 on a shown Qt window, its draws scripted (then random when the script runs out).
class Form1OnQt : public ::testing::Test {
 protected:
  // The draws a, b, k of the first exercise, made while the window is created.
  void Start(std::deque<int> first) {
    *draws_ = std::move(first);
    form_ = std::make_unique<TForm1>(window_, [draws = draws_](int n) {
      if (draws->empty()) return RandomBelow(n);
      const int next = draws->front();
      draws->pop_front();
      return next;
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
  }
  // The draws of the next exercises.
  void Script(std::deque<int> next) { *draws_ = std::move(next); }

  QWidget& Widget() { return window_.Widget(); }
  const TTrainerState& State() const { return form_->State(); }
  forms::TBounds Box(const char* name) const { return form_->FindControl(name)->BoundsRect(); }

  // A left click in the middle of the button with that caption.
  void Click(std::string_view caption) {
    for (const TKey& key : kKeys)
      if (caption == key.caption) {
        QTest::mouseClick(&Widget(), Qt::LeftButton, {}, QPoint(key.left + key.width / 2, key.top + key.height / 2));
        return;
      }
    FAIL() << "no button " << caption;
  }
  void Type(std::string_view keys) {
    for (char key : keys) Click(std::string(1, key));
  }
  // The window as painted, on a magenta desktop where the window's region leaves it out.
  QImage Frame() {
    QImage frame(Widget().size(), QImage::Format_RGB32);
    frame.fill(QColor(255, 0, 255));
    Widget().render(&frame);
    return frame;
  }
  // Whether any pixel of box in the frame has exactly that colour.
  static bool Shows(const QImage& frame, const forms::TBounds& box, const QColor& colour) {
    for (int y = box.Top; y < box.Bottom(); ++y)
      for (int x = box.Left; x < box.Right(); ++x)
        if (frame.pixelColor(x, y) == colour) return true;
    return false;
  }

  std::shared_ptr<std::deque<int>> draws_ = std::make_shared<std::deque<int>>();
  forms::qt::TQtWindow window_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace

TEST_F(Form1OnQt, FirstAppearsPlacedAndShapedWithAnExercise) {
  Start({37, 50, 1});
  EXPECT_EQ(Widget().geometry(), QRect(120, 40, 393, 612));
  EXPECT_TRUE(Widget().windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(Widget().mask(), forms::qt::RoundRectRegion(0, 0, 393, 612, 25, 25));
  EXPECT_EQ(State().L_pr1, "37,5");
  EXPECT_EQ(State().Lbl_z, " : ");
  EXPECT_EQ(State().L_pr2, "0,01 = ");
  EXPECT_EQ(State().L_otv, "");
  EXPECT_EQ(State().L_ver, "");
  EXPECT_TRUE(window_.DoubleBuffered());
}

TEST_F(Form1OnQt, ARightAnswerIsJudgedGreenAndAWrongOneRed) {
  Start({37, 50, 1});  // 37,5 : 0,01
  const forms::TBounds verdict{128, 188, 137, 36};
  Type("3750");
  EXPECT_EQ(State().L_otv, "3750");
  Click("Проверка");
  EXPECT_EQ(State().L_ver, "верно");
  QImage frame = Frame();
  EXPECT_TRUE(Shows(frame, verdict, kGreen));
  EXPECT_FALSE(Shows(frame, verdict, kRed));

  Click("BSpase");
  Click("Проверка");
  EXPECT_EQ(State().L_otv, "375");
  EXPECT_EQ(State().L_ver, "ошибка");
  frame = Frame();
  EXPECT_TRUE(Shows(frame, verdict, kRed));
  EXPECT_FALSE(Shows(frame, verdict, kGreen));
}

TEST_F(Form1OnQt, KeypadBuildsTheAnswerUnderItsRules) {
  Start({3, 7, 0});  // 3,7 : 0,1
  Type(",37,,");
  Click("BSpase");
  Click("BSpase");
  Type(",9");
  EXPECT_EQ(State().L_otv, "3,9");
  Click("Проверка");
  EXPECT_EQ(State().L_ver, "ошибка");
  Click(",");  // changes nothing, so the verdict stays
  EXPECT_EQ(State().L_ver, "ошибка");
  Click("Далее");
  EXPECT_EQ(State().L_otv, "");
  EXPECT_EQ(State().L_ver, "");
}

// After "Далее" each part of the exercise line starts where the one before it ends.
TEST_F(Form1OnQt, TheExerciseLineIsPlacedSideBySide) {
  struct TCase { std::deque<int> draws; const char* dividend; const char* divisor; };
  const TCase cases[] = {{{5, 0, 0}, "5", "0,1 = "}, {{99, 99, 2}, "99,99", "0,001 = "}, {{0, 7, 1}, "0,7", "0,01 = "}};
  Start({37, 50, 1});
  for (const TCase& c : cases) {
    Script(c.draws);
    Click("Далее");
    ASSERT_EQ(State().L_pr1, c.dividend);
    ASSERT_EQ(State().L_pr2, c.divisor);
    ExpectLineSideBySide(*form_, window_);
  }
}

// A long answer grows to the right on one line and is cut at the window's edge.
TEST_F(Form1OnQt, ALongAnswerRunsOffTheWindowOnOneLine) {
  Start({37, 50, 1});
  Type("3");
  const forms::TBounds short_ = Box("L_otv");
  for (int i = 0; i < 40; ++i) Click("9");
  const forms::TBounds long_ = Box("L_otv");
  EXPECT_EQ(long_.Left, short_.Left);
  EXPECT_EQ(long_.Height, short_.Height);
  EXPECT_GT(long_.Right(), 393);
  const QImage frame = Frame();
  EXPECT_TRUE(Shows(frame, {384, 130, 6, 30}, QColor(0, 0, 0)));  // digits right up to the edge
}

TEST_F(Form1OnQt, PaintsTheFrameTheHeadingAndTheBlueLinesWhereTheyBelong) {
  Start({37, 50, 1});
  const QImage frame = Frame();
  struct TCase { int x, y; QColor colour; const char* what; };
  const TCase cases[] = {
      {16, 150, kGrey, "Shape5 left"},     {376, 150, kGrey, "Shape5 right"},
      {200, 120, kGrey, "Shape5 top"},     {200, 174, kGrey, "Shape5 bottom"},
      {17, 150, kWhite, "inside Shape5"},  {15, 150, kWhite, "outside Shape5"},
      {8, 27, kGrayText, "heading band"},  {383, 51, kGrayText, "heading band"},
      {3, 27, kWhite, "left of the band"}, {200, 52, kWhite, "below the band"},
      {1, 300, kBlue, "left line 1"},      {3, 300, kWhite, "1 pixel between on the left"},
      {5, 300, kBlue, "left line 2"},      {385, 300, kBlue, "right line 1"},
      {388, 300, kWhite, "3 pixels between on the right"}, {391, 300, kBlue, "right line 2"},
      {200, 1, kBlue, "the top lines"},    {200, 3, kWhite, "under the top lines"},
      {200, 606, kBlue, "bottom line 1"},  {200, 608, kWhite, "1 pixel between at the bottom"},
      {200, 610, kBlue, "bottom line 2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(frame.pixelColor(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
}

// Outside the region the desktop shows through (magenta here); inside, the window's own pixels.
TEST_F(Form1OnQt, CornersOutsideTheRoundingAreNotPartOfTheWindow) {
  Start({37, 50, 1});
  const QImage frame = Frame();
  const QColor desktop(255, 0, 255);
  for (const QPoint out : {QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), QPoint(3, 3), QPoint(391, 0), QPoint(0, 610),
                           QPoint(391, 610), QPoint(392, 300), QPoint(200, 611)})
    EXPECT_EQ(frame.pixelColor(out), desktop) << out.x() << "," << out.y();
  for (const QPoint in : {QPoint(9, 0), QPoint(0, 9), QPoint(4, 3), QPoint(391, 300), QPoint(200, 610)})
    EXPECT_NE(frame.pixelColor(in), desktop) << in.x() << "," << in.y();
}

TEST_F(Form1OnQt, KeyboardDigitsEnterAndBackspaceDoNothing) {
  Start({37, 50, 1});
  Type("37");
  const TTrainerState before = State();
  for (Qt::Key key : {Qt::Key_5, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Comma})
    QTest::keyClick(&Widget(), key);
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(Widget().isVisible());
}

// "Выход", Esc and the desktop's close request each close the window (and so end the program).
TEST_F(Form1OnQt, ExitEscAndTheDesktopsRequestClose) {
  const std::function<void()> ways[] = {
      [this] { Click("Выход"); },
      [this] { QTest::keyClick(&Widget(), Qt::Key_Escape); },
      [this] { Widget().close(); },
  };
  for (const auto& close : ways) {
    form_.reset();
    Start({37, 50, 1});
    close();
    EXPECT_FALSE(Widget().isVisible());
  }
}
