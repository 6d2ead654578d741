// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's canvas on the page's 2D context (page_canvas.js draws). Of platform.h:
//   ICanvas::SetClip, FillRect, TextOut, RoundRect   handed to the page as they are
//   ICanvas::ButtonFace, ButtonCaption               the page's light style, its colours decided here;
//                                                    under forced colours a flat face and caption
//                                                    in the desktop's button colours
// and, for TWebWindow, the face each font name is drawn in (the faces the page ships as outlines).
// Everything else comes in the colours the form's TColorScheme resolved.

#include <cstdint>

#include "forms/platform.h"

namespace forms::web {

// Draws one frame of a form on the card's canvas; the page has set the scale for its pixel density.
class TWebCanvas final : public ICanvas {
 public:
  explicit TWebCanvas(const TDesktopColors& desktop) : desktop_(desktop) {}
  void SetClip(const TBounds& box) override;
  void FillRect(const TBounds& box, TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const TFont& font) override;
  void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) override;
  void ButtonFace(const TBounds& box, TButtonFace face) override;
  void ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) override;

 private:
  TDesktopColors desktop_;
};

// The face the page draws a font name in: one of the faces it ships (the faces Linux draws). Each
// name stays where it is for the program's life; the page reads it from there once.
const std::string& WebFace(std::string_view name);

// How the page draws a button face, after the Linux build's light style: a pale face with a soft
// gradient and a grey rim; a press sinks it in (darker, with the rim's shade under its top edge);
// under the pointer it is outlined in the highlight colour and tinted with it, as Qt's canvas does.
// Colours are 0xRRGGBB, -1 none.
struct TFaceStyle {
  int Top = 0, Bottom = 0, Rim = 0;
  int Shade = -1;
  int Highlight = -1;
  int Tint = 0;   // the highlight's opacity over the face, in 255ths
  friend constexpr bool operator==(const TFaceStyle&, const TFaceStyle&) = default;
};
TFaceStyle FaceStyle(TButtonFace face);

}  // namespace forms::web
