// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "background.h"

namespace {

constexpr forms::TSize kSize{393, 612};
constexpr forms::TColor kFrameBlue{95, 140, 200};
constexpr int kFramePen = 3;
constexpr int kCornerEllipse = 22;   // radius 11
// The two frame lines, relative to the picture's top-left corner.
constexpr forms::TBounds kFrames[] = {{0, 0, 387, 608}, {4, 0, 389, 612}};

}  // namespace

forms::TSize TBackgroundPicture::Size() const { return kSize; }

void TBackgroundPicture::Draw(forms::ICanvas& canvas, int left, int top, const forms::TColorScheme& colours) const {
  canvas.FillRect({left, top, kSize.Width, kSize.Height}, colours.Resolve(forms::TColorRole::Card, forms::clWhite));
  const forms::TColor line = colours.Resolve(forms::TColorRole::Line, kFrameBlue);
  for (const forms::TBounds& frame : kFrames)
    canvas.RoundRect({left + frame.Left, top + frame.Top, frame.Width, frame.Height}, kCornerEllipse,
                     kCornerEllipse, line, kFramePen);
}
