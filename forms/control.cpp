// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control.h"

#include <algorithm>
#include <utility>

namespace forms {

// Keeps a control's box, look and caption, and tells the host what to repaint or speak after a
// change. Box setters go through Place, where AdjustBounds has the last word on the box. Font and
// caption setters store the value, call TextChanged so derived data is current, then Changed,
// which re-sizes and repaints through Place. The spoken name is worked out on demand, so setters
// that can alter it compare it before and after.
TControl::TControl(IControlHost& host, std::string name) : host_(host), name_(std::move(name)) {}

void TControl::SetBounds(const TBounds& box) { Place(box, false); }
void TControl::SetLeft(int left) { SetBounds({left, bounds_.Top, bounds_.Width, bounds_.Height}); }
void TControl::SetTop(int top) { SetBounds({bounds_.Left, top, bounds_.Width, bounds_.Height}); }
void TControl::SetWidth(int width) { SetBounds({bounds_.Left, bounds_.Top, width, bounds_.Height}); }
void TControl::SetHeight(int height) { SetBounds({bounds_.Left, bounds_.Top, bounds_.Width, height}); }

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Called directly, since Place skips a hidden control: hiding must repaint the box too, to
  // uncover what lies beneath.
  host_.InvalidateBox(bounds_);
}

void TControl::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  TextChanged();
  Changed();
}

void TControl::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  // Must be taken before caption_ changes; two captions can share one spoken name, and then the
  // host hears nothing.
  const std::string spokenBefore = AccessibleName();
  caption_ = caption;
  TextChanged();
  Changed();
  if (AccessibleName() != spokenBefore) host_.AccessibleNameChanged(*this);
}

namespace {

// The spoken name given for this caption, if any.
const std::string* SpokenNameFor(const std::vector<std::pair<std::string, std::string>>& names,
                                 const std::string& caption) {
  for (const auto& [known, name] : names)
    if (known == caption) return &name;
  return nullptr;
}

// Whether a caption has a letter in it (a Latin one, or any character beyond ASCII, as every Cyrillic
// one is). One without (digits, signs, punctuation) a screen reader reads out as punctuation words
// ("двоеточие 0 ,1 точка с запятой"), saying only what its spoken name says.
bool HasLetter(const std::string& caption) {
  return std::any_of(caption.begin(), caption.end(), [](char c) {
    // A plain char may be signed: byte 0xD0 would compare as -48 and miss the 0x80 test.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  });
}

}  // namespace

std::string TControl::AccessibleName() const {
  if (const std::string* name = SpokenNameFor(spokenNames_, caption_)) return *name;
  return readingRule_ ? readingRule_(caption_) : caption_;
}

std::string TControl::AccessibleDescription() const {
  const std::string* name = SpokenNameFor(spokenNames_, caption_);
  // With a different spoken name set, "BSpase" returns itself, while "," returns empty for lack of
  // a letter.
  return name && *name != caption_ && HasLetter(caption_) ? caption_ : std::string();
}

void TControl::SetReadingRule(TReadingRule rule) {
  const std::string spokenBefore = AccessibleName();
  readingRule_ = std::move(rule);
  if (AccessibleName() != spokenBefore) host_.AccessibleNameChanged(*this);
}

void TControl::SetSpokenName(std::string_view caption, std::string_view name) {
  const std::string spokenBefore = AccessibleName();
  auto known = std::find_if(spokenNames_.begin(), spokenNames_.end(),
                            [caption](const auto& entry) { return entry.first == caption; });
  // Overwriting keeps one entry per caption; SpokenNameFor stops at the first match, so an
  // appended duplicate would never be spoken.
  if (known != spokenNames_.end())
    known->second = name;
  else
    spokenNames_.emplace_back(caption, name);
  if (AccessibleName() != spokenBefore) host_.AccessibleNameChanged(*this);
}

void TControl::MouseDown(TMouseButton, int, int) {}
void TControl::MouseUp(TMouseButton, int, int) {}
void TControl::MouseMove(int, int) {}
void TControl::MouseEnter() {}
void TControl::MouseLeave() {}

void TControl::Place(const TBounds& proposed, bool lookChanged) {
  const TBounds box = AdjustBounds(proposed);
  if (box == bounds_ && !lookChanged) return;
  const TBounds old = std::exchange(bounds_, box);
  // The new box is already stored, so a control moved while hidden appears in the right place once
  // shown.
  if (!visible_) return;
  host_.InvalidateBox(old);
  // After a pure look change both boxes are equal, and one repaint is enough.
  if (box != old) host_.InvalidateBox(box);
}

}  // namespace forms
