// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture on the form, drawn unscaled from the control's top-left corner.

#include <memory>

#include "control.h"

namespace forms {

// A drawing of a fixed size that draws itself through a canvas (a bitmap or an equivalent drawing).
class TPicture {
 public:
  virtual ~TPicture() = default;
  virtual TSize Size() const = 0;
  // Draws the picture with its top-left corner at (left, top), in the colours the scheme gives for its own.
  virtual void Draw(ICanvas& canvas, int left, int top, const TColorScheme& colours) const = 0;
};

// A control that shows a picture, cut off at the control's box.
class TImage : public TControl {
 public:
  using TControl::TControl;

  const TPicture* Picture() const { return picture_.get(); }
  void SetPicture(std::unique_ptr<TPicture> picture);

  void Paint(ICanvas& canvas) const override;

 private:
  bool IsKind(const char* kind) const override { return kind == &kControlKind<TImage> || TControl::IsKind(kind); }
  std::unique_ptr<TPicture> picture_;
};

}  // namespace forms
