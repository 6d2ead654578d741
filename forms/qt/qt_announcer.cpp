// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place that knows the Qt line: the way of announcing of the Qt the program is built with.
// (A package is built for each release with that release's Qt.)

#include "qt_announcer.h"

#include <QAccessible>
#include <QtGlobal>

#include "qt_accessible.h"
#include "qt_notice_announcer.h"
#include "qt_written_line.h"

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
// the words alone, from the window itself (the words tell what changed in it). Not from the item
// whose text changed: Orca 48 drops an event of one kind from one program that reaches it within
// 0.1 s of the one before, unless its source is one it always hears, the window among them, and on
// a busy computer two announcements made a key press apart reach it together.
// Orca 48 shows the announcement's one string on the braille display too, as it speaks it. So the
// window's one extra child is the written line, and after the words its text selection is said to
// have changed (its text is new, with no selection in it): Orca 48 then shows the line on the
// display in place of the words, from its text, and speaks nothing of it
// (`on_text_selection_changed` in its scripts/default.py). It passes over a change whose cause it
// cannot tell from the last input it heard: it tells a click of the mouse, not its own click from
// flat review (the words stay on the display then), and it drops this event, as any of a label's,
// within 0.1 s of another (the words stay too).
class TQtEventAnnouncer final : public IQtAnnouncer {
 public:
  explicit TQtEventAnnouncer(const TQtSurfaceAccessible& window)
      : window_(window),
        writtenId_(QAccessible::registerAccessibleInterface(new TQtWrittenAccessible(window, window))) {}
  ~TQtEventAnnouncer() override { QAccessible::deleteAccessibleInterface(writtenId_); }

  int ChildCount() const override { return 1; }
  QAccessibleInterface* Child(int index) const override { return index == 0 ? &Written() : nullptr; }
  int IndexOfChild(const QAccessibleInterface* child) const override { return child == &Written() ? 0 : -1; }

 protected:
  // The line takes the announcement even when none listens, for a screen reader that comes later.
  void Deliver(const TAnnouncement& announcement) override {
    Written().SetText(WrittenForm(announcement));
    if (!QAccessible::isActive() || !window_.Tree()) return;
    QAccessibleAnnouncementEvent words(const_cast<TQtSurfaceAccessible*>(&window_), SpokenWords(announcement));
    QAccessible::updateAccessibility(&words);
    QAccessibleTextSelectionEvent written(&Written(), 0, 0);
    QAccessible::updateAccessibility(&written);
  }

 private:
  TQtWrittenAccessible& Written() const {
    return *static_cast<TQtWrittenAccessible*>(QAccessible::accessibleInterface(writtenId_));
  }

  const TQtSurfaceAccessible& window_;
  QAccessible::Id writtenId_;   // registered with Qt, which owns it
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
