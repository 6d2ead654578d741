// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop's colours as Windows reports them, and whether High Contrast is on.

#include "forms/platform.h"

namespace forms::win32 {

// Asks whether the desktop is in High Contrast.
using THighContrastQuery = bool (*)();

// SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON.
bool SystemHighContrast();

// Where ReadDesktopColors asks whether High Contrast is on: a test's own answer (Wine cannot turn
// the flag on), or null for the system's.
void SetHighContrastQuery(THighContrastQuery query);

// The system colours a form's window is drawn in while High Contrast is on, and that flag.
TDesktopColors ReadDesktopColors();

}  // namespace forms::win32
