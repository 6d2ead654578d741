// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the form's announcements (forms/accessibility.h) reach a screen reader through Qt's
// accessibility. Qt's lines differ in what they can send: one implementation per way of
// announcing, the one for the Qt the program is built with chosen in qt_announcer.cpp alone.

#include <QString>

#include <memory>
#include <optional>

#include "forms/accessibility.h"

class QAccessibleInterface;

namespace forms::qt {

class TQtSurfaceAccessible;

// One way of announcing: what it adds to the window's accessible children (after the form's items),
// and the events it sends for an announcement.
class IQtAnnouncer {
 public:
  virtual ~IQtAnnouncer() = default;
  // Has a listening screen reader speak the announcement now, wherever the pupil is (no event when
  // none listens).
  void Announce(const TAnnouncement& announcement) {
    last_ = announcement;
    ++count_;
    Deliver(announcement);
  }
  // The last announcement it was given, and how many it was given.
  const std::optional<TAnnouncement>& Last() const { return last_; }
  int Count() const { return count_; }

  // The window's children it adds, after the form's items; their interfaces, one each, and the
  // index of one of them (-1: not one of its own).
  virtual int ChildCount() const = 0;
  virtual QAccessibleInterface* Child(int index) const = 0;
  virtual int IndexOfChild(const QAccessibleInterface* child) const = 0;

 protected:
  // Sends the announcement its way.
  virtual void Deliver(const TAnnouncement& announcement) = 0;

 private:
  std::optional<TAnnouncement> last_;
  int count_ = 0;
};

// The way of announcing of the Qt the program is built with, for the window's interface (which
// outlives it).
std::unique_ptr<IQtAnnouncer> MakeAnnouncer(const TQtSurfaceAccessible& window);

// The words of an announcement, and the same as the screen writes it, as Qt takes them.
QString SpokenWords(const TAnnouncement& announcement);
QString WrittenForm(const TAnnouncement& announcement);

}  // namespace forms::qt
