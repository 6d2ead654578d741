// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "background.h"

namespace {

constexpr forms::TColor kFrameBlue{95, 140, 200};
constexpr int kFramePen = 3;
constexpr int kCornerEllipse = 22;   // radius 11

}  // namespace

forms::TSize TBackgroundPicture::Size() const { return size_; }

void TBackgroundPicture::Draw(forms::ICanvas& canvas, int left, int top, const forms::TColorScheme& colours) const {
  canvas.FillRect({left, top, size_.Width, size_.Height}, colours.Resolve(forms::TColorRole::Card, forms::clWhite));
  const forms::TColor line = colours.Resolve(forms::TColorRole::Line, kFrameBlue);
  // The two frame lines: one short of the picture's right and bottom edges, one a little in from
  // its left edge.
  const forms::TBounds frames[] = {{0, 0, size_.Width - 6, size_.Height - 4}, {4, 0, size_.Width - 4, size_.Height}};
  for (const forms::TBounds& frame : frames)
    canvas.RoundRect({left + frame.Left, top + frame.Top, frame.Width, frame.Height}, kCornerEllipse,
                     kCornerEllipse, line, kFramePen);
}
