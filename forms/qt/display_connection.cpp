// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <atomic>

namespace forms::qt {

namespace {

std::atomic<xcb_connection_t*> watched{nullptr};

}  // namespace

void WatchDisplayConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  watched = x11 ? x11->connection() : nullptr;
}

bool DisplayConnectionLost() {
  xcb_connection_t* connection = watched;
  return connection && xcb_connection_has_error(connection) != 0;
}

}  // namespace forms::qt
