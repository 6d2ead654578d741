// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the Win32 window: the exercise line placed side by side with GDI's own
// text metrics.
#include <gtest/gtest.h>

#include <deque>

#include "win32_window.h"  // before Unit1.h: windows.h's TextOut macro is undone there
#include "monitor_dpi.h"  // the density messages of newer Windows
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

// Moved to a 125 % monitor, the labels are measured in the new fonts and the line is set anew.
TEST_F(Form1OnWin32, OnAMonitorOfAnotherDensityTheLineIsPlacedAnew) {
  RECT suggested{100, 50, 100 + 491, 50 + 765};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  ExpectLineSideBySide(form, window);
}

}  // namespace
