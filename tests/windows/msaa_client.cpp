// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen-reader client of the program, as an assistive technology in a process of its own reaches
// it: starts decimal-trainer.exe, finds its window, and plays one round through MSAA alone. It reads
// the exercise from the names of the window's children, presses the answer's keys and "Проверка"
// with their default action, hears the verdict as a name change through an out-of-context win-event
// hook, presses "Выход" and expects the program to end with status 0.
//   msaa_client PROGRAM.exe
// Prints one line per check ("ok   - ..." or "FAIL - ..."); the exit status is 0 when all passed.

#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kEventLiveRegionChanged = 0x8019;
constexpr DWORD kPatienceMs = 20000;

PROCESS_INFORMATION gProgram{};

[[noreturn]] void Fail(const std::string& what) {
  std::printf("FAIL - %s\n", what.c_str());
  std::fflush(stdout);
  if (gProgram.hProcess) TerminateProcess(gProgram.hProcess, 1);
  std::exit(1);
}

void Pass(const std::string& what) {
  std::printf("ok   - %s\n", what.c_str());
  std::fflush(stdout);
}

std::string Narrow(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// One child of the window's client object as the client reads it.
struct TChild {
  LONG id;
  std::string name;
  LONG role;
};

// The win events the hook has received: which event, for which child of the client object.
struct TEvent {
  DWORD event;
  LONG child;
};
std::vector<TEvent> gEvents;
HWND gWindow = nullptr;

void CALLBACK NoteEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd == gWindow && object == OBJID_CLIENT) gEvents.push_back({event, child});
}

// Runs the client's message loop (the hook's events arrive through it) until done() holds, looking
// again every 20 ms; false after ms milliseconds without.
template <class TDone>
bool PumpUntil(DWORD ms, TDone done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - spent, 20), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

// The program's window once it is shown, else null.
HWND ShownWindowOf(DWORD process) {
  struct TSearch {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
        auto* search = reinterpret_cast<TSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != search->process || !IsWindowVisible(hwnd)) return TRUE;
        search->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Whether the program has loaded that DLL.
bool HasLoaded(HANDLE process, const wchar_t* dll) {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) Fail("cannot list the program's DLLs");
  for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
    wchar_t name[MAX_PATH];
    if (GetModuleBaseNameW(process, modules[i], name, MAX_PATH) && !_wcsicmp(name, dll)) return true;
  }
  return false;
}

std::string NameOf(IAccessible& client, LONG id) {
  BSTR name = nullptr;
  if (FAILED(client.get_accName(Child(id), &name)) || !name) return {};
  std::string text = Narrow(name, static_cast<int>(SysStringLen(name)));
  SysFreeString(name);
  return text;
}

std::vector<TChild> ReadChildren(IAccessible& client) {
  LONG count = 0;
  if (FAILED(client.get_accChildCount(&count)) || count <= 0) Fail("the window has no accessible children");
  std::vector<VARIANT> ids(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(&client, 0, count, ids.data(), &obtained))) Fail("AccessibleChildren failed");
  std::vector<TChild> children;
  for (LONG i = 0; i < obtained; ++i) {
    if (ids[i].vt != VT_I4) Fail("a child that is not a simple element");
    VARIANT role;
    VariantInit(&role);
    client.get_accRole(ids[i], &role);
    children.push_back({ids[i].lVal, NameOf(client, ids[i].lVal), role.vt == VT_I4 ? role.lVal : 0});
  }
  return children;
}

const TChild* Find(const std::vector<TChild>& children, const std::string& name, LONG role) {
  for (const TChild& child : children)
    if (child.name == name && child.role == role) return &child;
  return nullptr;
}

// The quotient of dividend : 0,1 / 0,01 / 0,001 as the program writes numbers: the comma moved
// right by the divisor's places, no leading zeros, no comma without decimals.
std::optional<std::string> Quotient(const std::string& dividend, const std::string& divisor) {
  std::size_t places = 0;
  if (divisor.rfind("0,1", 0) == 0) places = 1;
  if (divisor.rfind("0,01", 0) == 0) places = 2;
  if (divisor.rfind("0,001", 0) == 0) places = 3;
  if (!places) return std::nullopt;
  const std::size_t comma = dividend.find(',');
  std::string whole = dividend.substr(0, comma);
  std::string decimals = comma == std::string::npos ? "" : dividend.substr(comma + 1);
  decimals.resize(std::max(decimals.size(), places), '0');
  whole += decimals.substr(0, places);
  decimals = decimals.substr(places);
  while (decimals.size() && decimals.back() == '0') decimals.pop_back();
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  return decimals.empty() ? whole : whole + "," + decimals;
}

