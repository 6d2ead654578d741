// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_colors.h"

#include <windows.h>

namespace forms::win32 {

namespace {

// Shared by the whole process; null means the system is asked.
THighContrastQuery highContrastQuery = nullptr;

TColor SystemColor(int index) {
  // A COLORREF holds red in its lowest byte, so 0x00FF8000 unpacks to red 0, green 128, blue 255.
  const COLORREF colour = GetSysColor(index);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

bool SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  // Windows needs the structure's size filled in before the call. A failed call counts as High
  // Contrast off.
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void SetHighContrastQuery(THighContrastQuery query) { highContrastQuery = query; }

TDesktopColors ReadDesktopColors() {
  TDesktopColors colours;
  // Asked anew at each read, so a replaced query counts from the next one. It decides only the
  // flag.
  colours.HighContrast = highContrastQuery ? highContrastQuery() : SystemHighContrast();
  colours.Window = SystemColor(COLOR_WINDOW);
  colours.WindowText = SystemColor(COLOR_WINDOWTEXT);
  colours.ButtonFace = SystemColor(COLOR_BTNFACE);
  colours.ButtonText = SystemColor(COLOR_BTNTEXT);
  colours.Highlight = SystemColor(COLOR_HIGHLIGHT);
  colours.HighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
  return colours;
}

}  // namespace forms::win32
