// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt boundary on its own: region, canvas, fonts and the events a small form of its own hears.

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/font_choice.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/speed_button.h"
#include "forms/round_rect_bands.h"
#include "qcolor_print.h"
#include "qt_canvas.h"
#include "qt_window.h"
#include "round_rect_region.h"

using namespace forms;
using forms::qt::TQtCanvas;
using forms::qt::TQtFonts;
using forms::qt::TQtWindow;

namespace {

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// A white image of the given size with a canvas on it.
struct TImageCanvas {
  explicit TImageCanvas(int width, int height) : image(width, height, QImage::Format_RGB32) {
    image.fill(Qt::white);
  }
  template <class Draw>
  void With(Draw draw) {
    QPainter painter(&image);
    TQtCanvas canvas(painter, fonts);
    draw(canvas);
  }
  QImage image;
  TQtFonts fonts;
};

// The rows of ink in an image's column range: first and last row holding a non-white pixel.
std::pair<int, int> InkRows(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != Qt::white) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

}  // namespace

// Qt's region holds exactly the pixels of RoundRectBands (GDI's region, tested against GDI's own
// pixels in tests/forms), pixel by pixel: the window's region at 1x and 1.5x, a box given the other
// way round, and an ellipse too small to round anything.
TEST(RoundRectRegion, HoldsThePixelsOfGdisBands) {
  struct TCase { int left, top, right, bottom, ellipse; };
  const TCase cases[] = {{0, 0, 393, 612, 25}, {0, 0, 590, 918, 38}, {50, 60, 10, 20, 13}, {10, 20, 50, 60, 1}};
  for (const TCase& c : cases) {
    const QRegion region = forms::qt::RoundRectRegion(c.left, c.top, c.right, c.bottom, c.ellipse, c.ellipse);
    const auto bands = forms::RoundRectBands(c.left, c.top, c.right, c.bottom, c.ellipse, c.ellipse);
    for (int y = 0; y <= std::max(c.top, c.bottom); ++y)
      for (int x = 0; x <= std::max(c.left, c.right); ++x) {
        bool inBands = false;
        for (const forms::TRegionBand& band : bands)
          inBands = inBands || (band.Top <= y && y < band.Bottom && band.Left <= x && x < band.Right);
        ASSERT_EQ(region.contains(QPoint(x, y)), inBands) << x << "," << y << " of box " << c.right << " ellipse " << c.ellipse;
      }
  }
}

TEST(QtCanvas, RoundRectKeepsThePenInsideTheBox) {
  TImageCanvas target(60, 40);
  target.With([](ICanvas& canvas) { canvas.RoundRect({10, 5, 40, 30}, 13, 13, clGray, 3); });
  const QColor grey(128, 128, 128), white(Qt::white);
  for (int x : {10, 11, 12, 47, 48, 49}) EXPECT_EQ(Pixel(target.image, x, 20), grey) << x;
  for (int x : {9, 13, 46, 50}) EXPECT_EQ(Pixel(target.image, x, 20), white) << x;
  for (int y : {5, 6, 7, 32, 33, 34}) EXPECT_EQ(Pixel(target.image, 30, y), grey) << y;
  for (int y : {4, 8, 31, 35}) EXPECT_EQ(Pixel(target.image, 30, y), white) << y;
  EXPECT_EQ(Pixel(target.image, 10, 5), white);  // the corner is rounded off
}

TEST(QtCanvas, FillRectCoversItsHalfOpenBox) {
  TImageCanvas target(20, 20);
  target.With([](ICanvas& canvas) { canvas.FillRect({2, 3, 5, 4}, clGrayText); });
  EXPECT_EQ(Pixel(target.image, 2, 3), QColor(109, 109, 109));
  EXPECT_EQ(Pixel(target.image, 6, 6), QColor(109, 109, 109));
  EXPECT_EQ(Pixel(target.image, 7, 6), QColor(Qt::white));
  EXPECT_EQ(Pixel(target.image, 6, 7), QColor(Qt::white));
}

TEST(QtCanvas, ClipLimitsTheDrawing) {
  TImageCanvas target(20, 20);
  target.With([](ICanvas& canvas) {
    canvas.SetClip({0, 0, 10, 10});
    canvas.FillRect({0, 0, 20, 20}, clRed);
  });
  EXPECT_EQ(Pixel(target.image, 9, 9), QColor(255, 0, 0));
  EXPECT_EQ(Pixel(target.image, 10, 9), QColor(Qt::white));
}