void Press(IAccessible& client, const std::vector<TChild>& children, const std::string& name) {
  const TChild* key = Find(children, name, ROLE_SYSTEM_PUSHBUTTON);
  if (!key) Fail("no button \"" + name + "\"");
  if (FAILED(client.accDoDefaultAction(Child(key->id)))) Fail("the default action of \"" + name + "\" failed");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: msaa_client PROGRAM.exe\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) Fail("CoInitializeEx");
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &gProgram))
    Fail("the program did not start");

  // The hook is in place before the window exists: no event of the round is missed.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kEventLiveRegionChanged, nullptr, &NoteEvent,
                                       gProgram.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) Fail("SetWinEventHook");
  if (!PumpUntil(kPatienceMs, [] {
        gWindow = ShownWindowOf(gProgram.dwProcessId);
        return gWindow != nullptr;
      }))
    Fail("the program's window did not appear");

  if (HasLoaded(gProgram.hProcess, L"oleacc.dll")) Fail("the program loaded oleacc.dll before any client asked");
  Pass("shown, and no oleacc.dll in the program before a client asks");

  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(gWindow, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&client))) ||
      !client)
    Fail("AccessibleObjectFromWindow gave no client object");
  Pass("the window's client object, from another process: \"" + NameOf(*client, CHILDID_SELF) + "\"");
  // The listing sees oleacc now: its absence before was real.
  if (!HasLoaded(gProgram.hProcess, L"oleacc.dll")) Fail("oleacc.dll does not show in the program's DLLs");

  const std::vector<TChild> children = ReadChildren(*client);
  std::string all;
  for (const TChild& child : children) all += (all.empty() ? "" : " | ") + child.name;
  Pass(std::to_string(children.size()) + " children: " + all);

  // The exercise line reads dividend, sign, divisor, answer.
  std::size_t sign = 0;
  while (sign < children.size() && children[sign].name != "разделить на") ++sign;
  if (sign == 0 || sign + 2 >= children.size()) Fail("no exercise line around \"разделить на\"");
  const std::string dividend = children[sign - 1].name, divisor = children[sign + 1].name;
  const LONG answerId = children[sign + 2].id;
  const std::optional<std::string> answer = Quotient(dividend, divisor);
  if (!answer) Fail("cannot read the divisor \"" + divisor + "\"");
  Pass("read the exercise \"" + dividend + " : " + divisor + "\"; its answer is " + *answer);

  // The boxes are on the screen where the window shows them, at its monitor's density: the heading
  // spans the client area nearly from edge to edge.
  RECT area{};
  GetClientRect(gWindow, &area);
  POINT origin{0, 0};
  ClientToScreen(gWindow, &origin);
  LONG headingLeft = 0, headingTop = 0, headingWidth = 0, headingHeight = 0;
  client->accLocation(&headingLeft, &headingTop, &headingWidth, &headingHeight, Child(children.front().id));
  if (headingLeft < origin.x || headingLeft + headingWidth > origin.x + area.right ||
      headingWidth * 10 < area.right * 9)
    Fail("the heading's box (" + std::to_string(headingLeft) + ", " + std::to_string(headingWidth) +
         " wide) is not across the client area (" + std::to_string(origin.x) + ", " + std::to_string(area.right) +
         " wide)");
  Pass("the heading's box spans the client area: " + std::to_string(headingWidth) + " of " +
       std::to_string(area.right) + " pixels");

  // The key under the middle of "7" is "7", as for the mouse.
  const TChild* seven = Find(children, "7", ROLE_SYSTEM_PUSHBUTTON);
  LONG left = 0, top = 0, width = 0, height = 0;
  VARIANT hit;
  VariantInit(&hit);
  if (!seven || FAILED(client->accLocation(&left, &top, &width, &height, Child(seven->id))) ||
      FAILED(client->accHitTest(left + width / 2, top + height / 2, &hit)) || hit.vt != VT_I4 ||
      hit.lVal != seven->id)
    Fail("the hit test at the middle of \"7\" does not find \"7\"");
  Pass("the hit test at the middle of \"7\" (" + std::to_string(left + width / 2) + ", " +
       std::to_string(top + height / 2) + ") finds \"7\"");

  for (char digit : *answer) Press(*client, children, digit == ',' ? "запятая" : std::string(1, digit));
  if (!PumpUntil(kPatienceMs, [&] { return NameOf(*client, answerId) == *answer; }))
    Fail("the answer reads \"" + NameOf(*client, answerId) + "\", not \"" + *answer + "\"");
  Pass("the keys' default actions typed the answer " + *answer);

  const std::size_t heardBefore = gEvents.size();
  Press(*client, children, "Проверка");
  LONG verdictId = 0;
  const bool heard = PumpUntil(kPatienceMs, [&] {
    for (std::size_t i = heardBefore; i < gEvents.size(); ++i)
      if (gEvents[i].event == EVENT_OBJECT_NAMECHANGE && NameOf(*client, gEvents[i].child) == "верно") {
        verdictId = gEvents[i].child;
        return true;
      }
    return false;
  });
  if (!heard) Fail("no name change to \"верно\" after \"Проверка\"");
  Pass("heard \"верно\": a name change of child " + std::to_string(verdictId));
  bool live = false;
  for (std::size_t i = heardBefore; i < gEvents.size(); ++i)
    live = live || (gEvents[i].event == kEventLiveRegionChanged && gEvents[i].child == verdictId);
  if (!live) Fail("the verdict's change came without a live-region event");
  Pass("the verdict's change is a live-region change too");

  Press(*client, children, "Выход");
  if (WaitForSingleObject(gProgram.hProcess, kPatienceMs) != WAIT_OBJECT_0) Fail("\"Выход\" did not end the program");
  DWORD status = 1;
  GetExitCodeProcess(gProgram.hProcess, &status);
  if (status != 0) Fail("the program ended with status " + std::to_string(status));
  Pass("\"Выход\" ended the program with status 0");

  LONG count = 0;
  const HRESULT gone = client->get_accChildCount(&count);
  if (SUCCEEDED(gone)) Fail("the client object still answers after the program has ended");
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(gone));
  Pass(std::string("the client object held past the end fails with ") + code);
  client->Release();
  UnhookWinEvent(hook);
  CoUninitialize();
  std::printf("all checks passed\n");
  return 0;
}
