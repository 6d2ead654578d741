// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include <utility>

namespace forms {

// Draws a caption, with a filled background unless transparent, and can size itself to the text.
// TextChanged keeps the measured caption in text_, which AdjustBounds uses for the automatic size
// and Paint for centring. The constructor therefore measures before it calls Changed.
TLabel::TLabel(IControlHost& host, std::string name) : TControl(host, std::move(name)) {
  TextChanged();
  Changed();
}

void TLabel::TextChanged() { text_ = Host().TextExtent(Caption(), Font()); }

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
  // ownColor_ is tested too, so a first explicit colour takes effect even if it equals the value
  // color_ already holds.
  if (ownColor_ && color == color_) return;
  ownColor_ = true;
  color_ = color;
  Changed();
}

// An opaque label in the form's own colour is no band; Paint then fills it with the card role
// instead.
bool TLabel::Band() const { return !Transparent() && Color() != Host().Color(); }

void TLabel::Paint(ICanvas& canvas) const {
  const TColorScheme colours = Host().ColorScheme();
  const bool band = Band();
  if (!Transparent()) canvas.FillRect(BoundsRect(), colours.Resolve(band ? TColorRole::Band : TColorRole::Card, Color()));
  int x = Left();
  // Text wider than the label overhangs equally on both sides: width 100 and text 140 shift it by
  // -20.
  if (alignment_ == TAlignment::Center) x += (Width() - text_.Width) / 2;
  TFont font = Font();
  font.Color = colours.Resolve(band ? TColorRole::BandText : TColorScheme::TextRole(font.Color), font.Color);
  canvas.TextOut(x, Top(), Caption(), font);
}

TBounds TLabel::AccessibleBox() const {
  const TBounds& box = BoundsRect();
  if (!autoSize_ || box.Width > 0) return box;
  // An auto-sized label of zero width is given a square as high as its box, or as a space in its
  // font, so it still has an area to report.
  const int height = box.Height > 0 ? box.Height : Host().TextExtent(" ", Font()).Height;
  return {box.Left, box.Top, height, height};
}

TBounds TLabel::AdjustBounds(const TBounds& proposed) const {
  if (!autoSize_) return proposed;
  return {proposed.Left, proposed.Top, text_.Width, text_.Height};
}

}  // namespace forms
