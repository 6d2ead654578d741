// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_choice.h"

#include <array>

namespace forms {

namespace {

// A font name and the faces that may stand for it, best first.
struct TFaceChoice {
  std::string_view name;
  std::array<std::string_view, 4> faces;   // unused places are empty
};

// "Arial Unicode MS" is an Office font few computers have; it takes Arial's shapes everywhere so
// that "выбор ответа" has the same width on every platform.
constexpr TFaceChoice kFaceChoices[] = {
    {"Times New Roman", {"Times New Roman", "Liberation Serif", "DejaVu Serif"}},
    {"Arial", {"Arial", "Liberation Sans", "DejaVu Sans"}},
    {"Calibri", {"Calibri", "Carlito", "Liberation Sans", "DejaVu Sans"}},
    {"Arial Unicode MS", {"Arial Unicode MS", "Arial", "Liberation Sans", "DejaVu Sans"}},
    {"MS Sans Serif", {"MS Sans Serif", "Arial", "Liberation Sans", "DejaVu Sans"}},
};

}  // namespace

std::span<const std::string_view> FaceCandidates(std::string_view name) {
  for (const TFaceChoice& choice : kFaceChoices) {
    if (choice.name != name) continue;
    std::size_t count = 0;
    while (count < choice.faces.size() && !choice.faces[count].empty()) ++count;
    return {choice.faces.data(), count};
  }
  return {};
}

std::string ResolveFace(std::string_view name, const TFacePresent& present) {
  const std::span<const std::string_view> candidates = FaceCandidates(name);
  if (candidates.empty()) return std::string(name);
  for (std::string_view face : candidates)
    if (present(face)) return std::string(face);
  return std::string(candidates.back());
}

}  // namespace forms
