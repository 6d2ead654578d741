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
#include "qt_written_line.h"

namespace forms::qt {

class TQtStatusLineAccessible;

// The notice: a notification whose description is the last announcement's words (its name stays
// empty: Orca leaves out a label whose text the name already holds), with the written line inside:
// Orca 43 shows a notification on the braille display as the text of the labels inside it, and
// speaks their names (none here) or else the notification's description.
class TQtNoticeAccessible final : public TQtAnnouncerPart {
 public:
  TQtNoticeAccessible(const QAccessibleInterface& window, const TQtStatusLineAccessible& line);
  ~TQtNoticeAccessible() override;
  void SetAnnouncement(const QString& words, const QString& written) {
    words_ = words;
    Written().SetText(written);
  }
  TQtWrittenAccessible& Written() const {
    return *static_cast<TQtWrittenAccessible*>(QAccessible::accessibleInterface(writtenId_));
  }

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override { return index == 0 ? &Written() : nullptr; }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override { return child == &Written() ? 0 : -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Description ? words_ : QString(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }

 private:
  const TQtStatusLineAccessible& line_;
  QAccessible::Id writtenId_;   // registered with Qt, which owns it
  QString words_;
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

// Announces by showing the notice anew, described with the words and holding them as written: the
// window's one extra child is the status line.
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
