// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's canvas on the page's 2D context.

#include "forms/platform.h"

namespace forms::web {

// Draws one frame of a form on the card's canvas; the page has set the scale for its pixel density.
class TWebCanvas final : public ICanvas {
 public:
  void SetClip(const TBounds& box) override;
  void FillRect(const TBounds& box, TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const TFont& font) override;
  void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) override;
  void ButtonFace(const TBounds& box, TButtonFace face) override;
};

// The face the page draws a font name in: one of the web fonts it ships (the faces Linux draws).
const std::string& WebFace(std::string_view name);

}  // namespace forms::web
