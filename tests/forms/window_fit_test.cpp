// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window fitted to its screen: left alone where it fits, moved just enough where it would leave
// the work area, drawn smaller by one factor where even the work area's corner is too small; and a
// form shown on a fake window of each of those screens.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/form.h"
#include "forms/window_fit.h"

namespace forms {
inline void PrintTo(const TWindowFit& f, std::ostream* os) {
  *os << f.Left << "," << f.Top << " " << f.Width << "x" << f.Height << " at " << f.Dpi << " dpi";
}
}  // namespace forms

namespace forms {
namespace {

constexpr TBounds kDesign{120, 40, 393, 612};   // the main window's place and client size

// A screen's work area and density, and where the window goes on it.
struct TScreenCase {
  const char* screen;
  TWorkArea area;
  TWindowFit fit;
};

// Work areas in logical pixels: a Windows task bar (40 logical pixels at the bottom) taken off as
// rcWork does, or the whole screen as an X server without a panel reports it.
const TScreenCase kScreens[] = {
    {"1024x768 at 100 %, task bar", {{0, 0, 1024, 728}, 96}, {120, 40, 393, 612, 96}},
    {"1024x768 at 200 %, task bar", {{0, 0, 512, 344}, 192}, {120, 3, 219, 341, 107}},
    {"1366x768 at 125 %, task bar", {{0, 0, 1093, 576}, 120}, {120, 0, 370, 576, 113}},
    {"1366x768 at 125 %, no panel", {{0, 0, 1093, 614}, 120}, {120, 2, 393, 612, 120}},
    {"1280x800 at 125 %, task bar", {{0, 0, 1024, 601}, 120}, {120, 4, 383, 597, 117}},
    {"1280x800 at 125 %, no panel", {{0, 0, 1024, 640}, 120}, {120, 28, 393, 612, 120}},
    {"640x480 at 100 %, task bar", {{0, 0, 640, 440}, 96}, {120, 0, 282, 440, 69}},
    {"640x480 at 100 %, no panel", {{0, 0, 640, 480}, 96}, {120, 2, 307, 478, 75}},
    {"800x600 at 100 %, task bar on the left", {{60, 0, 740, 600}, 96}, {120, 1, 385, 599, 94}},
    {"a second monitor to the right", {{1920, 0, 1280, 984}, 96}, {1920, 40, 393, 612, 96}},
    {"a platform that knows no screen", {{}, 96}, {120, 40, 393, 612, 96}},
};

TEST(WindowFitTest, EachScreenGetsItsPlaceAndDensity) {
  for (const TScreenCase& c : kScreens) EXPECT_EQ(FitWindow(kDesign, c.area), c.fit) << c.screen;
}

// The window's device pixels on the screen as a platform maps them: its place at the screen's
// density, its size at the density it is drawn at.
TBounds DeviceBox(const TWindowFit& fit, const TBounds& design, int screenDpi) {
  const TDpiScale screen(screenDpi), drawn(fit.Dpi);
  return {screen.ToDevice(fit.Left), screen.ToDevice(fit.Top), drawn.ToDevice(design.Width),
          drawn.ToDevice(design.Height)};
}

bool Within(const TBounds& inner, const TBounds& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

TEST(WindowFitTest, EveryDevicePixelLiesInTheWorkAreaAtTheHighestDensityThatFits) {
  for (int dpi : {96, 120, 144, 168, 192, 240}) {
    const TDpiScale screen(dpi);
    for (int width = 150; width <= 1400; width += 37) {
      for (int height = 150; height <= 1100; height += 23) {
        const TWorkArea area{{7, 11, width, height}, dpi};
        const TWindowFit fit = FitWindow(kDesign, area);
        const std::string where = std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(dpi);
        const TBounds device = DeviceBox(fit, kDesign, dpi);
        if (fit.Left != kDesign.Left || fit.Top != kDesign.Top) {   // what it moved, it moved all the way in
          ASSERT_TRUE(Within(device, screen.ToDevice(area.Box))) << where;
        }
        ASSERT_TRUE(Within({fit.Left, fit.Top, fit.Width, fit.Height}, area.Box)) << where;
        ASSERT_LE(device.Width, screen.ToDevice(fit.Width)) << where;
        ASSERT_LE(device.Height, screen.ToDevice(fit.Height)) << where;
        const bool fitsAsDesigned = kDesign.Width <= width && kDesign.Height <= height &&
                                    screen.ToDevice(kDesign.Width) <= screen.ToDevice(area.Box).Width &&
                                    screen.ToDevice(kDesign.Height) <= screen.ToDevice(area.Box).Height;
        // (a window that fits in logical pixels but not in the device pixels of the area's edges is
        // drawn a density lower: rare, and on the safe side)
        if (fitsAsDesigned) {
          ASSERT_EQ(fit.Dpi, dpi) << where;
          ASSERT_EQ(fit.Width, kDesign.Width) << where;
        } else {
          ASSERT_LT(fit.Dpi, dpi) << where;
          const TDpiScale above(fit.Dpi + 1);
          const int roomWidth = std::min(screen.ToDevice(area.Box).Width, screen.ToDevice(width));
          const int roomHeight = std::min(screen.ToDevice(area.Box).Height, screen.ToDevice(height));
          ASSERT_TRUE(above.ToDevice(kDesign.Width) > roomWidth || above.ToDevice(kDesign.Height) > roomHeight)
              << where << ": " << fit.Dpi + 1 << " dpi fits as well";
        }
        // Moved no further than it must: the design's place where that fits, else the far edge, or
        // a pixel nearer where rounding to device pixels would leave one outside.
        const int expectLeft = std::max(area.Box.Left, std::min(kDesign.Left, area.Box.Right() - fit.Width));
        const int expectTop = std::max(area.Box.Top, std::min(kDesign.Top, area.Box.Bottom() - fit.Height));
        ASSERT_GE(fit.Left, expectLeft - 1) << where;
        ASSERT_LE(fit.Left, expectLeft) << where;
        ASSERT_GE(fit.Top, expectTop - 1) << where;
        ASSERT_LE(fit.Top, expectTop) << where;
      }
    }
  }
}

// The room a drawn window takes on the desktop: the fewest logical pixels that hold its device pixels.
TEST(WindowFitTest, DrawnSizeIsTheFewestLogicalPixelsHoldingTheDevicePixels) {
  for (int screenDpi : {96, 120, 144, 192}) {
    const TDpiScale screen(screenDpi);
    for (int drawnDpi = 40; drawnDpi <= screenDpi; drawnDpi += 7) {
      const TSize size = DrawnSize({393, 612}, drawnDpi, screenDpi);
      const TDpiScale drawn(drawnDpi);
      EXPECT_GE(screen.ToDevice(size.Width), drawn.ToDevice(393)) << screenDpi << "/" << drawnDpi;
      EXPECT_LT(screen.ToDevice(size.Width - 1), drawn.ToDevice(393)) << screenDpi << "/" << drawnDpi;
      EXPECT_GE(screen.ToDevice(size.Height), drawn.ToDevice(612)) << screenDpi << "/" << drawnDpi;
      EXPECT_LT(screen.ToDevice(size.Height - 1), drawn.ToDevice(612)) << screenDpi << "/" << drawnDpi;
    }
    EXPECT_EQ(DrawnSize({393, 612}, screenDpi, screenDpi), (TSize{393, 612}));
  }
}

// A form of the main window's size and place, shown on a fake window of a screen.
class FittedFormTest : public ::testing::Test {
 protected:
  void ShowOn(const TWorkArea& area) {
    window.Screen = area;
    form = std::make_unique<TForm>(window);
    form->SetClientSize(kDesign.Width, kDesign.Height);
    form->SetTop(kDesign.Top);
    form->SetLeft(kDesign.Left);
    window.Log.clear();
    form->Show();
  }
  fakes::TFakeWindow window;
  std::unique_ptr<TForm> form;
};

TEST_F(FittedFormTest, TheWindowIsFittedBeforeItIsShownAndOnlyWhereItMustBe) {
  for (const TScreenCase& c : kScreens) {
    ShowOn(c.area);
    std::vector<std::string> expected;
    if (c.fit.Dpi != c.area.Dpi) expected.push_back("SetDrawingDpi " + std::to_string(c.fit.Dpi));
    if (c.fit.Left != kDesign.Left || c.fit.Top != kDesign.Top)
      expected.push_back("SetPosition " + std::to_string(c.fit.Left) + "," + std::to_string(c.fit.Top));
    expected.push_back("Show");
    EXPECT_EQ(window.Log, expected) << c.screen;
    // The form keeps its own place: the fit is the window's, over it.
    EXPECT_EQ(form->Left(), kDesign.Left) << c.screen;
    EXPECT_EQ(form->Top(), kDesign.Top) << c.screen;
  }
}

TEST_F(FittedFormTest, AnotherScreenFitsTheWindowAgain) {
  ShowOn({{0, 0, 640, 440}, 96});
  ASSERT_EQ(window.DrawnDpi, 69);
  window.Log.clear();
  window.Screen = {{0, 0, 1920, 1040}, 96};   // taken to a large monitor: drawn as designed again
  window.Events->ScreenChanged();
  EXPECT_EQ(window.Log, (std::vector<std::string>{"SetDrawingDpi 96", "SetPosition 120,40"}));
  window.Log.clear();
  window.Screen = {{0, 0, 1092, 576}, 120};
  window.Events->ScreenChanged();
  EXPECT_EQ(window.Log, (std::vector<std::string>{"SetDrawingDpi 113", "SetPosition 120,0"}));
  window.Log.clear();
  form->SetLeft(900);   // a place set in code once shown is fitted too
  EXPECT_EQ(window.Log, (std::vector<std::string>{"SetDrawingDpi 113", "SetPosition 721,0"}));   // 722 would end a device pixel over
}

}  // namespace
}  // namespace forms
