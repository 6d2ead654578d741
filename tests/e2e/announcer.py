# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Tells which way the program announces, as its window's last child shows it
(atspi_client.announcer_of): prints "notice" (a notification shown anew, Qt before 6.8) or "event"
(AT-SPI's announcement event and the written line, Qt 6.8 on); exit status 1 when it cannot tell.

    /usr/bin/python3 tests/e2e/announcer.py PID [TIMEOUT]

Run it on the program's accessibility bus while the program runs.
"""

import sys

from atspi_client import announcer_of, start, wait_for, window_of

PID = int(sys.argv[1])
start(float(sys.argv[2]) if len(sys.argv) > 2 else 30.0)
frame = wait_for(lambda: window_of(PID))
announcer = wait_for(lambda: frame and announcer_of(frame))
if not announcer:
    sys.exit(1)
print(announcer[0])
