// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's canvas on a QPainter.

#include <QPainter>

#include "forms/platform.h"
#include "qt_fonts.h"

class QWidget;

namespace forms::qt {

// Draws one frame of a form with a QPainter that is already open on the window (or an image).
class TQtCanvas final : public ICanvas {
 public:
  // styleSource gives the style and palette of the button faces; null means the application's.
  TQtCanvas(QPainter& painter, TQtFonts& fonts, const QWidget* styleSource = nullptr);

  void SetClip(const TBounds& box) override;
  void FillRect(const TBounds& box, TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const TFont& font) override;
  void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) override;
  void ButtonFace(const TBounds& box, TButtonFace face) override;
  // In the palette's ButtonText, which the style's faces are drawn to carry.
  void ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) override;

 private:
  // The palette the button faces are drawn with.
  QPalette ButtonPalette() const;
  void TextInColor(int x, int y, std::string_view text, const TFont& font, const QColor& colour);
  // A box with its edges moved to the nearest edges between device pixels: at a fractional scale
  // (1.5) fills and lines then cover whole device pixels, with no half-tinted row or column.
  QRectF DeviceAligned(const TBounds& box) const;

  QPainter& painter_;
  QTransform toDevice_;   // the painter's logical to device pixels, fixed while the canvas draws
  TQtFonts& fonts_;
  const QWidget* styleSource_;
};

}  // namespace forms::qt
