// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form's accessible items (forms/accessibility.h) on Qt's accessibility, which carries them to
// AT-SPI on Linux: the window's surface lists the items as its children, each item a button or a
// label with its name, box, states and the action "press"; after them, whatever children the
// announcer (qt_announcer.h), through which the form's announcements are spoken, adds.

#include <QAccessibleWidget>

#include <map>
#include <memory>
#include <optional>

#include "forms/accessibility.h"
#include "qt_announcer.h"

namespace forms::qt {

class TQtSurface;
class TQtItemAccessible;

// Lets Qt find the interface below for every form's surface. Once per program; nothing more runs
// until an assistive technology asks for the window.
void InstallAccessibleFactory();

// Tells a listening assistive technology that item id of the surface's form has a new name; nothing
// when none listens.
void AccessibleNameChanged(TQtSurface& surface, int id);

// Has a listening screen reader speak the announcement now, wherever the pupil is, through the
// window's announcer; no event when none listens.
void Announce(TQtSurface& surface, const TAnnouncement& announcement);

// The form's window as a screen reader sees it: named for what the program is, its items as children
// in reading order and the announcer's after them, points in screen coordinates.
class TQtSurfaceAccessible final : public QAccessibleWidget {
 public:
  explicit TQtSurfaceAccessible(TQtSurface& surface);
  ~TQtSurfaceAccessible() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The form's items; null once the form is gone.
  IAccessibleTree* Tree() const;
  // The surface while it lives, else null.
  TQtSurface* Surface() const;
  // The one interface of item id, made and registered with Qt on first use.
  TQtItemAccessible* Item(int id) const;
  // Sends the name change of item id.
  void NameChanged(int id);
  // Speaks the announcement through the announcer.
  void Announce(const TAnnouncement& announcement);
  // The window's way of announcing, made on first use; its children follow the items.
  IQtAnnouncer& Announcer() const;

 private:
  mutable std::map<int, QAccessible::Id> items_;
  mutable std::unique_ptr<IQtAnnouncer> announcer_;
};

// One accessible item of a form: a push button or a label, read from the form each time it is asked.
// Its caption has no place of its own: Qt 6.4 carries one only as the text interface, which Orca's
// flat review reads instead of the name ("36 ,61" where the name says "36 запятая 61"), or as a
// number value, which brings Qt's increase and decrease actions. So a number is its spoken name
// alone, and a key or the sign keeps its face as the description.
class TQtItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TQtItemAccessible(const TQtSurfaceAccessible& window, int id) : window_(window), id_(id) {}
  int Id() const { return id_; }

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  // Posts the press to the message loop and returns at once: the form runs it from there.
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  std::optional<TAccessibleItem> Current() const;

  const TQtSurfaceAccessible& window_;
  int id_;
};

}  // namespace forms::qt
