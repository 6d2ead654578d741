// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place that knows the Qt line: the way of announcing of the Qt the program is built with.
// (A package is built for each release with that release's Qt.)

#include "qt_announcer.h"

#include <QAccessible>
#include <QtGlobal>

#include "qt_accessible.h"
#include "qt_notice_announcer.h"

namespace forms::qt {

QString SpokenWords(const TAnnouncement& announcement) {
  return QString::fromUtf8(announcement.Text.data(), static_cast<qsizetype>(announcement.Text.size()));
}

QString WrittenForm(const TAnnouncement& announcement) {
  return QString::fromUtf8(announcement.Written.data(), static_cast<qsizetype>(announcement.Written.size()));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// Announces with Qt's announcement event (AT-SPI's Announcement), which a screen reader speaks as
// the words alone, from the window itself (the words tell what changed in it): the window has no
// extra children. Not from the item whose text changed: Orca 48 drops an event of one kind from one
// program that reaches it within 0.1 s of the one before, unless its source is one it always
// hears, the window among them, and on a busy computer two announcements made a key press apart
// reach it together.
class TQtEventAnnouncer final : public IQtAnnouncer {
 public:
  explicit TQtEventAnnouncer(const TQtSurfaceAccessible& window) : window_(window) {}

  int ChildCount() const override { return 0; }
  QAccessibleInterface* Child(int) const override { return nullptr; }
  int IndexOfChild(const QAccessibleInterface*) const override { return -1; }

 protected:
  void Deliver(const TAnnouncement& announcement) override {
    if (!QAccessible::isActive() || !window_.Tree()) return;
    QAccessibleAnnouncementEvent event(const_cast<TQtSurfaceAccessible*>(&window_), SpokenWords(announcement));
    QAccessible::updateAccessibility(&event);
  }

 private:
  const TQtSurfaceAccessible& window_;
};

}  // namespace

std::unique_ptr<IQtAnnouncer> MakeAnnouncer(const TQtSurfaceAccessible& window) {
  return std::make_unique<TQtEventAnnouncer>(window);
}

#else

// Qt before 6.8 has no announcement event: the notice in the status line.
std::unique_ptr<IQtAnnouncer> MakeAnnouncer(const TQtSurfaceAccessible& window) {
  return std::make_unique<TQtNoticeAnnouncer>(window);
}

#endif

}  // namespace forms::qt
