// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the Win32 window: the exercise line placed side by side with GDI's own
// text metrics.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "win32_window.h"  // before Unit1.h: windows.h's TextOut macro is undone there
#include "Unit1.h"
#include "exercise_line_check.h"

namespace {

// TForm1 on a real Win32 window, drawing from a queue of fixed draws.
class Form1OnWin32 : public ::testing::Test {
 protected:
  // The draws the next exercises take, in the order NewExercise asks for them.
  std::deque<int> draws{37, 50, 1};
  forms::win32::TWin32Window window;
  TForm1 form{window, [this](int) {
                const int next = draws.empty() ? 0 : draws.front();
                if (!draws.empty()) draws.pop_front();
                return next;
              }};

  ~Form1OnWin32() override { window.Close(); }
};

TEST_F(Form1OnWin32, TheExerciseLineIsPlacedSideBySide) {
  struct TCase { std::deque<int> draws; const char* dividend; const char* divisor; };
  const TCase cases[] = {{{5, 0, 0}, "5", "0,1 = "}, {{99, 99, 2}, "99,99", "0,001 = "}};
  for (const TCase& c : cases) {
    draws = c.draws;
    form.Sbtn_dalClick(*form.Find<forms::TSpeedButton>("Sbtn_dal"));
    ASSERT_EQ(form.State().L_pr1, c.dividend);
    ASSERT_EQ(form.State().L_pr2, c.divisor);
    ExpectLineSideBySide(form, window);
  }
}

// High Contrast (the flag told by the test, as Wine cannot turn it on): the window is drawn in the
// system's colours from the next change of settings or colours on, and in the design's once it is off.
TEST_F(Form1OnWin32, InHighContrastTheWindowIsDrawnInTheSystemsColours) {
  static bool highContrast = false;
  forms::win32::SetHighContrastQuery([] { return highContrast; });
  window.Show();
  struct TSpot {
    const char* what;
    int x, y;
    COLORREF design;
    int system;   // the colour index High Contrast draws it in
  };
  const TSpot spots[] = {
      {"a blue frame line", 1, 300, RGB(95, 140, 200), COLOR_WINDOWTEXT},
      {"the heading band", 8, 27, RGB(109, 109, 109), COLOR_HIGHLIGHT},
      {"the card", 200, 300, RGB(255, 255, 255), COLOR_WINDOW},
      {"the exercise's frame", 100, 120, RGB(128, 128, 128), COLOR_WINDOWTEXT},
      {"a key's face, classic", 22, 398, CLR_INVALID, COLOR_BTNFACE},
  };
  // The flag, and the message the desktop sends when it changes (or when it changes the colours).
  const std::pair<bool, UINT> changes[] = {{false, WM_SETTINGCHANGE}, {true, WM_SETTINGCHANGE}, {false, WM_SYSCOLORCHANGE}};
  for (auto [on, message] : changes) {
    highContrast = on;
    SendMessageW(window.Handle(), message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
    UpdateWindow(window.Handle());
    EXPECT_EQ(window.DesktopColors().HighContrast, on);
    EXPECT_EQ(window.VisualStyles(), !on && IsAppThemed() && IsThemeActive());
    HDC screen = GetDC(window.Handle());
    for (const TSpot& spot : spots) {
      const COLORREF expected = on ? GetSysColor(spot.system) : spot.design;
      if (expected != CLR_INVALID) EXPECT_EQ(GetPixel(screen, spot.x, spot.y), expected) << spot.what << (on ? ", high contrast" : "");
    }
    ReleaseDC(window.Handle(), screen);
  }
  forms::win32::SetHighContrastQuery(nullptr);
}

// Moved to a 125 % monitor, the labels are measured in the new fonts and the line is set anew.
TEST_F(Form1OnWin32, OnAMonitorOfAnotherDensityTheLineIsPlacedAnew) {
  RECT suggested{100, 50, 100 + 491, 50 + 765};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  ExpectLineSideBySide(form, window);
}

}  // namespace
