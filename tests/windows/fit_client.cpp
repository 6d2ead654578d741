// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks that the program's window fits its monitor, from a process of its own as a pupil sees it:
// starts decimal-trainer.exe, and checks that the monitor's work area (rcWork) is smaller than the
// monitor (a task bar kept free: else there is nothing to fit to), that the window lies within it
// and so does every accessible child's box (accLocation); then clicks with the mouse in
// the middle of the boxes of "0", "," and "BSpase" (the answer's name must follow) and of
// "Выход", which must end the program with status 0.
//   fit_client PROGRAM.exe
// Prints one line per check ("ok   - ..." or "FAIL - ...") and "N passed, N failed"; the exit
// status is 0 when all passed.

#include <cstdio>
#include <string>
#include <vector>

#include "client_checks.h"
#include "msaa_reading.h"

namespace {

using namespace client_checks;
using namespace msaa_reading;

constexpr DWORD kPatienceMs = 20000;


std::string Describe(const RECT& r) {
  return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top) + " at " + std::to_string(r.left) +
         "," + std::to_string(r.top);
}

bool Within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A left click at a screen point, through the input queue as the mouse gives it. Each event carries
// the point itself: Wine moves the X pointer for SetCursorPos later, so a press that took the
// pointer's place from there could land where the click before it did.
void ClickAt(POINT at) {
  SetCursorPos(at.x, at.y);
  const LONG x = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  const LONG y = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  INPUT input[3]{};
  const DWORD kinds[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 3; ++i) {
    input[i].type = INPUT_MOUSE;
    input[i].mi.dx = x;
    input[i].mi.dy = y;
    input[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | kinds[i];
  }
  SendInput(3, input, sizeof(INPUT));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fit_client PROGRAM.exe\n");
    return 2;
  }
  DeclareDpiAwareness();   // the screen's own pixels, as the program's boxes are
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) Stop("CoInitializeEx");
  if (!StartProgram(argv[1], gProgram)) Stop("the program did not start");
  HWND window = nullptr;
  if (!PumpUntil(kPatienceMs, [&] { return (window = ShownWindowOf(gProgram.dwProcessId)) != nullptr; }))
    Stop("the program's window did not appear");

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT frame{};
  GetWindowRect(window, &frame);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // The rule is tested only where something is kept free: a work area as large as the monitor (a
  // desktop that reports no task bar) tests nothing, and fails.
  const RECT& work = monitor.rcWork;
  const bool smaller = Within(work, monitor.rcMonitor) && !EqualRect(&work, &monitor.rcMonitor) &&
                       work.right > work.left && work.bottom > work.top;
  if (!smaller)
    Stop("the work area " + Describe(work) + " is not smaller than the monitor " + Describe(monitor.rcMonitor) +
         ": no task bar to fit the window beside, nothing to test");
  Check(true, "the work area " + Describe(work) + " is smaller than the monitor " + Describe(monitor.rcMonitor) +
                  " (a task bar kept free)");
  Check(Within(frame, work), "the window, " + Describe(frame) + ", lies in the work area " + Describe(work) + " at " +
                                 std::to_string(dpi) + " dpi");

  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&client))) ||
      !client)
    Stop("AccessibleObjectFromWindow gave no client object");
  LONG count = 0;
  client->get_accChildCount(&count);
  std::vector<std::string> names;
  std::string off;
  int keys = 0;
  for (LONG id = 1; id <= count; ++id) {
    names.push_back(NameOf(*client, id));
    VARIANT role;
    VariantInit(&role);
    client->get_accRole(Child(id), &role);
    if (role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON) ++keys;
    LONG left = 0, top = 0, width = 0, height = 0;
    if (FAILED(client->accLocation(&left, &top, &width, &height, Child(id)))) {
      off += " \"" + names.back() + "\" (no box)";
      continue;
    }
    const RECT box{left, top, left + width, top + height};
    if (width > 0 && !Within(box, monitor.rcWork)) off += " \"" + names.back() + "\" " + Describe(box);
  }
  Check(off.empty(), "the boxes of all " + std::to_string(count) + " children (" + std::to_string(keys) +
                         " keys) lie in the work area" + (off.empty() ? "" : ": not" + off));

  // The answer follows the exercise line's sign and divisor.
  LONG answer = 0;
  for (LONG id = 1; id + 2 <= count; ++id)
    if (names[static_cast<std::size_t>(id - 1)] == "разделить на") answer = id + 2;
  if (!answer) Stop("no exercise line around \"разделить на\"");
  const auto click = [&](const std::string& name) {
    LONG id = 0;
    for (LONG i = 1; i <= count; ++i)
      if (names[static_cast<std::size_t>(i - 1)] == name) id = i;
    if (!id) Stop("no child \"" + name + "\"");
    LONG left = 0, top = 0, width = 0, height = 0;
    client->accLocation(&left, &top, &width, &height, Child(id));
    const POINT at{left + width / 2, top + height / 2};
    ClickAt(at);
    return std::to_string(at.x) + "," + std::to_string(at.y);
  };
  // A fresh Wine desktop may let the first clicks on a window just shown go nowhere. "Проверка" on
  // the empty answer is clicked until it is heard ("ошибка"): clicked again, it changes nothing, so
  // a late click cannot upset what follows, and from then on each click counts.
  LONG verdict = 0;
  for (LONG id = 1; id <= count; ++id)
    if (names[static_cast<std::size_t>(id - 1)] == "ответ не проверен") verdict = id;
  if (!verdict) Stop("no verdict \"ответ не проверен\"");
  const DWORD primed = GetTickCount();
  do click("Проверка");
  while (!PumpUntil(2000, [&] { return NameOf(*client, verdict) == "ошибка"; }) && GetTickCount() - primed < kPatienceMs);
  if (NameOf(*client, verdict) != "ошибка") Stop("no click on \"Проверка\" was heard");
  const struct {
    const char* key;
    const char* reads;
  } kBottomRow[] = {{"0", "0"}, {"запятая", "0 запятая"}, {"стереть", "0"}};   // the comma read as a word
  for (const auto& step : kBottomRow) {
    const std::string at = click(step.key);
    PumpUntil(kPatienceMs, [&] { return NameOf(*client, answer) == step.reads; });
    Check(NameOf(*client, answer) == step.reads, std::string("a click on \"") + step.key + "\" at " + at +
                                                     ": the answer reads \"" + NameOf(*client, answer) + "\"");
  }
  const std::string at = click("Выход");
  const bool ended = WaitForSingleObject(gProgram.hProcess, kPatienceMs) == WAIT_OBJECT_0;
  DWORD status = 1;
  if (ended) GetExitCodeProcess(gProgram.hProcess, &status);
  Check(ended && status == 0, "a click on \"Выход\" at " + at + " ended the program with status " +
                                  (ended ? std::to_string(status) : std::string("(still running)")));
  if (!ended) EndProgram();
  client->Release();
  CoUninitialize();
  return Finish();
}
