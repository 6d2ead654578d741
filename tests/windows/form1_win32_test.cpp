// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the Win32 window: the exercise line placed side by side with GDI's own
// text metrics, and a round as an MSAA client hears it.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32_window.h"  // before Unit1.h: windows.h's TextOut macro is undone there
#include "monitor_dpi.h"  // the density messages of newer Windows
#include "msaa_reading.h"

#include "Unit1.h"
#include "announcements.h"
#include "exercise_line_check.h"

namespace {

using namespace msaa_reading;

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
      if (expected != CLR_INVALID) {
        EXPECT_EQ(GetPixel(screen, spot.x, spot.y), expected) << spot.what << (on ? ", high contrast" : "");
      }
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

// What a client hears of each live-region event: the event's child, and the name and the value it
// reads for it as it handles the event.
struct THeard {
  LONG child;
  std::string name, value;
  friend bool operator==(const THeard&, const THeard&) = default;
};
std::vector<THeard>* gHeard = nullptr;

void CALLBACK NoteLiveRegion(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (!gHeard) return;
  if (const auto read = NameAndValueOfEventSource(hwnd, object, child)) gHeard->push_back({child, read->first, read->second});
}

// A client of the window in the same thread, with an out-of-context hook on its live-region events.
class Form1HeardOnWin32 : public Form1OnWin32 {
 protected:
  Form1HeardOnWin32() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    gHeard = &heard;
    hook = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, &NoteLiveRegion,
                           GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    AccessibleObjectFromWindow(window.Handle(), OBJID_CLIENT, __uuidof(IAccessible),
                               reinterpret_cast<void**>(&client));
  }
  ~Form1HeardOnWin32() override {
    if (client) client->Release();
    UnhookWinEvent(hook);
    gHeard = nullptr;
    window.Close();
    Pump();
    CoUninitialize();
  }
  // The child id of the child of that name, or 0.
  LONG ChildNamed(const std::string& name) {
    LONG count = 0;
    client->get_accChildCount(&count);
    for (LONG id = 1; id <= count; ++id) {
      BSTR text = nullptr;
      if (SUCCEEDED(client->get_accName(Child(id), &text)) && Narrow(text) == name) return id;
    }
    return 0;
  }

  HWINEVENTHOOK hook = nullptr;
  IAccessible* client = nullptr;
  std::vector<THeard> heard;
};

// The round of tests/announcements.tsv, each key pressed through its default action as a screen
// reader's user presses it: each operation is heard through exactly one live-region event, on the
// item that speaks, which reads the words as its name and the written form as its value, or not at
// all where nothing changed.
TEST_F(Form1HeardOnWin32, EachOperationIsHeardOnceOnTheItemThatSpeaksItsWordsWithTheWrittenFormAsValue) {
  ASSERT_NE(hook, nullptr);
  ASSERT_NE(client, nullptr);
  const LONG dividend = ChildNamed("разделить на") - 1, answer = ChildNamed("ответ не введён"),
             verdict = ChildNamed("ответ не проверен");
  ASSERT_GT(dividend, 0);
  ASSERT_NE(answer, 0);
  ASSERT_NE(verdict, 0);
  const std::vector<announcements::TStep> round = announcements::Round();
  ASSERT_GT(round.size(), 1u);
  ASSERT_EQ(round[0].Key, "start");
  EXPECT_EQ(NameOf(*client, dividend) + " " + NameOf(*client, dividend + 1) + " " + NameOf(*client, dividend + 2),
            round[0].Presented->Spoken)
      << "the window shows the round's first exercise";
  for (std::size_t at = 1; at < round.size(); ++at) {
    const announcements::TStep& step = round[at];
    SCOPED_TRACE("row " + std::to_string(at) + ": " + step.Key);
    draws.assign(step.Draws.begin(), step.Draws.end());
    const LONG key = ChildNamed(step.Key);
    ASSERT_NE(key, 0);
    Pump();
    heard.clear();
    EXPECT_EQ(client->accDoDefaultAction(Child(key)), S_OK);
    Pump();
    std::vector<THeard> expected;
    if (step.Presented) {
      const LONG speaker = step.Key == "Далее" ? dividend : step.Key == "Проверка" ? verdict : answer;
      expected.push_back({speaker, step.Presented->Spoken, step.Presented->Written});
    }
    EXPECT_EQ(heard, expected) << (heard.empty() ? "nothing heard" : heard[0].name + " / " + heard[0].value);
  }
  BSTR text = nullptr;
  client->get_accName(Child(dividend), &text);
  const std::string name = Narrow(text);
  text = nullptr;
  client->get_accValue(Child(dividend), &text);
  EXPECT_EQ(name + " / " + Narrow(text), "15 запятая 19 / 15,19")
      << "the dividend reads its own name and caption once the next operation ran";
}

}  // namespace
