// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The start-up benchmark's one hook: an application object that writes "painted" on stdout as
// soon as the first frame of a top-level window has been painted, so that a parent process can
// time the start-up and read the resident memory at that moment.

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <unistd.h>

// QApplication that reports the first painted frame of a window, once.
class TFirstPaintApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool handled = QApplication::notify(receiver, event);
    if (!reported_ && event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow()) {
      reported_ = true;
      if (write(STDOUT_FILENO, "painted\n", 8) < 0) {}
    }
    return handled;
  }

 private:
  bool reported_ = false;
};
