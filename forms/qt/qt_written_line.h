// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What both ways of announcing (qt_announcer.h) hold beside the words: the last announcement as the
// screen writes it, for a screen reader to show on a braille display, in an unnamed label that has no
// place on screen.

#include <QAccessibleInterface>

namespace forms::qt {

// A part an announcer adds to the window's tree: no object, no place on screen (nothing to find
// under a point, to review or to show with a frame), read by a screen reader from its parent down;
// a leaf by default.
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
  QRect rect() const override { return {}; }
  QAccessible::State state() const override { return {}; }

 protected:
  const QAccessibleInterface& window_;
};

// The written line: an unnamed label whose text is the last announcement as the screen writes it
// ("816,9", "15,19 : 0,001 ="). Unnamed, so that a screen reader that shows it speaks nothing of it.
class TQtWrittenAccessible final : public TQtAnnouncerPart, public QAccessibleTextInterface {
 public:
  TQtWrittenAccessible(const QAccessibleInterface& window, const QAccessibleInterface& parent)
      : TQtAnnouncerPart(window), parent_(parent) {}
  void SetText(const QString& text) { text_ = text; }

  QAccessibleInterface* parent() const override { return const_cast<QAccessibleInterface*>(&parent_); }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
  }

  // Read-only text without a caret or a place on screen.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(text_.size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  int selectionCount() const override { return 0; }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  const QAccessibleInterface& parent_;
  QString text_;
};

}  // namespace forms::qt
