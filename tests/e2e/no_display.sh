#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Without a display the program prints one line to stderr and exits with status 1 (no abort, no
# core dump): with DISPLAY unset, with DISPLAY naming a display that does not exist, and on an X
# screen of 8-bit PseudoColor, which Qt cannot paint on (a window there would stay blank).
# E2E_TIMEOUT (seconds, default 30) bounds the wait for that X server.
#   tests/e2e/no_display.sh PROGRAM
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
failures=0
. "$(dirname "$0")/../lib/servers.sh"

absent=200
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done

# Runs the program with the environment given (env's arguments) and expects what a start where it
# cannot draw gives: status 1 and one line on stderr. WHAT names the case in the report.
expect_one_line_and_status_1() {
  local what=$1 err status lines
  shift
  err=$(env "$@" timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $status -eq 1 ] && [ "$lines" -eq 1 ]; then
    echo "ok   - $what: status 1, \"$err\""
  else
    echo "FAIL - $what: status $status, stderr:"
    printf '%s\n' "$err" | head -20 | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

for display in "" ":$absent"; do
  if [ -n "$display" ]; then where=("DISPLAY=$display"); else where=(-u DISPLAY); fi
  expect_one_line_and_status_1 "DISPLAY=${display:-(unset)}" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${where[@]}"
done
# An X server whose only screen is 8-bit PseudoColor.
command -v Xvfb >/dev/null || { echo "no_display.sh: Xvfb is missing (scripts/install-deps gui)" >&2; exit 2; }
if try_start_x 640x480x8; then
  mkdir -m 700 "$work/runtime"
  expect_one_line_and_status_1 "8-bit PseudoColor screen" -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime"
else
  echo "FAIL - Xvfb did not start an 8-bit screen"
  failures=$((failures + 1))
fi
exit $((failures != 0))
