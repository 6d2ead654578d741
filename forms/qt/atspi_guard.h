// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What an assistive technology sends to the program over the AT-SPI bus, checked before Qt's own
// bridge reads it. Qt's bridges (6.4 and 6.8 alike) read arguments a call was not sent (a GetAll, a
// call with an argument missing), which ends the program, and give boxes in window and parent
// coordinates the wrong size. The check sits in front of the bridge on Qt's accessibility
// connection and answers every member the bridge advertises; the registry, when it starts anew, is
// told about the program again. Where the check cannot take the bridge's place (a Qt that puts its
// bridge elsewhere), it says so once on stderr and leaves the bridge as it is.

#include <QString>

namespace forms::qt {

// Once per program, before the message loop runs. Nothing more runs until an assistive technology
// turns Qt's accessibility on; then the check takes the bridge's place on the bus.
void GuardAccessibilityBus();

// Puts the check in front of the bridge on the bus connection of that name now, as
// GuardAccessibilityBus does on Qt's own once accessibility turns on: true where the check stands
// there (also where it already did). False where it cannot, said once per program on stderr.
bool GuardBridgeOn(const QString& connectionName);

}  // namespace forms::qt
