// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_window.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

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

// A pointer position (of a mouse event or an enter) in client pixels.
QPoint ClientPoint(const QSinglePointEvent* event) {
  const QPointF at = event->position();
  return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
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

void TQtSurface::paintEvent(QPaintEvent*) {
  if (!events_) return;
  QPainter painter(this);
  TQtCanvas canvas(painter, fonts_, this);
  events_->Paint(canvas);
}

void TQtSurface::Press(QMouseEvent* event) {
  TMouseButton button;
  if (!events_ || !ToButton(event->button(), button)) return;
  const QPoint at = ClientPoint(event);
  events_->MouseDown(button, at.x(), at.y());
}

void TQtSurface::mousePressEvent(QMouseEvent* event) { Press(event); }

// Qt sends the second press of a double click as this event alone; it is a press like any other.
void TQtSurface::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

void TQtSurface::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!events_ || !ToButton(event->button(), button)) return;
  const QPoint at = ClientPoint(event);
  events_->MouseUp(button, at.x(), at.y());
}

void TQtSurface::mouseMoveEvent(QMouseEvent* event) {
  if (!events_) return;
  const QPoint at = ClientPoint(event);
  events_->MouseMove(at.x(), at.y());
}

// The pointer may come back at the very pixel it left by, with no move to follow: an enter is a
// move to where the pointer is.
void TQtSurface::enterEvent(QEnterEvent* event) {
  if (!events_) return;
  const QPoint at = ClientPoint(event);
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

void TQtWindow::SetClientSize(int width, int height) { surface_->setFixedSize(width, height); }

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

void TQtWindow::Invalidate(const TBounds& box) { surface_->update(box.Left, box.Top, box.Width, box.Height); }

void TQtWindow::AccessibleNameChanged(int id) { forms::qt::AccessibleNameChanged(*surface_, id); }

void TQtWindow::Show() {
  surface_->show();
  surface_->activateWindow();
}

void TQtWindow::Close() {
  surface_->AllowClose();
  surface_->close();
}

}  // namespace forms::qt
