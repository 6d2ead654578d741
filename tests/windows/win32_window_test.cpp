// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 window as a form sees it: its shape and place, the messages it turns into events,
// and the frame it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "win32_window.h"
#include "monitor_dpi.h"  // the density messages of newer Windows

namespace forms::win32 {
namespace {

// A tiny form: writes down every event and paints a red box on white.
class TProbeForm final : public IWindowEvents {
 public:
  std::vector<std::string> events;
  int paints = 0;

  void Paint(ICanvas& canvas) override {
    ++paints;
    canvas.SetClip({0, 0, 393, 612});
    canvas.FillRect({0, 0, 393, 612}, clWhite);
    canvas.FillRect({100, 100, 50, 50}, clRed);
  }
  void MouseDown(TMouseButton button, int x, int y) override { Note("down", button, x, y); }
  void MouseUp(TMouseButton button, int x, int y) override { Note("up", button, x, y); }
  void MouseMove(int x, int y) override { events.push_back("move " + Point(x, y)); }
  void MouseLeave() override { events.push_back("leave"); }
  void KeyPress(char32_t character) override { events.push_back("key " + std::to_string(character)); }
  void CloseRequest() override { events.push_back("close"); }
  void TextMetricsChanged() override { events.push_back("metrics"); }

 private:
  static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  void Note(const char* what, TMouseButton button, int x, int y) {
    static constexpr const char* kNames[] = {"left", "right", "middle"};
    events.push_back(std::string(what) + " " + kNames[static_cast<int>(button)] + " " + Point(x, y));
  }
};

// The program's window as its form sets it up: 393 x 612 at 120, 40 with rounded corners.
class Win32WindowTest : public ::testing::Test {
 protected:
  Win32WindowTest() {
    window.SetEvents(&form);
    window.SetCaption("Form1");
    window.SetClientSize(393, 612);
    window.SetPosition(120, 40);
    window.SetRoundRectRegion(0, 0, 393, 612, 25, 25);
    window.SetDoubleBuffered(true);
  }
  ~Win32WindowTest() override {
    window.SetEvents(nullptr);
    window.Close();
    DrainQuit();
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window.Handle(), message, wParam, lParam);
  }
  // Takes the WM_QUIT a destroyed window leaves in the queue; returns its exit code, or -1 if none.
  static int DrainQuit() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
    return -1;
  }

  TProbeForm form;
  TWin32Window window;
};

TEST_F(Win32WindowTest, BorderlessPopupAtItsPlaceBeforeItIsShown) {
  HWND hwnd = window.Handle();
  RECT frame, client;
  GetWindowRect(hwnd, &frame);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 40);
  EXPECT_EQ(frame.right - frame.left, 393);  // no frame: the window is its client area
  EXPECT_EQ(frame.bottom - frame.top, 612);
  EXPECT_EQ(client.right, 393);
  EXPECT_EQ(client.bottom, 612);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  wchar_t caption[16]{};
  GetWindowTextW(hwnd, caption, 16);
  EXPECT_STREQ(caption, L"Form1");
  EXPECT_EQ(GetClassLongPtrW(hwnd, GCLP_HICON), 0);  // no icon of its own
  EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS, 0u);
  window.Show();
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(Win32WindowTest, RoundedRegionLeavesTheCornersOut) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window.Handle(), region), ERROR);
  for (POINT corner : {POINT{0, 0}, POINT{392, 0}, POINT{0, 611}, POINT{392, 611}, POINT{2, 2}})
    EXPECT_FALSE(PtInRegion(region, corner.x, corner.y)) << corner.x << "," << corner.y;
  for (POINT inside : {POINT{196, 0}, POINT{0, 306}, POINT{196, 306}, POINT{12, 12}, POINT{380, 600}})
    EXPECT_TRUE(PtInRegion(region, inside.x, inside.y)) << inside.x << "," << inside.y;
  DeleteObject(region);  // GetWindowRgn copies; the window keeps its own
}

// A mouse message and the event it must become.
struct TMouseCase {
  UINT message;
  WPARAM keys;
  int x, y;
  const char* event;
};

