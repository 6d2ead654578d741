// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_window.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

#include "forms/accessibility.h"
#include "forms/window_fit.h"
#include "atspi_guard.h"
#include "qt_accessible.h"
#include "qt_canvas.h"

namespace forms::qt {

namespace {

// The mouse buttons a form hears of; others are not passed on.
bool ToButton(Qt::MouseButton button, TMouseButton& out) {
  switch (button) {
    case Qt::LeftButton: out = TMouseButton::Left; return true;
    case Qt::RightButton: out = TMouseButton::Right; return true;
    case Qt::MiddleButton: out = TMouseButton::Middle; return true;
    default: return false;
  }
}


// Keys whose character the platform may not spell out in the event's text.
struct TKeyCharacter {
  int key;
  char32_t character;
};
constexpr TKeyCharacter kKeyCharacters[] = {
    {Qt::Key_Escape, 27}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Backspace, 8},
};

}  // namespace

TQtSurface::TQtSurface(TQtFonts& fonts) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), fonts_(fonts) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The form paints its whole client area on every frame; Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int TQtSurface::ScreenDpi() const { return DpiOf(devicePixelRatioF()); }

void TQtSurface::SetClientSize(TSize size) {
  clientSize_ = size;
  const TSize drawn = DrawnSize(size, DrawnDpi(), ScreenDpi());
  setFixedSize(drawn.Width, drawn.Height);
}

void TQtSurface::SetDrawnDpi(int dpi) {
  drawnDpi_ = dpi == ScreenDpi() ? 0 : dpi;
  SetClientSize(clientSize_);
  update();
}

QRect TQtSurface::WidgetBox(const TBounds& box) const {
  if (!drawnDpi_) return QRect(box.Left, box.Top, box.Width, box.Height);
  const TBounds device = TDpiScale(drawnDpi_).ToDevice(box);
  const qreal ratio = devicePixelRatioF();
  const int left = static_cast<int>(std::floor(device.Left / ratio)), top = static_cast<int>(std::floor(device.Top / ratio));
  return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil(device.Right() / ratio)) - 1,
                                         static_cast<int>(std::ceil(device.Bottom() / ratio)) - 1));
}

QPoint TQtSurface::FormPoint(QPointF at) const {
  if (!drawnDpi_) return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  // The device pixel under the point, and the form's pixel drawn there.
  const qreal ratio = devicePixelRatioF();
  const TDpiScale drawn(drawnDpi_);
  return QPoint(drawn.PointToLogical(static_cast<int>(std::floor(at.x() * ratio))),
                drawn.PointToLogical(static_cast<int>(std::floor(at.y() * ratio))));
}

// A window on a screen of another density starts at that screen's density: the form measures its
// text again and fits the window to the new screen.
bool TQtSurface::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal && events_) {
    const int screenDpi = ScreenDpi();
    const bool otherDensity = knownScreenDpi_ && screenDpi != knownScreenDpi_;
    knownScreenDpi_ = screenDpi;
    if (otherDensity) {
      drawnDpi_ = 0;
      SetClientSize(clientSize_);
      events_->TextMetricsChanged();
    }
    events_->ScreenChanged();
  }
  return QWidget::event(event);
}

void TQtSurface::paintEvent(QPaintEvent*) {
  if (!events_) return;
  QPainter painter(this);
  // Drawn at a lower density than the screen's: every form pixel a share of a widget pixel.
  if (drawnDpi_) {
    const qreal zoom = drawnDpi_ / (TDpiScale::kLogicalDpi * devicePixelRatioF());
    painter.scale(zoom, zoom);
  }
  TQtCanvas canvas(painter, fonts_, this);
  events_->Paint(canvas);
}

void TQtSurface::Press(QMouseEvent* event) {
  TMouseButton button;
  if (!events_ || !ToButton(event->button(), button)) return;
  const QPoint at = FormPoint(event->position());
  events_->MouseDown(button, at.x(), at.y());
}

void TQtSurface::mousePressEvent(QMouseEvent* event) { Press(event); }

