// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window's background: a white card framed by two blue rounded lines.

#include "forms/image.h"

// The background picture at the size its layout row gives it, as a drawing: a white card and two
// 3-pixel blue rounded rectangles, at 393 x 612 (0, 0)-(386, 607) and (4, 0)-(392, 611) inclusive,
// corners of radius 11.
class TBackgroundPicture : public forms::TPicture {
 public:
  explicit TBackgroundPicture(forms::TSize size) : size_(size) {}
  forms::TSize Size() const override;
  void Draw(forms::ICanvas& canvas, int left, int top, const forms::TColorScheme& colours) const override;

 private:
  forms::TSize size_;
};
