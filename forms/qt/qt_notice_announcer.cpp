// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_notice_announcer.h"

namespace forms::qt {

QAccessibleInterface* TQtNoticeAccessible::parent() const { return const_cast<TQtStatusLineAccessible*>(&line_); }

TQtStatusLineAccessible::TQtStatusLineAccessible(const QAccessibleInterface& window)
    : TQtAnnouncerPart(window), notice_(new TQtNoticeAccessible(window, *this)),
      noticeId_(QAccessible::registerAccessibleInterface(notice_)) {}

TQtStatusLineAccessible::~TQtStatusLineAccessible() { QAccessible::deleteAccessibleInterface(noticeId_); }

TQtNoticeAnnouncer::TQtNoticeAnnouncer(const QAccessibleInterface& window)
    : lineId_(QAccessible::registerAccessibleInterface(new TQtStatusLineAccessible(window))) {}

TQtNoticeAnnouncer::~TQtNoticeAnnouncer() { QAccessible::deleteAccessibleInterface(lineId_); }

TQtStatusLineAccessible& TQtNoticeAnnouncer::Line() const {
  return *static_cast<TQtStatusLineAccessible*>(QAccessible::accessibleInterface(lineId_));
}

QAccessibleInterface* TQtNoticeAnnouncer::Child(int index) const { return index == 0 ? &Line() : nullptr; }

int TQtNoticeAnnouncer::IndexOfChild(const QAccessibleInterface* child) const { return child == &Line() ? 0 : -1; }

// The notice takes the words even when none listens, so that a screen reader that comes later finds
// the last announcement there. Its new name goes first, for a client that keeps names it was told of.
void TQtNoticeAnnouncer::Deliver(const TAnnouncement& announcement) {
  TQtNoticeAccessible& notice = Line().Notice();
  notice.SetText(SpokenWords(announcement));
  if (!QAccessible::isActive()) return;
  QAccessibleEvent renamed(&notice, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(&notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace forms::qt
