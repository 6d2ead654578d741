// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixel density of the monitor a window is on, and themes drawn for it, from whatever the
// running Windows offers: the calls of Windows 10 where they exist, the screen's density before.

#include <windows.h>
#include <uxtheme.h>

// Messages of Windows 8.1 and 10 that the headers declare only for programs that need those
// versions; older Windows never sends them.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace forms::win32 {

// The dots per inch of the window's monitor (GetDpiForWindow), or of the screen where Windows has
// no such call (GetDeviceCaps, Windows 7 and 8.1).
int WindowDpi(HWND window);

// The density a window of ours is drawn at (its monitor's, or less where it is shrunk to fit the
// monitor), kept with the window for whoever maps its client pixels (the screen-reader bridge);
// WindowDpi where none was kept.
void KeepDrawnDpi(HWND window, int dpi);
int DrawnDpi(HWND window);

// The window's theme for a class list, its parts drawn for `dpi` where Windows can
// (OpenThemeDataForDpi), else for the screen's density; null if there is none.
HTHEME OpenThemeForDpi(HWND window, const wchar_t* classList, int dpi);

}  // namespace forms::win32
