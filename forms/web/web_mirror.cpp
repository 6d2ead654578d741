// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_mirror.h"

#include <algorithm>

#include "page_calls.h"

namespace forms::web {

namespace {

// The item's fields as the page takes them.
void SendItem(const TAccessibleItem& item, int group, bool live, bool add) {
  dt_page_mirror_item(add, item.Id, item.Role == TAccessibleRole::PushButton, item.Name.data(), item.Name.size(),
                      item.Description.data(), item.Description.size(), item.Box.Left, item.Box.Top,
                      item.Box.Width, item.Box.Height, item.Visible, item.Enabled, group, live);
}

}  // namespace

std::vector<TMirrorGroup> MirrorGroups(const std::vector<TAccessibleItem>& items) {
  // The rows of the reading order, found as it finds them: top to bottom, a row gathering every
  // item that begins above the row's lowest edge so far.
  std::vector<std::size_t> byTop(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) byTop[i] = i;
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](std::size_t a, std::size_t b) { return items[a].Box.Top < items[b].Box.Top; });
  std::vector<int> rows(items.size(), 0);
  int row = -1, rowBottom = 0;
  for (std::size_t i : byTop) {
    if (row < 0 || items[i].Box.Top >= rowBottom) {
      ++row;
      rowBottom = items[i].Box.Bottom();
    }
    rowBottom = std::max(rowBottom, items[i].Box.Bottom());
    rows[i] = row;
  }
  std::vector<bool> liveRow(static_cast<std::size_t>(row + 1), false);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Live) liveRow[static_cast<std::size_t>(rows[i])] = true;

  std::vector<TMirrorGroup> groups(items.size());
  int group = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool live = liveRow[static_cast<std::size_t>(rows[i])] && !items[i].Pressable;
    if (i == 0 || rows[i] != rows[i - 1] || live != groups[i - 1].Live) ++group;
    groups[i] = {group, live};
  }
  return groups;
}

void TWebMirror::SetTree(IAccessibleTree* tree) {
  tree_ = tree;
  if (!tree_) Clear();
}

void TWebMirror::Clear() {
  order_.clear();
  items_.clear();
  dt_page_mirror_begin(nullptr, 0);
}

void TWebMirror::Rebuild(const std::vector<int>& order) {
  std::vector<TAccessibleItem> items;
  for (int id : order)
    if (std::optional<TAccessibleItem> item = tree_->Item(id)) items.push_back(std::move(*item));
  const std::string name = tree_->AccessibleName();
  dt_page_mirror_begin(name.data(), name.size());
  const std::vector<TMirrorGroup> groups = MirrorGroups(items);
  order_.clear();
  items_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SendItem(items[i], groups[i].Group, groups[i].Live, true);
    order_.push_back(items[i].Id);
    items_.push_back(items[i]);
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
    SendItem(*item, 0, false, false);   // the page keeps the item's group
    items_[i] = std::move(item);
  }
}

}  // namespace forms::web