constexpr TMouseCase kMouseCases[] = {
    {WM_LBUTTONDOWN, MK_LBUTTON, 20, 30, "down left 20,30"},
    {WM_LBUTTONUP, 0, 21, 31, "up left 21,31"},
    {WM_RBUTTONDOWN, MK_RBUTTON, 5, 6, "down right 5,6"},
    {WM_RBUTTONUP, 0, 5, 6, "up right 5,6"},
    {WM_MBUTTONDOWN, MK_MBUTTON, 7, 8, "down middle 7,8"},
    {WM_MBUTTONUP, 0, 7, 8, "up middle 7,8"},
    {WM_LBUTTONUP, 0, -5, -7, "up left -5,-7"},  // released outside while the window held the mouse
    {WM_MOUSEMOVE, 0, 400, 3, "move 400,3"},
    {WM_MOUSELEAVE, 0, 0, 0, "leave"},
};

TEST_F(Win32WindowTest, MouseMessagesBecomeEvents) {
  for (const TMouseCase& mouse : kMouseCases) {
    form.events.clear();
    Send(mouse.message, mouse.keys, MAKELPARAM(mouse.x, mouse.y));
    EXPECT_EQ(form.events, std::vector<std::string>{mouse.event});
  }
}

TEST_F(Win32WindowTest, PressHoldsTheMouseUntilTheLastButtonIsReleased) {
  ReleaseCapture();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCapture(), window.Handle());
  Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(10, 10));
  Send(WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCapture(), window.Handle());
  Send(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32WindowTest, TypedCharactersArriveAsCodePoints) {
  for (wchar_t unit : {L'\x1b', L'\r', L'\b', L'7', L'\x0448', L'\xD83D', L'\xDE00'}) Send(WM_CHAR, unit, 1);
  EXPECT_EQ(form.events, (std::vector<std::string>{"key 27", "key 13", "key 8", "key 55", "key 1096",
                                                   "key 128512"}));
}

TEST_F(Win32WindowTest, CloseRequestIsTheFormsToAnswer) {
  Send(WM_CLOSE, 0, 0);
  EXPECT_EQ(form.events, std::vector<std::string>{"close"});
  EXPECT_TRUE(IsWindow(window.Handle()));
  EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(Win32WindowTest, ClosingDestroysTheWindowAndEndsTheLoopWithZero) {
  HWND hwnd = window.Handle();
  window.Close();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(DrainQuit(), 0);
}

TEST_F(Win32WindowTest, FrameIsPaintedWithoutErasingFirst) {
  EXPECT_EQ(Send(WM_ERASEBKGND, 0, 0), 1);
  window.Show();
  UpdateWindow(window.Handle());
  EXPECT_GE(form.paints, 1);
  HDC screen = GetDC(window.Handle());
  EXPECT_EQ(GetPixel(screen, 125, 125), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen, 50, 50), RGB(255, 255, 255));
  ReleaseDC(window.Handle(), screen);
}

TEST_F(Win32WindowTest, InvalidateAsksForALaterPaintOfTheBox) {
  window.Show();
  UpdateWindow(window.Handle());
  const int painted = form.paints;
  window.Invalidate({10, 20, 30, 40});
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(window.Handle(), &dirty, FALSE));
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.top, 20);
  EXPECT_EQ(dirty.right, 40);
  EXPECT_EQ(dirty.bottom, 60);
  EXPECT_EQ(form.paints, painted);  // nothing is painted until the loop gets to it
  UpdateWindow(window.Handle());
  EXPECT_EQ(form.paints, painted + 1);
}

