// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Playing the round of announcements.h on a form's accessible tree, as a screen reader's user
// presses a key or a sighted pupil clicks it.

#include <string_view>

#include <gtest/gtest.h>

#include "announcements.h"
#include "forms/accessibility.h"

namespace announcements {

// The key a screen reader names so, found in the reading order (-1, and a failure, where none is).
inline int KeyId(forms::IAccessibleTree& tree, std::string_view name) {
  for (int id : tree.ReadingOrder())
    if (const auto item = tree.Item(id); item->Pressable && item->Name == name) return id;
  ADD_FAILURE() << "no key " << name;
  return -1;
}

// One row's operation: its key pressed through the tree, or clicked at the middle of its box.
template <class Window>
void Play(forms::IAccessibleTree& tree, Window& window, const TStep& step) {
  const int id = KeyId(tree, step.Key);
  if (step.ByScreenReader) {
    tree.Press(id);
  } else {
    const forms::TBounds box = tree.Item(id)->Box;
    window.Click(box.Left + box.Width / 2, box.Top + box.Height / 2);
  }
}

}  // namespace announcements
