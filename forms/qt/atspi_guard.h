// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What an assistive technology sends to the program over the AT-SPI bus, checked before Qt's own
// bridge reads it. Qt 6.4's bridge reads arguments a call was not sent (a GetAll, a call with an
// argument missing), which ends the program, and gives boxes in window and parent coordinates the
// wrong size. The check sits in front of it on Qt's accessibility connection; the registry, when it
// starts anew, is told about the program again.

namespace forms::qt {

// Once per program, before the message loop runs. Nothing more runs until an assistive technology
// turns Qt's accessibility on; then the check takes the bridge's place on the bus.
void GuardAccessibilityBus();

}  // namespace forms::qt
