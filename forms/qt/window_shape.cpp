// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_shape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cmath>
#include <utility>
#include <vector>

#include "round_rect_region.h"

namespace forms::qt {

namespace {

// Sets the bounding shape of an X window to region, in the window's device pixels. False where
// the server has no SHAPE extension (a request for a missing extension would end the connection).
bool SetXShape(xcb_connection_t* connection, xcb_window_t window, const QRegion& region) {
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (!shape || !shape->present) return false;
  std::vector<xcb_rectangle_t> rects;
  for (const QRect& r : region)
    rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                     static_cast<uint16_t>(r.height())});
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0,
                       0, static_cast<uint32_t>(rects.size()), rects.data());
  xcb_flush(connection);
  return true;
}

}  // namespace

int DpiOf(qreal devicePixelRatio) {
  return static_cast<int>(std::lround(devicePixelRatio * TDpiScale::kLogicalDpi));
}

TWindowShape::TWindowShape(QWidget& widget, std::function<int()> drawnDpi)
    : widget_(widget), drawnDpi_(std::move(drawnDpi)) {
  widget_.installEventFilter(this);
}

void TWindowShape::SetRoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  set_ = true;
  left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  ellipseWidth_ = ellipseWidth, ellipseHeight_ = ellipseHeight;
  Apply();
}

QRegion TWindowShape::DeviceRegion(const TDpiScale& scale) const {
  if (!set_) return {};
  return RoundRectRegion(scale.ToDevice(left_), scale.ToDevice(top_), scale.ToDevice(right_), scale.ToDevice(bottom_),
                         scale.ToDevice(ellipseWidth_), scale.ToDevice(ellipseHeight_));
}

void TWindowShape::Apply() {
  if (!set_) return;
  // The X connection, where Qt's platform is X (offscreen may answer the interface without one).
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  const QWindow* window = widget_.windowHandle();
  if (!widget_.testAttribute(Qt::WA_WState_Created) || !window) {
    // Not yet a native window: Show() comes back here. Meanwhile Qt keeps the 1x region, for
    // platforms without a native shape.
    if (!connection) widget_.setMask(RoundRectRegion(left_, top_, right_, bottom_, ellipseWidth_, ellipseHeight_));
    return;
  }
  const int screenDpi = DpiOf(window->devicePixelRatio());
  const int drawnDpi = drawnDpi_ ? drawnDpi_() : screenDpi;
  const QRegion device = DeviceRegion(TDpiScale(drawnDpi));
  if (connection && SetXShape(connection, static_cast<xcb_window_t>(widget_.winId()), device)) {
    applied_ = device;
    return;
  }
  // Qt's mask is in the window's logical pixels: the region at the drawn density's share of the screen's.
  const TDpiScale zoom(drawnDpi * TDpiScale::kLogicalDpi / screenDpi);
  widget_.setMask(drawnDpi == screenDpi ? RoundRectRegion(left_, top_, right_, bottom_, ellipseWidth_, ellipseHeight_)
                                        : DeviceRegion(zoom));
  applied_ = QRegion();
}

bool TWindowShape::eventFilter(QObject* watched, QEvent* event) {
  // Show comes after the native window is made and before it is mapped.
  if (watched == &widget_ && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
    Apply();
  return QObject::eventFilter(watched, event);
}

}  // namespace forms::qt
