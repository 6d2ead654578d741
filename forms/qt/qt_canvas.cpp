// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_canvas.h"

#include <QApplication>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms::qt {

namespace {

QRect ToQRect(const TBounds& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }

// The style state of each button face.
QStyle::State FaceState(TButtonFace face) {
  switch (face) {
    case TButtonFace::Hot: return QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver;
    case TButtonFace::Down: return QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver;
    case TButtonFace::Up: break;
  }
  return QStyle::State_Enabled | QStyle::State_Raised;
}

}  // namespace

TQtCanvas::TQtCanvas(QPainter& painter, TQtFonts& fonts, const QWidget* styleSource)
    : painter_(painter), toDevice_(painter.deviceTransform()), fonts_(fonts), styleSource_(styleSource) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QRectF TQtCanvas::DeviceAligned(const TBounds& box) const {
  const auto snap = [](qreal logical, qreal scale, qreal offset) {
    return (std::round(logical * scale + offset) - offset) / scale;
  };
  const qreal sx = toDevice_.m11(), sy = toDevice_.m22(), dx = toDevice_.dx(), dy = toDevice_.dy();
  if (sx <= 0 || sy <= 0) return QRectF(ToQRect(box));
  const qreal left = snap(box.Left, sx, dx), top = snap(box.Top, sy, dy);
  return QRectF(left, top, snap(box.Right(), sx, dx) - left, snap(box.Bottom(), sy, dy) - top);
}

void TQtCanvas::SetClip(const TBounds& box) { painter_.setClipRect(DeviceAligned(box), Qt::ReplaceClip); }

void TQtCanvas::FillRect(const TBounds& box, TColor colour) {
  painter_.fillRect(DeviceAligned(box), ToQColor(colour));
}

void TQtCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
  TextInColor(x, y, text, font, ToQColor(font.Color));
}

void TQtCanvas::ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace) {
  TextInColor(x, y, text, font, ButtonPalette().color(QPalette::ButtonText));
}

QPalette TQtCanvas::ButtonPalette() const { return styleSource_ ? styleSource_->palette() : QApplication::palette(); }

void TQtCanvas::TextInColor(int x, int y, std::string_view text, const TFont& font, const QColor& colour) {
  const TQtFonts::TEntry& entry = fonts_.Entry(font);
  painter_.setFont(entry.font);
  painter_.setPen(colour);
  painter_.drawText(QPoint(x, y + entry.metrics.ascent()),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TQtCanvas::RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) {
  if (penWidth <= 0 || box.Width <= 0 || box.Height <= 0) return;
  // The pen lies inside the box: its centre line runs half a pen width in from every edge. Box and
  // pen are whole device pixels, so the straight runs of the line are crisp at every scale.
  const QRectF outer = DeviceAligned(box);
  const qreal scale = toDevice_.m11() > 0 ? toDevice_.m11() : 1;
  const qreal width = std::max<qreal>(1, std::round(penWidth * scale)) / scale;
  const qreal half = width / 2;
  const QRectF centre = outer.adjusted(half, half, -half, -half);
  const qreal rx = std::max<qreal>(0, ellipseWidth / 2.0 - half);
  const qreal ry = std::max<qreal>(0, ellipseHeight / 2.0 - half);
  QPainterPath path;
  path.addRoundedRect(centre, rx, ry);
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(QPen(ToQColor(pen), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.drawPath(path);
}

void TQtCanvas::ButtonFace(const TBounds& box, TButtonFace face) {
  QStyleOptionButton option;
  option.rect = ToQRect(box);
  option.state = FaceState(face);
  const QStyle* style = styleSource_ ? styleSource_->style() : QApplication::style();
  option.palette = ButtonPalette();
  if (styleSource_) option.direction = styleSource_->layoutDirection();
  style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter_, styleSource_);
  if (face != TButtonFace::Hot) return;
  // Many styles (Fusion among them) barely lighten a button under the pointer; like the Windows
  // theme, outline it in the desktop's highlight colour over the style's own frame, and tint it.
  const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
  QColor tint = highlight;
  tint.setAlpha(kHotTintAlpha);
  painter_.save();
  painter_.setBrush(tint);
  painter_.setPen(QPen(highlight, 1));
  painter_.drawRoundedRect(DeviceAligned(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter_.restore();
}

}  // namespace forms::qt