// The text's box starts at (x, y): its ink lies below y and within the line height.
TEST(QtCanvas, TextOutPutsTheTopLeftOfTheTextBoxAtThePoint) {
  const TFont font{"Times New Roman", 37, clGreen, false};
  TQtWindow window;
  const TSize extent = window.TextExtent("99,99", font);
  TImageCanvas target(200, 100);
  target.With([&](ICanvas& canvas) { canvas.TextOut(10, 20, "99,99", font); });
  const auto [first, last] = InkRows(target.image);
  EXPECT_GE(first, 20);
  EXPECT_LT(first, 20 + extent.Height / 3);  // digits reach up near the top of the box
  EXPECT_LT(last, 20 + extent.Height);
  bool green = false;
  for (int y = first; y <= last && !green; ++y)
    for (int x = 0; x < 200 && !green; ++x) green = Pixel(target.image, x, y) == QColor(0, 128, 0);
  EXPECT_TRUE(green);
}

namespace {

// The pixels of a button's face drawn alone on a white image.
QImage Face(TButtonFace state) {
  TImageCanvas target(66, 33);
  target.With([state](ICanvas& canvas) { canvas.ButtonFace({0, 0, 66, 33}, state); });
  return target.image;
}

// How many pixels of two images of one size differ by more than 40 in some channel.
int ClearlyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 40 || std::abs(p.green() - q.green()) > 40 || std::abs(p.blue() - q.blue()) > 40)
        ++count;
    }
  return count;
}

}  // namespace

// Each face of a button looks different: raised, highlighted under the pointer, pushed in.
TEST(QtCanvas, ButtonFacesShowTheirState) {
  const QImage up = Face(TButtonFace::Up), hot = Face(TButtonFace::Hot), down = Face(TButtonFace::Down);
  EXPECT_NE(up, hot);
  EXPECT_NE(up, down);
  EXPECT_NE(hot, down);
  EXPECT_NE(up.pixelColor(33, 16), QColor(Qt::white));  // the face is filled
}

// The highlight under the pointer is one anybody sees: the button's whole outline changes colour
// (a face 5 grey levels lighter would not count), in the desktop's highlight colour.
TEST(QtCanvas, TheHighlightUnderThePointerIsClearlyVisible) {
  const QImage up = Face(TButtonFace::Up), hot = Face(TButtonFace::Hot);
  EXPECT_GT(ClearlyDifferentPixels(up, hot), 2 * (66 + 33) - 20);
  EXPECT_EQ(hot.pixelColor(33, 0), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

// Each named font is drawn in the face the shared table chooses from the faces this machine has:
// the face itself or its metric-compatible stand-in (scripts/install-deps gui installs them).
TEST(QtFonts, NamedFontsAreDrawnInTheFaceTheSharedTableChooses) {
  struct TCase { const char* name; QStringList acceptable; };
  const TCase cases[] = {
      {"Times New Roman", {"Times New Roman", "Liberation Serif"}},
      {"Arial", {"Arial", "Liberation Sans"}},
      {"Calibri", {"Calibri", "Carlito"}},
      {"Arial Unicode MS", {"Arial Unicode MS", "Arial", "Liberation Sans"}},
      {"MS Sans Serif", {"MS Sans Serif", "Arial", "Liberation Sans"}},
  };
  TQtFonts fonts;
  for (const TCase& c : cases) {
    const QFont& font = fonts.Entry(TFont{c.name, 24, clBlack, false}).font;
    const QString drawn = QFontInfo(font).family();
    EXPECT_EQ(drawn, forms::qt::FamilyFor(c.name)) << c.name;
    EXPECT_TRUE(c.acceptable.contains(drawn)) << c.name << " -> " << drawn.toStdString();
    EXPECT_EQ(QFontInfo(font).pixelSize(), 24) << c.name;
  }
}

// A face counts as present only when asking for it draws that very face, not the desktop's
// substitute for it (fontconfig draws "Arial" in Liberation Sans where Arial is missing).
TEST(QtFonts, OnlyFacesTheMachineHasArePresent) {
  for (const char* name : {"Times New Roman", "Arial", "Calibri", "Arial Unicode MS", "MS Sans Serif"})
    for (std::string_view face : forms::FaceCandidates(name)) {
      const QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
      const bool drawsItself = QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0;
      EXPECT_EQ(forms::qt::FacePresent(face), drawsItself) << name << ": " << face;
    }
  EXPECT_FALSE(forms::qt::FacePresent("No Such Face Anywhere"));
}

TEST(QtWindow, TextExtentIsTheAdvanceAndTheLineHeight) {
  TQtWindow window;
  const TFont font{"Arial", 19, clBlack, false};
  const QFontMetrics& metrics = window.Fonts().Entry(font).metrics;
  EXPECT_EQ(window.TextExtent("Далее", font), (TSize{metrics.horizontalAdvance(QStringLiteral("Далее")), metrics.height()}));
  EXPECT_EQ(window.TextExtent("", font).Width, 0);
  EXPECT_GT(window.TextExtent("", font).Height, 19);
}

namespace {

// A small form of its own: a button that counts clicks, a label, and every key it hears.
class TProbeForm : public TForm {
 public:
  explicit TProbeForm(IWindow& window) : TForm(window) {
    SetClientSize(200, 100);
    TLabel& label = Add<TLabel>("Label1");
    label.SetLeft(10);
    label.SetTop(60);
    label.SetCaption("0");
    button = &Add<TSpeedButton>("Button1");
    button->SetBounds({10, 10, 80, 30});
    button->SetCaption("Нажми");
    button->OnClick = [this, &label](TSpeedButton&) { label.SetCaption(std::to_string(++clicks)); };
    OnKeyPress = [this](char32_t& key) { keys.push_back(key); };
  }
  TSpeedButton* button = nullptr;
  int clicks = 0;
  std::vector<char32_t> keys;
};

// A shown window with the probe form on it.
class QtWindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Widget()));
  }
  TQtWindow window;
  TProbeForm form{window};
};

}  // namespace

