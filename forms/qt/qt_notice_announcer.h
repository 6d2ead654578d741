// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Announcing where Qt has no announcement event (before 6.8): a notification shown anew is what a
// screen reader speaks wherever the pupil is. It lies in a status line with no place on screen, the
// window's last child: Orca 43 speaks a notification there without the role word ("уведомление"),
// and its flat review passes over both, as they have no box. (Orca 48 says the role word wherever
// the notification lies.) Built on every Qt line, so that it is tested on each.

#include <QAccessibleInterface>

#include "qt_announcer.h"

namespace forms::qt {

class TQtStatusLineAccessible;

// A part of the status line that a screen reader reads from its parent down: a leaf by default.
class TQtAnnouncerPart : public QAccessibleInterface {
 public:
  explicit TQtAnnouncerPart(const QAccessibleInterface& window) : window_(window) {}

  bool isValid() const override { return window_.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  // No place on screen: nothing to find under a point, to review or to show with a frame.
  QRect rect() const override { return {}; }
  QAccessible::State state() const override { return {}; }

 protected:
  const QAccessibleInterface& window_;
};

// The notice: a notification named with the form's last announcement.
class TQtNoticeAccessible final : public TQtAnnouncerPart {
 public:
  TQtNoticeAccessible(const QAccessibleInterface& window, const TQtStatusLineAccessible& line)
      : TQtAnnouncerPart(window), line_(line) {}
  void SetText(const QString& text) { text_ = text; }

  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }

 private:
  const TQtStatusLineAccessible& line_;
  QString text_;
};

// The status line that holds the notice, as the window's child.
class TQtStatusLineAccessible final : public TQtAnnouncerPart {
 public:
  explicit TQtStatusLineAccessible(const QAccessibleInterface& window);
  ~TQtStatusLineAccessible() override;
  TQtNoticeAccessible& Notice() const { return *notice_; }

  QAccessibleInterface* parent() const override { return const_cast<QAccessibleInterface*>(&window_); }
  QAccessibleInterface* child(int index) const override { return index == 0 ? notice_ : nullptr; }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override { return child == notice_ ? 0 : -1; }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }

 private:
  TQtNoticeAccessible* notice_;   // registered with Qt, which owns it
  QAccessible::Id noticeId_;
};

// Announces by showing the notice anew, named with the words: the window's one extra child is the
// status line.
class TQtNoticeAnnouncer final : public IQtAnnouncer {
 public:
  explicit TQtNoticeAnnouncer(const QAccessibleInterface& window);
  ~TQtNoticeAnnouncer() override;

  int ChildCount() const override { return 1; }
  QAccessibleInterface* Child(int index) const override;
  int IndexOfChild(const QAccessibleInterface* child) const override;

 protected:
  void Deliver(const TAnnouncement& announcement) override;

 private:
  TQtStatusLineAccessible& Line() const;
  QAccessible::Id lineId_;   // registered with Qt, which owns it
};

}  // namespace forms::qt
