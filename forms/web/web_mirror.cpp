// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_mirror.h"

#include <string>

#include "page_calls.h"

namespace forms::web {

// Keeps the page's DOM elements in step with an accessible tree by comparing the tree with a copy
// of what was last sent. Sync sends changed items singly while the reading order holds and turns
// to Rebuild when it differs; both go through Send, which picks the tag from the item's role and
// the form's name. order_ and items_ run in parallel, so they must change together and along with
// the page.
TMirrorKind MirrorKind(const TAccessibleItem& item, std::string_view formName) {
  // The role is tested before the name, so a button that bears the form's own name stays a button.
  if (item.Role == TAccessibleRole::PushButton) return TMirrorKind::Button;
  if (!formName.empty() && item.Name == formName) return TMirrorKind::Heading;
  return TMirrorKind::Text;
}

const char* MirrorTag(TMirrorKind kind) {
  switch (kind) {
    case TMirrorKind::Heading: return "h1";
    case TMirrorKind::Button: return "button";
    case TMirrorKind::Text: break;
  }
  return "div";
}

void TWebMirror::Send(const TAccessibleItem& item, bool add) const {
  const std::string formName = tree_->AccessibleName();
  dt_page_mirror_item(add, item.Id, MirrorTag(MirrorKind(item, formName)), item.Name.data(),
                      item.Name.size(), item.Description.data(), item.Description.size(), item.Box.Left,
                      item.Box.Top, item.Box.Width, item.Box.Height, item.Visible, item.Enabled);
}

void TWebMirror::SetTree(IAccessibleTree* tree) {
  tree_ = tree;
  // A new tree sends nothing here: the next Sync compares it with what the last tree left on the
  // page.
  if (!tree_) Clear();
}

void TWebMirror::Clear() {
  order_.clear();
  items_.clear();
  dt_page_mirror_begin(nullptr, 0);
}

void TWebMirror::Rebuild(const std::vector<int>& order) {
  const std::string name = tree_->AccessibleName();
  dt_page_mirror_begin(name.data(), name.size());
  order_.clear();
  items_.clear();
  for (int id : order) {
    std::optional<TAccessibleItem> item = tree_->Item(id);
    // An id without an item is left out of both lists: {3, 5, 7} without item 5 is kept as {3, 7}.
    if (!item) continue;
    Send(*item, true);
    order_.push_back(id);
    items_.push_back(std::move(item));
  }
}

void TWebMirror::Sync() {
  if (!tree_) return;
  const std::vector<int> order = tree_->ReadingOrder();
  if (order != order_) {
    Rebuild(order);
    return;
  }
  for (std::size_t i = 0; i < order_.size(); ++i) {
    std::optional<TAccessibleItem> item = tree_->Item(order_[i]);
    if (item == items_[i]) continue;
    if (!item) {   // an item went: the order will say so on the next sync
      Rebuild(tree_->ReadingOrder());
      return;
    }
    Send(*item, false);
    // Stored after the send, because the move takes the strings Send reads.
    items_[i] = std::move(item);
  }
}

void TWebMirror::Announce(const TAnnouncement& announcement) {
  if (!tree_ || announcement.Text.empty()) return;
  Sync();   // what the words speak of is in the mirror before they are heard
  dt_page_announce(announcement.Text.data(), announcement.Text.size());
}

}  // namespace forms::web
