// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finding an accessible child of a window by what a screen reader says it is.

#include <QAccessibleInterface>
#include <gtest/gtest.h>

// The child of surface spoken with that name; a test failure and null where there is none.
inline QAccessibleInterface* ChildNamed(const QAccessibleInterface* surface, const QString& name) {
  for (int i = 0; i < surface->childCount(); ++i)
    if (surface->child(i)->text(QAccessible::Name) == name) return surface->child(i);
  ADD_FAILURE() << "no item named " << name.toStdString();
  return nullptr;
}
