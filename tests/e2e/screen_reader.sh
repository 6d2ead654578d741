#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays one round of the program through its accessibility tree alone, as a screen reader does:
# its own X server, its own session bus and accessibility bus, the program with Qt's AT-SPI bridge
# on, and the client screen_reader.py on the other side. Then "Выход" must end the program with
# status 0.
#
#   tests/e2e/screen_reader.sh PROGRAM [CLIENT]
#
# CLIENT (default screen_reader.py) is any such client: it is given the program's process and the
# timeout, and ends by pressing "Выход".
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait.
set -uo pipefail

[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 PROGRAM [CLIENT]" >&2; exit 2; }
program=$1
here=$(cd "$(dirname "$0")" && pwd)
client_script=${2:-$here/screen_reader.py}
timeout_s=${E2E_TIMEOUT:-30}
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3   # the system's, which has the AT-SPI bindings

# The inner half runs inside the private session bus that the outer half starts.
if [ -z "${SCREEN_READER_SESSION:-}" ]; then
  for tool in Xvfb dbus-run-session "$launcher" "$python"; do
    command -v "$tool" >/dev/null || { echo "screen_reader.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
  done
  "$python" -c 'import pyatspi' 2>/dev/null || { echo "screen_reader.sh: pyatspi is missing (scripts/install-deps gui)" >&2; exit 2; }

  work=$(mktemp -d)
  xvfb_pid=""
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq $((timeout_s * 10))); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "FAIL - Xvfb did not start"; exit 1; }
  mkdir -m 700 "$work/runtime"
  DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime" SCREEN_READER_SESSION=1 \
    timeout $((timeout_s * 4)) dbus-run-session -- "$0" "$program" "$client_script" 2> >(grep -v 'Failed to set fd limit' >&2)
  exit $?
fi

# --- inside the session bus ----------------------------------------------------------------------
launcher_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
log=$XDG_RUNTIME_DIR/app.log

"$launcher" --launch-immediately >"$XDG_RUNTIME_DIR/launcher.log" 2>&1 &
launcher_pid=$!
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" >"$log" 2>&1 &
app_pid=$!

"$python" "$client_script" "$app_pid" "$timeout_s"
client=$?

ended=false
for _ in $(seq $((timeout_s * 10))); do
  kill -0 "$app_pid" 2>/dev/null || { ended=true; break; }
  sleep 0.1
done
status=1
if $ended; then
  wait "$app_pid"
  status=$?
  app_pid=""
  if [ $status -eq 0 ]; then echo "ok   - \"Выход\" ends the program with status 0"; else echo "FAIL - \"Выход\" ended the program with status $status"; fi
else
  echo "FAIL - \"Выход\" did not end the program within ${timeout_s}s"
fi

if [ $client -ne 0 ] || [ $status -ne 0 ] || ! $ended; then
  [ -s "$log" ] && sed 's/^/  program: /' "$log"
  exit 1
fi
echo "all checks passed"
