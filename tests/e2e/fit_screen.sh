#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window fits small and scaled screens: for each X screen below (its size and the desktop's
# scale), the program runs on its own X server, session bus and accessibility bus, and
# fit_screen.py checks that the window and every item's box lie on the screen and that the
# keypad's bottom row and "Выход" work when clicked; "Выход" must end the program with status 0.
#
#   tests/e2e/fit_screen.sh PROGRAM
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3   # the system's, which has the AT-SPI bindings
export PYTHONDONTWRITEBYTECODE=1   # the clients import atspi_client.py from here: no __pycache__ in the tree

# Screen (device pixels) and QT_SCALE_FACTOR: a laptop's two common ones at 125 %, an old
# projector's, and a small screen at 200 %.
screens=("1366x768 1.25" "1280x800 1.25" "640x480 1" "1024x768 2")

for tool in xdotool dbus-daemon "$launcher" "$python"; do
  command -v "$tool" >/dev/null || { echo "fit_screen.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "fit_screen.sh: pyatspi is missing (scripts/install-deps gui)" >&2; exit 2; }
. "$here/../lib/servers.sh"

# One screen, SIZE and SCALE, on the X server started for it: a session bus and an accessibility
# bus of its own, the program, and the client. Run in a group of its own, which ends all of them.
one_screen() {
  local size=$1 scale=$2 client status
  rm -rf "$work/runtime" && mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
  start_session_bus
  start_group launcher_pid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1
  start_group app_pid env -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/app.log" 2>&1
  client=0
  run_group timeout $((timeout_s * 4)) "$python" "$here/fit_screen.py" "$app_pid" "${size%x*}" "${size#*x}" "$timeout_s" \
    || client=$?
  ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  if wait_for ended; then
    end_group "$app_pid"
    status=$group_status
    if [ $status -eq 0 ]; then echo "ok   - \"Выход\" ended the program with status 0"; else echo "FAIL - the program ended with status $status"; fi
  else
    echo "FAIL - the click on \"Выход\" did not end the program within ${timeout_s}s"
    status=1
  fi
  if [ $client -ne 0 ] || [ $status -ne 0 ]; then sed 's/^/  program: /' "$work/app.log"; exit 1; fi
  exit 0
}

passed=0 failed=0
for run in "${screens[@]}"; do
  read -r size scale <<<"$run"
  echo "# a $size screen at QT_SCALE_FACTOR=$scale"
  status=0
  if try_start_x "${size}x24"; then
    run_group one_screen "$size" "$scale" >"$work/run.log" || status=1
    cat "$work/run.log"
    end_group "$xvfb_pid"
  else
    echo "FAIL - Xvfb did not start a $size screen" | tee "$work/run.log"
  fi
  passed=$((passed + $(grep -c '^ok ' "$work/run.log")))
  failed=$((failed + $(grep -c '^FAIL' "$work/run.log")))
  # a run that ended badly without saying so (the client crashed, the time ran out) counts too
  if [ $status -ne 0 ] && ! grep -q '^FAIL' "$work/run.log"; then
    echo "FAIL - the run on the $size screen ended with an error"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
