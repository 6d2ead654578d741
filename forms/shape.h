// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A drawn outline: a rectangle or a rectangle with rounded corners.

#include "control.h"

namespace forms {

// The outline a shape draws.
enum TShapeType { stRectangle, stRoundRect };

// The pen a shape draws its outline with.
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

// A hollow outline filling the control's box; the inside shows what lies beneath.
class TShape : public TControl {
 public:
  using TControl::TControl;

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape);
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& pen);

  // The corners' ellipse of a rounded rectangle: a quarter of the shorter side inside the pen.
  int CornerEllipse() const;

  void Paint(ICanvas& canvas) const override;

 private:
  bool IsKind(const char* kind) const override { return kind == &kControlKind<TShape> || TControl::IsKind(kind); }
  TShapeType shape_ = stRectangle;
  TPen pen_;
};

}  // namespace forms
