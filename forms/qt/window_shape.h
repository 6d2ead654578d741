// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's rounded region at the scale of the screen the window is on.

#include <QObject>
#include <QRegion>

#include <functional>

#include "forms/dpi_scale.h"

class QWidget;

namespace forms::qt {

// The density of a device pixel ratio in dots per inch (1.25: 120), as the form library counts it.
int DpiOf(qreal devicePixelRatio);

// Shapes a top-level widget to CreateRoundRectRgn's region built in device pixels at the window's
// scale, so that at 2x the corners are GDI's corners of the doubled box, not 1x steps doubled. On X
// the shape goes to the server as it is; where the platform takes no native shape, Qt's mask of the
// 1x region stands in. The shape is given again when the window is shown or changes screens, and
// when Apply() is called (the window is drawn at another density).
class TWindowShape final : public QObject {
 public:
  // drawnDpi says the density the window is drawn at now; by default its screen's.
  explicit TWindowShape(QWidget& widget, std::function<int()> drawnDpi = {});
  // The region in the window's logical pixels, as SetRoundRectRegion takes it.
  void SetRoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  // The region in device pixels at a density: every coordinate and the ellipse mapped as
  // TDpiScale maps them, then GDI's region of those. Empty while no region is set.
  QRegion DeviceRegion(const TDpiScale& scale) const;
  // Shapes the window again at the density it is drawn at now.
  void Apply();
  // What the window is shaped to now, in device pixels (empty before it has a native window).
  const QRegion& Applied() const { return applied_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& widget_;
  std::function<int()> drawnDpi_;
  bool set_ = false;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, ellipseWidth_ = 0, ellipseHeight_ = 0;
  QRegion applied_;
};

}  // namespace forms::qt
