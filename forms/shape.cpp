// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shape.h"

#include <algorithm>

namespace forms {

void TShape::SetShape(TShapeType shape) {
  if (shape == shape_) return;
  shape_ = shape;
  Changed();
}

void TShape::SetPen(const TPen& pen) {
  if (pen.Color == pen_.Color && pen.Width == pen_.Width) return;
  pen_ = pen;
  Changed();
}

int TShape::CornerEllipse() const {
  if (shape_ != stRoundRect) return 0;
  const int inset = pen_.Width - 1;
  return std::min(Width() - inset, Height() - inset) / 4;
}

void TShape::Paint(ICanvas& canvas) const {
  const int ellipse = CornerEllipse();
  canvas.RoundRect(BoundsRect(), ellipse, ellipse, Host().ColorScheme().Resolve(TColorRole::Line, pen_.Color),
                   pen_.Width);
}

}  // namespace forms
