// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether the window system Qt draws on is still there.

#include <string>

namespace forms::qt {

// Takes note of Qt's connection to the X server; call once the QApplication exists.
void WatchDisplayConnection();

// What keeps Qt from painting on the X screen it opened, as a few words ("8-bit PseudoColor"): a
// default visual other than TrueColor or DirectColor of 15 bits or more, for which Qt has no image
// format; empty where it can paint (and without an X connection).
std::string UnpaintableVisual();

// Whether the noted X connection has broken: the server went away, or the link to it did. Safe to
// ask from any thread and from a message handler; false without an X connection.
bool DisplayConnectionLost();

}  // namespace forms::qt
