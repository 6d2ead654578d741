// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which font faces GDI has, for choosing the face each font name is drawn in.

#include <windows.h>

#include <string>
#include <string_view>

namespace forms::win32 {

// Whether GDI has a face of this family name itself. A name that only the FontSubstitutes table
// maps to another face does not count: that face is chosen by the program, not left to chance.
bool GdiHasFace(std::string_view face);

// The face GDI draws a font name in: the name's own face or its stand-in, by forms::ResolveFace.
std::wstring GdiFaceFor(std::string_view name);

}  // namespace forms::win32