// Qt sends the second press of a double click as this event alone; it is a press like any other.
void TQtSurface::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

void TQtSurface::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!events_ || !ToButton(event->button(), button)) return;
  const QPoint at = FormPoint(event->position());
  events_->MouseUp(button, at.x(), at.y());
}

void TQtSurface::mouseMoveEvent(QMouseEvent* event) {
  if (!events_) return;
  const QPoint at = FormPoint(event->position());
  events_->MouseMove(at.x(), at.y());
}

// The pointer may come back at the very pixel it left by, with no move to follow: an enter is a
// move to where the pointer is.
void TQtSurface::enterEvent(QEnterEvent* event) {
  if (!events_) return;
  const QPoint at = FormPoint(event->position());
  events_->MouseMove(at.x(), at.y());
}

void TQtSurface::leaveEvent(QEvent*) {
  if (events_) events_->MouseLeave();
}

void TQtSurface::keyPressEvent(QKeyEvent* event) {
  if (!events_) return;
  for (const TKeyCharacter& known : kKeyCharacters) {
    if (event->key() == known.key) {
      events_->KeyPress(known.character);
      return;
    }
  }
  for (char32_t character : event->text().toUcs4()) events_->KeyPress(character);
}

// A close the desktop asks for goes to the form, which decides; only the form's own Close() closes.
void TQtSurface::closeEvent(QCloseEvent* event) {
  if (!closeAllowed_ && events_) events_->CloseRequest();  // the form may call Close() in there
  const bool close = closeAllowed_ || !events_;
  closeAllowed_ = false;
  if (close)
    event->accept();
  else
    event->ignore();
}

TQtWindow::TQtWindow() : surface_(std::make_unique<TQtSurface>(fonts_)) {
  InstallAccessibleFactory();
  GuardAccessibilityBus();
}

TQtWindow::~TQtWindow() { surface_->SetEvents(nullptr); }

void TQtWindow::SetEvents(IWindowEvents* events) { surface_->SetEvents(events); }

void TQtWindow::SetCaption(std::string_view text) {
  surface_->setWindowTitle(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TQtWindow::SetClientSize(int width, int height) { surface_->SetClientSize({width, height}); }

// A frameless window's client area is the whole window, so its position is the window's.
void TQtWindow::SetPosition(int left, int top) { surface_->move(left, top); }

void TQtWindow::SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                   int ellipseHeight) {
  shape_.SetRoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
}

TSize TQtWindow::TextExtent(std::string_view text, const TFont& font) {
  const TQtFonts::TEntry& entry = fonts_.Entry(font);
  const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return TSize{entry.metrics.horizontalAdvance(line), entry.metrics.height()};
}

void TQtWindow::Invalidate(const TBounds& box) { surface_->update(surface_->WidgetBox(box)); }

TWorkArea TQtWindow::WorkArea() const {
  const QScreen* screen = surface_->screen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return {{area.x(), area.y(), area.width(), area.height()}, DpiOf(screen->devicePixelRatio())};
}

void TQtWindow::SetDrawingDpi(int dpi) {
  // The shape is given again either way: after a change of screens it may have been given at the
  // density the window was drawn at before.
  const bool same = dpi == surface_->DrawnDpi();
  if (!same) surface_->SetDrawnDpi(dpi);
  shape_.Apply();
  if (same) return;
  if (IWindowEvents* events = surface_->Events()) events->TextMetricsChanged();
}

void TQtWindow::AccessibleNameChanged(int id) { forms::qt::AccessibleNameChanged(*surface_, id); }

// The whole announcement goes to the window's announcer (qt_announcer.h), which delivers what its
// way of announcing can carry.
void TQtWindow::Announce(const TAnnouncement& announcement) { forms::qt::Announce(*surface_, announcement); }

void TQtWindow::Show() {
  surface_->show();
  surface_->activateWindow();
}

void TQtWindow::Close() {
  surface_->AllowClose();
  surface_->close();
}

}  // namespace forms::qt