// Moved to a 150 % monitor: the window takes the rectangle Windows suggests, which its own answer
// to WM_GETDPISCALEDSIZE makes exact; region, fonts and mouse follow the new density.
TEST_F(Win32WindowTest, OnAMonitorOfAnotherDensityEverythingIsScaledAnew) {
  const TFont font{"Times New Roman", 37, clWindowText, false};
  const int heightAt96 = window.TextExtent("37,5", font).Height;
  SIZE size{};
  EXPECT_TRUE(Send(WM_GETDPISCALEDSIZE, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&size)));
  EXPECT_EQ(size.cx, 590);
  EXPECT_EQ(size.cy, 918);
  RECT suggested{1500, 60, 1500 + 590, 60 + 918};
  Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  EXPECT_EQ(frame.left, 1500);
  EXPECT_EQ(frame.top, 60);
  EXPECT_EQ(frame.right - frame.left, 590);
  EXPECT_EQ(frame.bottom - frame.top, 918);
  EXPECT_NE(std::find(form.events.begin(), form.events.end(), "metrics"), form.events.end());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window.Handle(), region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 589);   // CreateRoundRectRgn(0, 0, 590, 918, 38, 38) leaves its last column out
  EXPECT_EQ(box.bottom, 917);
  EXPECT_FALSE(PtInRegion(region, 4, 4));    // the corner's ellipse is scaled too: 38 wide
  EXPECT_TRUE(PtInRegion(region, 12, 12));
  DeleteObject(region);

  // The text is measured in the new fonts, and still given in logical pixels.
  const int heightAt144 = window.TextExtent("37,5", font).Height;
  EXPECT_GE(heightAt144, heightAt96 - 1);
  EXPECT_LE(heightAt144, heightAt96 + 1);
  form.events.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 46));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(589, 917));
  EXPECT_EQ(form.events, (std::vector<std::string>{"down left 20,30", "up left 392,611"}));
  window.Show();
  UpdateWindow(window.Handle());   // the repaint the change asked for
  window.Invalidate({10, 20, 30, 40});
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(window.Handle(), &dirty, FALSE));
  EXPECT_EQ(dirty.left, 15);
  EXPECT_EQ(dirty.top, 30);
  EXPECT_EQ(dirty.right, 60);
  EXPECT_EQ(dirty.bottom, 90);
}

TEST_F(Win32WindowTest, TheWorkAreaIsTheMonitorsWithoutItsTaskBarInLogicalPixels) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  const TWorkArea area = window.WorkArea();
  EXPECT_EQ(area.Dpi, WindowDpi(window.Handle()));
  EXPECT_EQ(area.Box, TDpiScale(area.Dpi).InsideToLogical(
                          {work.left, work.top, work.right - work.left, work.bottom - work.top}));
}

// Drawn at 69 dpi on a 96-dpi monitor (393 x 612 fitted into 640 x 440): the window, its region,
// its painting, the mouse and the screen-reader boxes all at 69/96, its place as the form gives it.
TEST_F(Win32WindowTest, DrawnAtALowerDensityEverythingFollowsButThePlace) {
  ASSERT_EQ(WindowDpi(window.Handle()), 96) << "run at 96 dpi";
  form.events.clear();
  window.SetDrawingDpi(69);
  window.SetPosition(120, 0);
  EXPECT_EQ(form.events, (std::vector<std::string>{"metrics"}));
  HWND hwnd = window.Handle();
  RECT frame;
  GetWindowRect(hwnd, &frame);
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.right - frame.left, 282);   // 393 * 69 / 96 = 282.47
  EXPECT_EQ(frame.bottom - frame.top, 440);   // 612 * 69 / 96 = 439.9
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_LE(box.right, 282);
  EXPECT_LE(box.bottom, 440);
  EXPECT_GE(box.right, 281);
  DeleteObject(region);
  form.events.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(69, 69));   // device 69 lies in logical 96
  Send(WM_LBUTTONUP, 0, MAKELPARAM(69, 69));
  EXPECT_EQ(form.events, (std::vector<std::string>{"down left 96,96", "up left 96,96"}));
  const RECT key = ClientBoxOnScreen(hwnd, {16, 392, 66, 33});
  EXPECT_EQ(key.left, 120 + TDpiScale(69).ToDevice(16));
  EXPECT_EQ(key.top, TDpiScale(69).ToDevice(392));
  EXPECT_EQ(key.right, 120 + TDpiScale(69).ToDevice(82));
  const std::optional<POINT> at = ClientPointAt(hwnd, POINT{120 + 69, 69});
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->x, 96);
  // Asked for the monitor's density again, the window is as designed.
  window.SetDrawingDpi(96);
  GetWindowRect(hwnd, &frame);
  EXPECT_EQ(frame.right - frame.left, 393);
}

TEST_F(Win32WindowTest, TextExtentIsTheAdvanceAndTheLineHeight) {
  const TFont font{"Times New Roman", 37, clWindowText, false};
  const TSize one = window.TextExtent("ш", font);
  EXPECT_GT(one.Width, 0);
  EXPECT_GE(one.Height, 37);  // the line holds the character height and the internal leading
  EXPECT_EQ(window.TextExtent("шшш", font).Width, 3 * one.Width);  // per character, not per byte
  EXPECT_EQ(window.TextExtent("", font), (TSize{0, one.Height}));
  EXPECT_GT(window.TextExtent("37,5", {"Times New Roman", 43, clWindowText, false}).Height, one.Height);
}

}  // namespace
}  // namespace forms::win32
