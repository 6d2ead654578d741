// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which face draws each font name a form asks for, decided once for every platform: the face itself
// where the system has it, else its metric-compatible stand-in, else the closest face there is.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace forms {

// Whether the system has a face of this family name.
using TFacePresent = std::function<bool(std::string_view face)>;

// The faces that may stand for a font name, best first, the name itself first; a name the table
// does not know has none.
std::span<const std::string_view> FaceCandidates(std::string_view name);

// The face to draw a font name in: the first candidate the system has; if it has none, the last
// candidate (a face every platform we ship on can match closely); a name the table does not know
// is its own face.
std::string ResolveFace(std::string_view name, const TFacePresent& present);

}  // namespace forms
