// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether the window system Qt draws on is still there.

namespace forms::qt {

// Takes note of Qt's connection to the X server; call once the QApplication exists.
void WatchDisplayConnection();

// Whether the noted X connection has broken: the server went away, or the link to it did. Safe to
// ask from any thread and from a message handler; false without an X connection.
bool DisplayConnectionLost();

}  // namespace forms::qt
