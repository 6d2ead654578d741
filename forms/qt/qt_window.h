// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's window on Qt 6: one frameless top-level widget. What the Qt boundary
// implements of forms/platform.h, and where:
//   IWindow        TQtWindow (here), on the widget TQtSurface
//     SetCaption, SetClientSize, SetPosition   setWindowTitle, a fixed size at the drawn density, move
//     SetRoundRectRegion                       the X window's shape in device pixels (window_shape.h)
//     SetDoubleBuffered                        kept only: Qt composes every frame off screen
//     VisualStyles                             always: QStyle draws every face
//     DesktopColors                            the default, a light desktop (Qt reports no high contrast)
//     TextExtent                               QFontMetrics of the face chosen for the font (qt_fonts.h)
//     Invalidate, Show, Close                  update, show and activateWindow, close
//     WorkArea                                 the screen's availableGeometry at its density
//     SetDrawingDpi                            one painter scale for the whole window, the mouse,
//                                              the accessible boxes and the shape with it
//     SetAccessibleTree, AccessibleNameChanged, Announce
//                                              QAccessible, carried to AT-SPI (qt_accessible.h,
//                                              the announcements by qt_announcer.h),
//                                              behind the bus guard (atspi_guard.h)
//   IWindowEvents  fed from paintEvent, mouse{Press,DoubleClick,Release,Move}Event, enterEvent (a
//                  move), leaveEvent, keyPressEvent, closeEvent, and a change of screen
//                  (TextMetricsChanged where the density differs, ScreenChanged)
//   ICanvas        TQtCanvas (qt_canvas.h): QPainter on whole device pixels, QStyle faces, captions
//                  in the palette's ButtonText

#include <QWidget>

#include <memory>

#include "forms/platform.h"
#include "qt_fonts.h"
#include "window_shape.h"

namespace forms::qt {

// The top-level widget behind a TQtWindow: paints through the form and passes input on to it.
class TQtSurface final : public QWidget {
  Q_OBJECT  // its own class name, by which Qt's accessibility finds its interface (qt_accessible.h)

 public:
  explicit TQtSurface(TQtFonts& fonts);
  void SetEvents(IWindowEvents* events) { events_ = events; }
  IWindowEvents* Events() const { return events_; }
  // The form's accessible items, for the screen-reader bridge; null: none.
  void SetAccessibleTree(IAccessibleTree* tree) { tree_ = tree; }
  IAccessibleTree* AccessibleTree() const { return tree_; }
  // Lets the next close go through; the form calls this when it closes the window itself.
  void AllowClose() { closeAllowed_ = true; }

  // The form's client size, in its logical pixels; the widget takes it at the drawn density.
  void SetClientSize(TSize size);
  // The density the form is drawn at (0: the screen's); the widget's size follows.
  void SetDrawnDpi(int dpi);
  // The density the form is drawn at now, and its screen's.
  int DrawnDpi() const { return drawnDpi_ ? drawnDpi_ : ScreenDpi(); }
  int ScreenDpi() const;
  // A box of the form as widget pixels (the smallest holding it), and the form's pixel at a widget point.
  QRect WidgetBox(const TBounds& box) const;
  QPoint FormPoint(QPointF at) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Press(QMouseEvent* event);
  TQtFonts& fonts_;
  IWindowEvents* events_ = nullptr;
  IAccessibleTree* tree_ = nullptr;
  bool closeAllowed_ = false;
  TSize clientSize_;
  int drawnDpi_ = 0;        // 0: the screen's density
  int knownScreenDpi_ = 0;  // the screen's density when the window last heard of its screen
};

// A form's native window on Qt. The widget exists, hidden, from construction on.
class TQtWindow final : public IWindow {
 public:
  TQtWindow();
  ~TQtWindow() override;

  void SetEvents(IWindowEvents* events) override;
  void SetCaption(std::string_view text) override;
  void SetClientSize(int width, int height) override;
  void SetPosition(int left, int top) override;
  void SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight) override;
  // Qt composes every repaint in its backing store and shows it in one step, whatever this asks;
  // the setting is kept only to be reported by DoubleBuffered().
  void SetDoubleBuffered(bool on) override { doubleBuffered_ = on; }
  bool VisualStyles() const override { return true; }
  TSize TextExtent(std::string_view text, const TFont& font) override;
  void Invalidate(const TBounds& box) override;
  // The available geometry of the widget's screen, and its device pixel ratio as a density.
  TWorkArea WorkArea() const override;
  void SetDrawingDpi(int dpi) override;
  void Show() override;
  void Close() override;
  void SetAccessibleTree(IAccessibleTree* tree) override { surface_->SetAccessibleTree(tree); }
  void AccessibleNameChanged(int id) override;
  void Announce(const TAnnouncement& announcement) override;

  bool DoubleBuffered() const { return doubleBuffered_; }
  // The widget itself, for the program's entry and for tests.
  QWidget& Widget() { return *surface_; }
  TQtFonts& Fonts() { return fonts_; }
  const TWindowShape& Shape() const { return shape_; }

 private:
  TQtFonts fonts_;
  std::unique_ptr<TQtSurface> surface_;
  TWindowShape shape_{*surface_, [surface = surface_.get()] { return surface->DrawnDpi(); }};
  bool doubleBuffered_ = false;
};

}  // namespace forms::qt
