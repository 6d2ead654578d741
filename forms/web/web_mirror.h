// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form's accessible items mirrored in the page's DOM, over the canvas, for screen readers.

#include <optional>
#include <vector>

#include "forms/accessibility.h"

namespace forms::web {

// Keeps the page's mirror of an accessible tree up to date: one DOM element per item in reading
// order, buttons a screen reader can press, and the rows with live items (the exercise line, the
// verdict) in polite live regions. Only what changed is sent to the page.
class TWebMirror {
 public:
  // The tree to mirror, or null for none (the mirror empties).
  void SetTree(IAccessibleTree* tree);
  // Brings the page's mirror up to date with the tree.
  void Sync();
  // Removes the mirror from the page.
  void Clear();

 private:
  // Builds the mirror anew for this reading order.
  void Rebuild(const std::vector<int>& order);

  IAccessibleTree* tree_ = nullptr;
  std::vector<int> order_;                       // reading order as last sent
  std::vector<std::optional<TAccessibleItem>> items_;   // by place in order_, as last sent
};

// Which group of the mirror each item of a reading order goes in: consecutive items of one row
// share a group, and in a row with a live item its labels form one live group of their own
// (buttons stay outside it). Groups are numbered from 0 in reading order.
struct TMirrorGroup {
  int Group = 0;
  bool Live = false;
};
std::vector<TMirrorGroup> MirrorGroups(const std::vector<TAccessibleItem>& items);

}  // namespace forms::web