TEST_F(QtWindowEvents, ClicksReachTheButtonUnderThePointer) {
  QTest::mouseClick(&window.Widget(), Qt::LeftButton, {}, QPoint(50, 25));
  EXPECT_EQ(form.clicks, 1);
  QTest::mouseClick(&window.Widget(), Qt::LeftButton, {}, QPoint(95, 25));  // beside it
  QTest::mouseClick(&window.Widget(), Qt::RightButton, {}, QPoint(50, 25));
  EXPECT_EQ(form.clicks, 1);
}

// A double click as the window system delivers it: press, release, double click, release.
TEST_F(QtWindowEvents, TheSecondPressOfADoubleClickCounts) {
  QWidget* widget = &window.Widget();
  const QPointF at(50, 25);
  const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(form.clicks, 2);
}

// The pointer leaves and comes back at the very same pixel without moving: the enter alone lights
// the button, and the window shows it.
TEST_F(QtWindowEvents, AnEnterWithoutAMoveLightsTheButtonUnderThePointer) {
  QWidget* widget = &window.Widget();
  const QPointF at(50, 25);
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
  ASSERT_EQ(form.button->Face(), TButtonFace::Hot);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &leave);
  ASSERT_EQ(form.button->Face(), TButtonFace::Up);
  const QImage away = widget->grab().toImage();

  QEnterEvent enter(at, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &enter);
  EXPECT_EQ(form.button->Face(), TButtonFace::Hot);
  const QImage back = widget->grab().toImage();
  EXPECT_GT(ClearlyDifferentPixels(away.copy(10, 10, 80, 30), back.copy(10, 10, 80, 30)), 100);
}

TEST_F(QtWindowEvents, KeysArriveAsCharacters) {
  QTest::keyClick(&window.Widget(), Qt::Key_Escape);
  QTest::keyClick(&window.Widget(), Qt::Key_Return);
  QTest::keyClick(&window.Widget(), Qt::Key_Backspace);
  QTest::keyClick(&window.Widget(), Qt::Key_7, Qt::NoModifier);
  EXPECT_EQ(form.keys, (std::vector<char32_t>{27, 13, 8, U'7'}));
}

// The desktop's close request reaches the form; only the form's own Close() closes the window.
TEST_F(QtWindowEvents, ACloseRequestIsTheFormsToDecide) {
  bool asked = false;
  struct TListener : IWindowEvents {
    explicit TListener(TForm& form, bool& asked) : form(form), asked(asked) {}
    void Paint(ICanvas& c) override { form.Paint(c); }
    void MouseDown(TMouseButton b, int x, int y) override { form.MouseDown(b, x, y); }
    void MouseUp(TMouseButton b, int x, int y) override { form.MouseUp(b, x, y); }
    void MouseMove(int x, int y) override { form.MouseMove(x, y); }
    void MouseLeave() override { form.MouseLeave(); }
    void KeyPress(char32_t c) override { form.KeyPress(c); }
    void CloseRequest() override { asked = true; }
    TForm& form;
    bool& asked;
  } listener(form, asked);
  window.SetEvents(&listener);
  window.Widget().close();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(window.Widget().isVisible());
  window.SetEvents(&form);
  window.Widget().close();  // the form closes at once when asked
  EXPECT_FALSE(window.Widget().isVisible());
}

TEST_F(QtWindowEvents, ThePaintedFrameShowsTheForm) {
  QTest::mouseClick(&window.Widget(), Qt::LeftButton, {}, QPoint(50, 25));
  const QImage frame = window.Widget().grab().toImage();
  ASSERT_EQ(frame.size(), QSize(200, 100));
  EXPECT_EQ(frame.pixelColor(150, 80), QColor(Qt::white));  // the form's colour
  bool ink = false;  // the label's "1" below the button
  for (int y = 60; y < 100 && !ink; ++y)
    for (int x = 10; x < 40 && !ink; ++x) ink = frame.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(ink);
}
