// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry on Windows: the common controls of the manifest, a single-threaded COM
// apartment for the screen-reader bridge, the main window Form1 on a Win32 window, the message loop.

#include "win32_window.h"  // first: it brings in <windows.h> without its TextOut macro

#include <commctrl.h>
#include <objbase.h>

#include "Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Loads version 6 of the common controls that the manifest names, with its visual styles.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  // Screen readers call the window's accessible object through COM, on this thread, from its message loop.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    forms::win32::TWin32Window window;
    TForm1 Form1(window);
    forms::win32::RunMessageLoop();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
