// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a real X server at the desktop's scale: its place and size in device pixels,
// and the shape the server clips it to, against GDI's region of the scaled box.
//   DT_EXPECTED_SCALE  the device pixel ratio the desktop's settings give (QT_SCALE_FACTOR, Xft.dpi)

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "Unit1.h"
#include "gdi_region_2x.h"
#include "qt_window.h"
#include "round_rect_region.h"

namespace {

int Scaled(int value, qreal scale) { return static_cast<int>(std::lround(value * scale)); }

// Form1 shown on the X server of $DISPLAY.
class Form1OnX : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11 && x11->connection()) << "run on the xcb platform";
    connection_ = x11->connection();
    const char* expected = std::getenv("DT_EXPECTED_SCALE");
    ASSERT_TRUE(expected) << "set DT_EXPECTED_SCALE";
    scale_ = std::atof(expected);
    form_ = std::make_unique<TForm1>(window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_.Widget()));
  }
  // The window's bounding shape as the server has it, in the window's device pixels.
  QRegion ServerShape() {
    const auto window = static_cast<xcb_window_t>(window_.Widget().winId());
    auto* reply = xcb_shape_get_rectangles_reply(
        connection_, xcb_shape_get_rectangles(connection_, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    QRegion shape;
    if (!reply) return shape;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
      shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return shape;
  }
  // The window's place and size on the screen, in device pixels.
  QRect ServerGeometry() {
    const auto window = static_cast<xcb_window_t>(window_.Widget().winId());
    auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    QRect geometry;
    if (reply) geometry = QRect(reply->x, reply->y, reply->width, reply->height);
    std::free(reply);
    return geometry;
  }

  xcb_connection_t* connection_ = nullptr;
  qreal scale_ = 1;
  forms::qt::TQtWindow window_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace

TEST_F(Form1OnX, FollowsTheDesktopsScale) {
  EXPECT_EQ(window_.Widget().windowHandle()->devicePixelRatio(), scale_);
  EXPECT_EQ(ServerGeometry(), QRect(Scaled(120, scale_), Scaled(40, scale_), Scaled(393, scale_), Scaled(612, scale_)));
}

// The server's shape is GDI's region of the box and the ellipse scaled, not the 1x region's steps
// scaled; at 2x it is CreateRoundRectRgn(0, 0, 786, 1224, 50, 50) pixel for pixel.
TEST_F(Form1OnX, IsShapedToGdisRegionInDevicePixels) {
  const QRegion shape = ServerShape();
  EXPECT_EQ(shape, forms::qt::RoundRectRegion(0, 0, Scaled(393, scale_), Scaled(612, scale_), Scaled(25, scale_),
                                              Scaled(25, scale_)));
  EXPECT_EQ(window_.Shape().Applied(), shape);
  if (scale_ == 2) {
    EXPECT_EQ(shape, gdi::RoundRectRegion2x()) << "not CreateRoundRectRgn(0, 0, 786, 1224, 50, 50)";
  }
}
