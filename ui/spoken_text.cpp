// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one word, a space before it unless it is the first.
void AddWord(std::string& spoken, std::string_view word) {
  if (!spoken.empty()) spoken += ' ';
  spoken += word;
}

}  // namespace

std::string SpokenNumberText(std::string_view caption) {
  std::string spoken;
  for (std::size_t at = 0; at < caption.size();) {
    const char c = caption[at];
    if (c == ' ') {
      ++at;
    } else if (c == ',') {
      AddWord(spoken, "запятая");
      ++at;
    } else if (c == '=') {
      AddWord(spoken, "равно");
      ++at;
    } else if (IsDigit(c)) {
      std::size_t end = at;
      while (end < caption.size() && IsDigit(caption[end])) ++end;
      // Leading zeros one by one; the last digit of the run always stays with the number.
      while (end - at > 1 && caption[at] == '0') AddWord(spoken, caption.substr(at++, 1));
      AddWord(spoken, caption.substr(at, end - at));
      at = end;
    } else {
      std::size_t end = at;
      while (end < caption.size() && caption[end] != ' ' && caption[end] != ',' && caption[end] != '=' && !IsDigit(caption[end])) ++end;
      AddWord(spoken, caption.substr(at, end - at));
      at = end;
    }
  }
  return spoken;
}
