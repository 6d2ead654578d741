// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's rounded region at the scale of the screen the window is on.

#include <QObject>
#include <QRegion>

class QWidget;

namespace forms::qt {

// Shapes a top-level widget to CreateRoundRectRgn's region built in device pixels at the window's
// scale, so that at 2x the corners are GDI's corners of the doubled box, not 1x steps doubled. On X
// the shape goes to the server as it is; where the platform takes no native shape, Qt's mask of the
// 1x region stands in. The shape is given again when the window is shown or changes screens.
class TWindowShape final : public QObject {
 public:
  explicit TWindowShape(QWidget& widget);
  // The region in the window's logical pixels, as SetRoundRectRegion takes it.
  void SetRoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  // The region in device pixels at a scale: every coordinate and the ellipse scaled and rounded
  // (half away from zero, as MulDiv), then GDI's region of those. Empty while no region is set.
  QRegion DeviceRegion(qreal scale) const;
  // What the window is shaped to now, in device pixels (empty before it has a native window).
  const QRegion& Applied() const { return applied_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QWidget& widget_;
  bool set_ = false;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, ellipseWidth_ = 0, ellipseHeight_ = 0;
  QRegion applied_;
};

}  // namespace forms::qt
