// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speed_button.h"

#include <utility>

namespace forms {

TSpeedButton::TSpeedButton(IControlHost& host, std::string name) : TControl(host, std::move(name)) {}

void TSpeedButton::Click() {
  if (OnClick) OnClick(*this);
}

bool TSpeedButton::AccessiblePress() {
  Click();
  return true;
}

TButtonFace TSpeedButton::Face() const {
  if (held_ && over_) return TButtonFace::Down;
  if (over_ && Host().VisualStyles()) return TButtonFace::Hot;
  return TButtonFace::Up;
}

void TSpeedButton::Paint(ICanvas& canvas) const {
  const TButtonFace face = Face();
  canvas.ButtonFace(BoundsRect(), face);
  const TSize& text = caption_;
  const int pushed = face == TButtonFace::Down ? 1 : 0;
  canvas.ButtonCaption(Left() + (Width() - text.Width) / 2 + pushed, Top() + (Height() - text.Height) / 2 + pushed,
                       Caption(), Font(), face);
}

void TSpeedButton::TextChanged() { caption_ = Host().TextExtent(Caption(), Font()); }

void TSpeedButton::MouseDown(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left) return;
  SetState(true, BoundsRect().Contains(x, y));
}

void TSpeedButton::MouseUp(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left || !held_) return;
  const bool over = BoundsRect().Contains(x, y);
  SetState(false, over);
  if (over) Click();
}

void TSpeedButton::MouseMove(int x, int y) { SetState(held_, BoundsRect().Contains(x, y)); }
void TSpeedButton::MouseEnter() { SetState(held_, true); }
void TSpeedButton::MouseLeave() { SetState(held_, false); }

void TSpeedButton::SetState(bool held, bool over) {
  if (held == held_ && over == over_) return;
  const TButtonFace before = Face();
  held_ = held;
  over_ = over;
  if (Face() != before) Changed();
}

}  // namespace forms
