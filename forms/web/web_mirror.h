// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form's accessible items mirrored in the page's DOM, over the canvas, for screen readers
// (page_mirror.js is its page side). Of platform.h's IWindow, for TWebWindow:
//   SetAccessibleTree       the tree mirrored, one element per item in reading order
//   AccessibleNameChanged   the elements follow (only what changed is sent)
//   Announce                the one polite live region speaks the words
// The items' Caption has no place of its own in the DOM: an element's text is what is spoken.

#include <optional>
#include <string_view>
#include <vector>

#include "forms/accessibility.h"

namespace forms::web {

// Which element the page makes for an item.
enum class TMirrorKind { Text, Heading, Button };
// The element's tag: "div", "h1", "button".
const char* MirrorTag(TMirrorKind kind);

// The element for an item of a form named formName: a button for what a screen reader can press,
// the page's one heading for the label that says the form's own name, plain text for the rest.
TMirrorKind MirrorKind(const TAccessibleItem& item, std::string_view formName);

// Keeps the page's mirror of an accessible tree up to date: one DOM element per item in reading
// order, in the page's main landmark, buttons a screen reader can press; and delivers the form's
// announcements to the mirror's one live region. Only what changed is sent to the page.
class TWebMirror {
 public:
  // The tree to mirror, or null for none (the mirror empties).
  void SetTree(IAccessibleTree* tree);
  // Brings the page's mirror up to date with the tree.
  void Sync();
  // Removes the mirror from the page.
  void Clear();
  // Has the live region speak the words, once (nothing while no tree is mirrored).
  void Announce(const TAnnouncement& announcement);

 private:
  // Builds the mirror anew for this reading order.
  void Rebuild(const std::vector<int>& order);
  // Sends one item; add makes its element, otherwise the page updates the element it has.
  void Send(const TAccessibleItem& item, bool add) const;

  IAccessibleTree* tree_ = nullptr;
  std::vector<int> order_;                       // reading order as last sent
  std::vector<std::optional<TAccessibleItem>> items_;   // by place in order_, as last sent
};

}  // namespace forms::web
