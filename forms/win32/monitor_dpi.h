// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixel density of the monitor a window is on, and themes drawn for it, from whatever the
// running Windows offers: the calls of Windows 10 where they exist, the screen's density before.

#include <windows.h>
#include <uxtheme.h>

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
