// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The accessible items of a form's controls: which controls are items, their reading order, the
// item under a point, and the action "press".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "control.h"

namespace forms {

// A form's controls as a screen reader sees them; an item's id is its control's place in creation order.
class TFormAccessibility final : public IAccessibleTree {
 public:
  explicit TFormAccessibility(const std::vector<std::unique_ptr<TControl>>& controls) : controls_(controls) {}

  void SetName(std::string name) { name_ = std::move(name); }
  // Runs after every press through the screen reader, as after a click (the form announces there).
  void SetAfterPress(std::function<void()> afterPress) { afterPress_ = std::move(afterPress); }
  // What a screen reader is to speak for the live items changed since the last call: the first
  // changed live group in reading order, as one phrase; nothing when no live item changed.
  std::optional<TAnnouncement> TakeAnnouncement();
  // The id of a control that is an accessible item, or -1.
  int IdOf(const TControl& control) const;

  std::string AccessibleName() const override { return name_; }
  std::vector<int> ReadingOrder() const override;
  std::optional<TAccessibleItem> Item(int id) const override;
  int ItemAt(int x, int y) const override;
  bool Press(int id) override;

 private:
  // The control behind an id, if it is an item.
  TControl* ItemControl(int id) const;

  const std::vector<std::unique_ptr<TControl>>& controls_;
  std::string name_;
  std::function<void()> afterPress_;
  std::vector<std::pair<int, std::string>> spoken_;   // the live items' names at the last TakeAnnouncement, in reading order
};

}  // namespace forms
