#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Without a display the program prints one line to stderr and exits with status 1 (no abort, no
# core dump): with DISPLAY unset, and with DISPLAY naming a display that does not exist.
#   tests/e2e/no_display.sh PROGRAM
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
failures=0

absent=200
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done

for display in "" ":$absent"; do
  if [ -n "$display" ]; then where=("DISPLAY=$display"); else where=(-u DISPLAY); fi
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${where[@]}" \
        timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $status -eq 1 ] && [ "$lines" -eq 1 ]; then
    echo "ok   - DISPLAY=${display:-(unset)}: status 1, \"$err\""
  else
    echo "FAIL - DISPLAY=${display:-(unset)}: status $status, stderr:"
    printf '%s\n' "$err" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
done
exit $((failures != 0))
