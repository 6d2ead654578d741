// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The round of tests/announcements.tsv for the C++ tests: each operation with what a screen reader
// presents after it. The table is built into the test (announcement_table.h), so that a test run
// under Wine or Node needs no file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "announcement_table.h"

namespace announcements {

// What a screen reader presents after one operation: the spoken words and the written form.
struct TPresented {
  std::string Spoken;
  std::string Written;
  friend bool operator==(const TPresented&, const TPresented&) = default;
};

// One row of the round: the key as a screen reader names it, how it is pressed, the draws of the
// exercise it makes, and what is presented after it (nothing where nothing changed).
struct TStep {
  std::string Key;
  bool ByScreenReader = false;
  std::vector<int> Draws;
  std::optional<TPresented> Presented;
};

// The fields of one line, split at its tabs.
inline std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    fields.emplace_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

// The whole round, the window's start first (Key "start": what it shows, read rather than
// announced). A malformed row gives a step with an empty key, which no test can press.
inline std::vector<TStep> Round() {
  std::vector<TStep> steps;
  std::string_view table = kAnnouncementTable;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string> fields = Fields(line);
    TStep& step = steps.emplace_back();
    if (fields.size() != 5) continue;
    step.Key = fields[0];
    step.ByScreenReader = fields[1] == "press";
    if (fields[2] != "-")
      for (std::size_t at = 0; at < fields[2].size();) {
        std::size_t used = 0;
        step.Draws.push_back(std::stoi(fields[2].substr(at), &used));
        at += used;
      }
    if (fields[3] != "-") step.Presented = TPresented{fields[3], fields[4]};
  }
  return steps;
}

// The rows that hold whatever exercise is shown: after the start, up to the first "верно".
inline std::vector<TStep> ForAnyExercise() {
  std::vector<TStep> rows = Round();
  if (!rows.empty()) rows.erase(rows.begin());
  for (std::size_t at = 0; at < rows.size(); ++at)
    if (rows[at].Presented && rows[at].Presented->Spoken == "верно") {
      rows.resize(at);
      return rows;
    }
  return {};
}

// Every draw of the round in order: the first exercise's, then each "Далее"'s.
inline std::vector<int> Draws() {
  std::vector<int> draws;
  for (const TStep& step : Round()) draws.insert(draws.end(), step.Draws.begin(), step.Draws.end());
  return draws;
}

}  // namespace announcements
