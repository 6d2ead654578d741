// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the tests' MSAA clients share, in the program's process or in one of their own: child ids
// as oleacc takes them, its UTF-16 text as UTF-8, the program's window found from its process, and
// the message loop run while they wait. A file that includes win32_window.h includes it first.

#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace msaa_reading {

// EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8's event for a live region's change of text.
constexpr DWORD kLiveRegionChanged = 0x8019;

// A child id (or CHILDID_SELF) as the VARIANT IAccessible's calls take.
inline VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// UTF-16 text of that many code units as UTF-8.
inline std::string Narrow(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

// A BSTR an IAccessible call gave as UTF-8, "(null)" for none; frees it.
inline std::string Narrow(BSTR text) {
  if (!text) return "(null)";
  std::string narrow = Narrow(text, static_cast<int>(SysStringLen(text)));
  SysFreeString(text);
  return narrow;
}

// The name of a child of the client object, empty where it has none.
inline std::string NameOf(IAccessible& client, LONG id) {
  BSTR name = nullptr;
  if (FAILED(client.get_accName(Child(id), &name)) || !name) return {};
  return Narrow(name);
}

// The name a client reads for a win event's object as it handles the event; none where the
// object cannot be reached.
inline std::optional<std::string> NameOfEventSource(HWND hwnd, LONG object, LONG child) {
  IAccessible* source = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (FAILED(AccessibleObjectFromEvent(hwnd, object, child, &source, &which)) || !source) return std::nullopt;
  BSTR name = nullptr;
  source->get_accName(which, &name);
  source->Release();
  return Narrow(name);
}

// Declares the client aware of the screen's density, as a screen reader is: Windows then gives it
// the screen's own pixels (the program's boxes, the window, the work area) instead of coordinates
// scaled for a program that knows nothing of density. Per monitor (v2) where Windows has it (10
// 1703 on), per monitor where it has that (10 1607), else the system's density (Vista on, Windows
// 7 too). Called first, before any window or screen is read.
inline void DeclareDpiAwareness() {
  using TSetContext = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (const auto set = reinterpret_cast<TSetContext>(
          reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext"))))
    for (const INT_PTR context : {-4 /* per monitor v2 */, -3 /* per monitor */})
      if (set(reinterpret_cast<HANDLE>(context))) return;
  SetProcessDPIAware();
}

// The name and the value a client reads for an event's source as it handles the event.
inline std::optional<std::pair<std::string, std::string>> NameAndValueOfEventSource(HWND hwnd, LONG object, LONG child) {
  IAccessible* source = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (FAILED(AccessibleObjectFromEvent(hwnd, object, child, &source, &which)) || !source) return std::nullopt;
  BSTR name = nullptr, value = nullptr;
  source->get_accName(which, &name);
  source->get_accValue(which, &value);
  source->Release();
  return std::pair{Narrow(name), Narrow(value)};
}

// Starts the program at that path as a process of its own; whether it started.
inline bool StartProgram(const wchar_t* path, PROCESS_INFORMATION& program) {
  std::wstring command = L"\"" + std::wstring(path) + L"\"";   // quoted: the path may hold spaces
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program);
}

// A process's top-level window once it is shown, else null.
inline HWND ShownWindowOf(DWORD process) {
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

// Dispatches the thread's waiting messages (the window's, COM's, the win-event hooks'), WM_QUIT aside.
inline void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.message != WM_QUIT) DispatchMessageW(&message);
}

// Runs the thread's messages until done() holds, looking again every 20 ms; false after ms
// milliseconds without.
template <class TDone>
bool PumpUntil(DWORD ms, TDone done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - spent, 20), QS_ALLINPUT);
    Pump();
  }
  return true;
}

}  // namespace msaa_reading
