#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A step of scripts/test for interrupt_test.sh: starts the kinds of servers the real steps start
# (an X server, a session bus, the program, a Wine server, a browser), says so in the file
# $INTERRUPT_READY, then waits to be interrupted. With INTERRUPT_STUBBORN=1 it ignores TERM and
# INT, as a step hanging in its clean-up would, so that only the run's own clean-up can end what it
# started.
#   INTERRUPT_READY=FILE [INTERRUPT_PROGRAM=PROGRAM] tests/lib/interrupt_step.sh
set -uo pipefail
. "$(dirname "$0")/servers.sh"
started=()
start_x 1024x768x24
started+=(Xvfb)
start_session_bus
started+=(dbus-daemon)
if [ -n "${INTERRUPT_PROGRAM:-}" ]; then
  start_group app_pid env -u QT_QPA_PLATFORM "$INTERRUPT_PROGRAM" >"$work/app.log" 2>&1
  started+=("$(basename "$INTERRUPT_PROGRAM")")
fi
if command -v wineserver >/dev/null; then
  # A Wine server of a prefix of its own leaves its parent at once, as `wine` starts it.
  mkdir "$work/wineprefix"
  use_wine_prefix "$work/wineprefix"
  WINEPREFIX=$work/wineprefix wineserver -p
  started+=(wineserver)
fi
if command -v chromium >/dev/null; then
  flags=(--headless --disable-gpu --no-first-run --user-data-dir="$work/profile${INTERRUPT_MARK:+.$INTERRUPT_MARK}")
  [ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
  start_group browser_pid chromium "${flags[@]}" about:blank >"$work/browser.log" 2>&1
  started+=(chromium)
fi
if [ "${INTERRUPT_STUBBORN:-0}" = 1 ]; then trap '' TERM INT; fi
echo "${started[*]}" >"$INTERRUPT_READY"
while :; do sleep 1; done
