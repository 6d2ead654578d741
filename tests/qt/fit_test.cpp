// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on Qt fitted to its screen (two_screens.json: 640 x 480 at 1x, and 1280 x 800
// at 1.25x to its right): drawn smaller by one factor on the small screen, where every key's
// accessible box lies on the screen and a click there presses it; taken to the other screen, it
// measures its text again and is fitted anew.

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Unit1.h"
#include "child_named.h"
#include "qt_window.h"

namespace {

// The main window, counting how often it is told that text measures differently.
class TCountingForm1 final : public TForm1 {
 public:
  using TForm1::TForm1;
  void TextMetricsChanged() override {
    ++Remeasured;
    TForm1::TextMetricsChanged();
  }
  int Remeasured = 0;
};

class Form1Fitted : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with two_screens.json";
    form_ = std::make_unique<TCountingForm1>(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_.Widget()));
    surface_ = QAccessible::queryAccessibleInterface(&window_.Widget());
    ASSERT_NE(surface_, nullptr);
  }

  QAccessibleInterface* Named(const QString& name) const { return ChildNamed(surface_, name); }
  // A mouse click in the middle of an item's accessible box, as the pupil would click what they see.
  void ClickOn(const QString& name) {
    QAccessibleInterface* item = Named(name);
    if (!item) return;
    QWidget& widget = window_.Widget();
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.mapFromGlobal(item->rect().center()));
  }
  static QScreen* Screen(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
      if (screen->name() == QLatin1String(name)) return screen;
    return nullptr;
  }
  std::string Answer() const { return form_->Find<forms::TLabel>("L_otv")->Caption(); }

  forms::qt::TQtWindow window_;
  std::unique_ptr<TCountingForm1> form_;
  QAccessibleInterface* surface_ = nullptr;
};

TEST_F(Form1Fitted, OnTheSmallScreenEveryKeyIsOnScreenAndClickable) {
  QWidget& widget = window_.Widget();
  // 612 rows at 75 dpi take 478 of the 480; the design's left 120 still fits.
  EXPECT_EQ(widget.geometry(), QRect(120, 2, 307, 478));
  ASSERT_EQ(widget.screen(), Screen("small"));
  const QRect screen = Screen("small")->availableGeometry();
  for (int i = 0; i < surface_->childCount() - 1; ++i) {   // the announcer, last, has no place
    const QRect box = surface_->child(i)->rect();
    EXPECT_TRUE(screen.contains(box)) << surface_->child(i)->text(QAccessible::Name).toStdString();
  }
  // The bottom row, clicked where it is drawn.
  ClickOn("0");
  EXPECT_EQ(Answer(), "0");
  ClickOn("запятая");
  EXPECT_EQ(Answer(), "0,");
  ClickOn("стереть");
  EXPECT_EQ(Answer(), "0");
  // The key "7" at 75/96 of its size: 16,392 66x33 becomes 13,306 51x26 (its edges rounded).
  EXPECT_EQ(Named("7")->rect(), QRect(120 + 13, 2 + 306, 51, 26));
  // The region follows: GDI's round rect of the window at 75 dpi, inside the smaller window.
  const QRegion region = window_.Shape().DeviceRegion(forms::TDpiScale(75));
  EXPECT_EQ(widget.mask(), region);
  EXPECT_TRUE(QRect(0, 0, 307, 478).contains(region.boundingRect()));
  EXPECT_GE(region.boundingRect().width(), 306);
  ClickOn("Выход");
  EXPECT_FALSE(widget.isVisible());
}

TEST_F(Form1Fitted, OnAScreenOfAnotherScaleTheTextIsMeasuredAgainAndTheWindowFittedAnew) {
  QWidget& widget = window_.Widget();
  const int before = form_->Remeasured;
  QScreen* laptop = Screen("laptop");
  ASSERT_EQ(widget.screen(), Screen("small"));
  ASSERT_DOUBLE_EQ(laptop->devicePixelRatio(), 1.25);   // its 120 dpi
  widget.windowHandle()->setScreen(laptop);
  QTRY_COMPARE(widget.screen(), laptop);
  EXPECT_EQ(form_->Remeasured, before + 1);
  // 1024 x 640 logical pixels from the small screen's right edge on: the window as designed, moved
  // onto the screen and up by 12 so that its 612 rows end at the screen's bottom.
  const QRect area = laptop->availableGeometry();
  EXPECT_EQ(widget.size(), QSize(393, 612));
  EXPECT_EQ(widget.mask(), window_.Shape().DeviceRegion(forms::TDpiScale(96)));   // the region as designed
  EXPECT_EQ(widget.pos(), QPoint(area.left(), area.bottom() + 1 - 612));
  ClickOn("5");
  EXPECT_EQ(Answer(), "5");
}

}  // namespace
