// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a form shows a screen reader: its labels and speed buttons as accessible items, in the
// order a sighted reader reads the screen, each with a spoken name and, for a button, one action.
// Toolkit-free: each platform maps this model onto its own accessibility API (AT-SPI through Qt,
// MSAA, the browser's DOM).

#include <optional>
#include <string>
#include <vector>

#include "platform.h"

namespace forms {

// What kind of thing an item is to a screen reader.
enum class TAccessibleRole { PushButton, Label };

// One accessible item as a screen reader sees it just now.
struct TAccessibleItem {
  int Id = -1;                  // stable for the form's life; the platform names the item by it
  TAccessibleRole Role = TAccessibleRole::Label;
  std::string Name;             // what a screen reader speaks
  std::string Description;      // the caption where the name is a spoken name for it (a key face, a
                                // sign); empty where the name already says the caption (a number)
  std::string Caption;          // the text on screen as it stands, for a platform's text or value
  TBounds Box;                  // client pixels (96-dpi logical)
  bool Visible = true;
  bool Enabled = true;
  bool Pressable = false;       // has the one action "press", which does what a click does
  bool Live = false;            // its changes should be spoken without the pupil moving to it
  friend bool operator==(const TAccessibleItem&, const TAccessibleItem&) = default;
};

// What a screen reader presents after one operation (a click, a press through the screen reader):
// the words it speaks, the same as the screen writes it (for a braille display), and the live item
// that speaks them. One per operation at most; none where nothing changed.
struct TAnnouncement {
  int Id = -1;           // the item that speaks: the first in reading order of those that changed
  std::string Text;      // the words: that item's name, or its whole live group's names in reading order
  std::string Written;   // the same as the screen writes it: the captions side by side ("816,9",
                         // "15,19 : 0,001 ="), an empty caption's spoken name ("ответ не введён")
  friend bool operator==(const TAnnouncement&, const TAnnouncement&) = default;
};

// The name of the one action a pressable item has.
inline constexpr std::string_view kPressAction = "press";

// The accessible side of a form, as a platform's bridge reads it. All calls come from the thread of
// the message loop.
class IAccessibleTree {
 public:
  virtual ~IAccessibleTree() = default;
  // The window's own accessible name: what the program is.
  virtual std::string AccessibleName() const = 0;
  // The ids of the items in reading order: rows top to bottom (items whose vertical extents overlap
  // form a row), left to right within a row.
  virtual std::vector<int> ReadingOrder() const = 0;
  // The item of that id, or nothing for an id that names no item (any more).
  virtual std::optional<TAccessibleItem> Item(int id) const = 0;
  // The id of the topmost item whose box holds the client point, or -1.
  virtual int ItemAt(int x, int y) const = 0;
  // Runs the item's action "press" now: exactly what a click of the mouse does. The bridge calls it
  // from the message loop, never inside the assistive technology's own call. False if the item has
  // no such action.
  virtual bool Press(int id) = 0;
};

}  // namespace forms
