// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monitor_dpi.h"

namespace forms::win32 {

namespace {

// A function of a system DLL by name, or null where this Windows does not have it.
template <typename TFunction>
TFunction SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = GetModuleHandleW(dll);
  return module ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TOpenThemeDataForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);

}  // namespace

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = SystemFunction<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  if (getDpiForWindow && window) {
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

namespace {
constexpr wchar_t kDrawnDpiProperty[] = L"decimal-trainer.DrawnDpi";
}  // namespace

void KeepDrawnDpi(HWND window, int dpi) {
  SetPropW(window, kDrawnDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

int DrawnDpi(HWND window) {
  const auto kept = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, kDrawnDpiProperty)));
  return kept > 0 ? kept : WindowDpi(window);
}

HTHEME OpenThemeForDpi(HWND window, const wchar_t* classList, int dpi) {
  // uxtheme.dll is loaded: the program imports OpenThemeData from it.
  static const auto openForDpi = SystemFunction<TOpenThemeDataForDpi>(L"uxtheme.dll", "OpenThemeDataForDpi");
  if (openForDpi) {
    if (HTHEME theme = openForDpi(window, classList, static_cast<UINT>(dpi))) return theme;
  }
  return OpenThemeData(window, classList);
}

}  // namespace forms::win32
