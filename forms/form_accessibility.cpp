// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_accessibility.h"

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// Texts set side by side as the screen sets them: one space between two, none at either end and none
// doubled where a text brings its own (the sign " : ").
std::string SideBySide(const std::vector<std::string>& texts) {
  std::string phrase;
  bool space = false;
  for (const std::string& text : texts) {
    space = true;
    for (char c : text) {
      if (c == ' ') {
        space = true;
        continue;
      }
      if (space && !phrase.empty()) phrase += ' ';
      space = false;
      phrase += c;
    }
  }
  return phrase;
}

// Item ids by a key of each (where its box begins), ties by id. A form has a few dozen items at
// most: an insertion sort does, and keeps the program much smaller than the standard library's sorts.
std::vector<int> OrderedByKey(std::vector<std::pair<int, int>> keyed) {
  for (std::size_t i = 1; i < keyed.size(); ++i)
    for (std::size_t j = i; j > 0 && keyed[j] < keyed[j - 1]; --j) std::swap(keyed[j], keyed[j - 1]);
  std::vector<int> ids;
  ids.reserve(keyed.size());
  for (const auto& [key, id] : keyed) ids.push_back(id);
  return ids;
}

}  // namespace

// Presents a form's controls as accessible items, using a control's index in controls_ as its id
// and counting only controls with an AccessibleRole as items. ItemControl turns an id back into
// its control for Item and Press. ReadingOrder arranges the visible items in rows, and
// TakeAnnouncement walks that order to compare live names with spoken_, the record left by its
// previous call. Ids stay valid while controls are only appended, as TForm::Add does.
int TFormAccessibility::IdOf(const TControl& control) const {
  for (std::size_t id = 0; id < controls_.size(); ++id)
    if (controls_[id].get() == &control) return control.AccessibleRole() ? static_cast<int>(id) : -1;
  return -1;
}

// Gives null for a negative id, an id past the end or a control without a role, so callers need no
// range check of their own.
TControl* TFormAccessibility::ItemControl(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= controls_.size()) return nullptr;
  TControl* control = controls_[static_cast<std::size_t>(id)].get();
  return control->AccessibleRole() ? control : nullptr;
}

std::vector<int> TFormAccessibility::ReadingOrder() const {
  std::vector<std::pair<int, int>> tops;
  for (std::size_t id = 0; id < controls_.size(); ++id)
    if (controls_[id]->Visible() && controls_[id]->AccessibleRole())
      tops.emplace_back(controls_[id]->AccessibleBox().Top, static_cast<int>(id));
  auto box = [this](int id) { return controls_[static_cast<std::size_t>(id)]->AccessibleBox(); };

  // Top to bottom first; a row then gathers every item that begins above the row's lowest edge so far.
  const std::vector<int> ids = OrderedByKey(std::move(tops));
  std::vector<int> order;
  order.reserve(ids.size());
  for (std::size_t first = 0; first < ids.size();) {
    std::size_t end = first + 1;
    int rowBottom = box(ids[first]).Bottom();
    while (end < ids.size() && box(ids[end]).Top < rowBottom) {
      rowBottom = std::max(rowBottom, box(ids[end]).Bottom());
      ++end;
    }
    std::vector<std::pair<int, int>> lefts;
    for (std::size_t i = first; i < end; ++i) lefts.emplace_back(box(ids[i]).Left, ids[i]);
    const std::vector<int> row = OrderedByKey(std::move(lefts));
    order.insert(order.end(), row.begin(), row.end());
    first = end;
  }
  return order;
}

// A hidden control still yields an item, marked by Visible, although ReadingOrder and ItemAt pass
// over it.
std::optional<TAccessibleItem> TFormAccessibility::Item(int id) const {
  const TControl* control = ItemControl(id);
  if (!control) return std::nullopt;
  TAccessibleItem item;
  item.Id = id;
  item.Role = *control->AccessibleRole();
  item.Name = control->AccessibleName();
  item.Description = control->AccessibleDescription();
  item.Caption = control->ShownText();
  item.Box = control->AccessibleBox();
  item.Visible = control->Visible();
  item.Pressable = item.Role == TAccessibleRole::PushButton;
  item.Live = control->AccessibleLive();
  return item;
}

// As for the mouse, the control painted last wins; decoration (the frame, the picture) lets the
// items beneath it be found.
int TFormAccessibility::ItemAt(int x, int y) const {
  for (std::size_t id = controls_.size(); id-- > 0;) {
    const TControl& control = *controls_[id];
    if (control.Visible() && control.AccessibleRole() && control.AccessibleBox().Contains(x, y))
      return static_cast<int>(id);
  }
  return -1;
}

bool TFormAccessibility::Press(int id) {
  TControl* control = ItemControl(id);
  // The press comes last in the condition, so a hidden item is not pressed, and afterPress_ runs
  // only when the control accepted the press.
  if (!control || !control->Visible() || !control->AccessiblePress()) return false;
  if (afterPress_) afterPress_();
  return true;
}

std::optional<TAnnouncement> TFormAccessibility::TakeAnnouncement() {
  const std::vector<int> order = ReadingOrder();
  std::vector<std::pair<int, std::string>> spoken;   // in reading order
  for (int id : order)
    if (const TControl* control = ItemControl(id); control->AccessibleLive()) spoken.emplace_back(id, control->AccessibleName());
  auto group = [this](int id) -> const std::string& {
    return controls_[static_cast<std::size_t>(id)]->AccessibleLiveGroup();
  };

  // The first item in reading order whose words changed names the group that speaks.
  const std::string* speaking = nullptr;
  for (const auto& [id, name] : spoken) {
    const auto before = std::find_if(spoken_.begin(), spoken_.end(), [id = id](const auto& item) { return item.first == id; });
    if (before == spoken_.end() || before->second != name) {
      speaking = &group(id);
      break;
    }
  }
  std::optional<TAnnouncement> announcement;
  if (speaking) {
    announcement.emplace();
    std::vector<std::string> words, written;
    for (const auto& [id, name] : spoken) {
      if (group(id) != *speaking) continue;
      if (announcement->Id < 0) announcement->Id = id;
      words.push_back(name);
      // What the screen writes there; where it writes nothing, the words that say so.
      const std::string& caption = controls_[static_cast<std::size_t>(id)]->ShownText();
      written.push_back(caption.empty() ? name : caption);
    }
    announcement->Text = SideBySide(words);
    announcement->Written = SideBySide(written);
  }
  spoken_ = std::move(spoken);
  return announcement;
}
}  // namespace forms
