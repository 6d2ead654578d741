// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A line of text on the form: sized to its text or in a fixed box, left-aligned or centred,
// drawn over what lies beneath or on its own background.

#include "control.h"

namespace forms {

// Where a label's text sits between its left and right edges.
enum class TAlignment { LeftJustify, Center };

// Whether a label shows what lies beneath it. FollowStyle, for a label that does not set it:
// transparent while the desktop's visual styles are on, opaque otherwise.
enum class TTransparency { FollowStyle, Transparent, Opaque };

// A static text control.
class TLabel : public TControl {
 public:
  TLabel(IControlHost& host, std::string name);

  using TControl::Caption;
  using TControl::SetCaption;

  // On (the default): the box takes the width and height of the caption in the label's font,
  // keeps its left and top edges, and follows every change of caption or font at once.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  TTransparency Transparency() const { return transparency_; }
  void SetTransparency(TTransparency transparency);
  void SetTransparent(bool on) { SetTransparency(on ? TTransparency::Transparent : TTransparency::Opaque); }
  // Whether the label draws only its text just now.
  bool Transparent() const;

  // The background of an opaque label: the form's colour until the label gets its own.
  TColor Color() const { return ownColor_ ? color_ : Host().Color(); }
  void SetColor(TColor color);
  // Whether the label is a band of a colour of its own behind its text (opaque, not the form's colour).
  bool Band() const;

  void Paint(ICanvas& canvas) const override;
  std::optional<TAccessibleRole> AccessibleRole() const override { return TAccessibleRole::Label; }
  // An empty label sized to its text keeps a box a line high and as wide, where its text would
  // begin, so that a screen reader's review and hit test still find it.
  TBounds AccessibleBox() const override;

 protected:
  TBounds AdjustBounds(const TBounds& proposed) const override;

 private:
  bool IsKind(const char* kind) const override { return kind == &kControlKind<TLabel> || TControl::IsKind(kind); }
  // Measures the caption anew, for the size and the centring, so that painting only draws.
  void TextChanged() override;

  TSize text_{};   // the caption's extent in the font, as last measured
  bool autoSize_ = true;
  TAlignment alignment_ = TAlignment::LeftJustify;
  TTransparency transparency_ = TTransparency::FollowStyle;
  bool ownColor_ = false;
  TColor color_ = clWhite;
};

}  // namespace forms
