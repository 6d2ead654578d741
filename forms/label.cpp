// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include <utility>

namespace forms {

TLabel::TLabel(IControlHost& host, std::string name) : TControl(host, std::move(name)) { Changed(); }

void TLabel::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void TLabel::SetTransparency(TTransparency transparency) {
  if (transparency == transparency_) return;
  transparency_ = transparency;
  Changed();
}

bool TLabel::Transparent() const {
  switch (transparency_) {
    case TTransparency::Transparent: return true;
    case TTransparency::Opaque: return false;
    case TTransparency::FollowStyle: break;
  }
  return Host().VisualStyles();
}

void TLabel::SetColor(TColor color) {
  if (ownColor_ && color == color_) return;
  ownColor_ = true;
  color_ = color;
  Changed();
}

void TLabel::Paint(ICanvas& canvas) const {
  if (!Transparent()) canvas.FillRect(BoundsRect(), Color());
  int x = Left();
  if (alignment_ == TAlignment::Center) x += (Width() - Host().TextExtent(Caption(), Font()).Width) / 2;
  canvas.TextOut(x, Top(), Caption(), Font());
}

TBounds TLabel::AccessibleBox() const {
  const TBounds& box = BoundsRect();
  if (!autoSize_ || box.Width > 0) return box;
  const int height = box.Height > 0 ? box.Height : Host().TextExtent(" ", Font()).Height;
  return {box.Left, box.Top, height, height};
}

TBounds TLabel::AdjustBounds(const TBounds& proposed) const {
  if (!autoSize_) return proposed;
  const TSize text = Host().TextExtent(Caption(), Font());
  return {proposed.Left, proposed.Top, text.Width, text.Height};
}

}  // namespace forms
