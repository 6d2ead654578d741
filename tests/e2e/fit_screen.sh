#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window fits small and scaled screens: for each X screen below (its size and the desktop's
# scale), the program runs on its own X server and accessibility bus, and fit_screen.py checks that
# the window and every item's box lie on the screen and that the keypad's bottom row and "Выход"
# work when clicked; "Выход" must end the program with status 0.
#
#   tests/e2e/fit_screen.sh PROGRAM
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
here=$(cd "$(dirname "$0")" && pwd)
timeout_s=${E2E_TIMEOUT:-30}
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3   # the system's, which has the AT-SPI bindings
export PYTHONDONTWRITEBYTECODE=1   # the clients import atspi_client.py from here: no __pycache__ in the tree

# Screen (device pixels) and QT_SCALE_FACTOR: a laptop's two common ones at 125 %, an old
# projector's, and a small screen at 200 %.
screens=("1366x768 1.25" "1280x800 1.25" "640x480 1" "1024x768 2")

# --- one screen, inside the private session bus that the outer half starts ---------------------
if [ -n "${FIT_SCREEN_SESSION:-}" ]; then
  launcher_pid="" app_pid=""
  trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null; wait 2>/dev/null' EXIT
  "$launcher" --launch-immediately >"$XDG_RUNTIME_DIR/launcher.log" 2>&1 &
  launcher_pid=$!
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$FIT_SCALE" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$XDG_RUNTIME_DIR/app.log" 2>&1 &
  app_pid=$!
  "$python" "$here/fit_screen.py" "$app_pid" "${FIT_SIZE%x*}" "${FIT_SIZE#*x}" "$timeout_s"
  client=$?
  for _ in $(seq $((timeout_s * 10))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL - the click on \"Выход\" did not end the program within ${timeout_s}s"
    status=1
  else
    wait "$app_pid"
    status=$?
    app_pid=""
    if [ $status -eq 0 ]; then echo "ok   - \"Выход\" ended the program with status 0"; else echo "FAIL - the program ended with status $status"; fi
  fi
  if [ $client -ne 0 ] || [ $status -ne 0 ]; then sed 's/^/  program: /' "$XDG_RUNTIME_DIR/app.log"; exit 1; fi
  exit 0
fi

for tool in Xvfb xdotool dbus-run-session "$launcher" "$python"; do
  command -v "$tool" >/dev/null || { echo "fit_screen.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "fit_screen.sh: pyatspi is missing (scripts/install-deps gui)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
passed=0 failed=0
for run in "${screens[@]}"; do
  read -r size scale <<<"$run"
  echo "# a $size screen at QT_SCALE_FACTOR=$scale"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq $((timeout_s * 10))); do [ -s "$work/display" ] && break; sleep 0.1; done
  status=0
  if [ -s "$work/display" ]; then
    rm -rf "$work/runtime" && mkdir -m 700 "$work/runtime"
    DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime" FIT_SCREEN_SESSION=1 FIT_SIZE="$size" \
      FIT_SCALE="$scale" timeout $((timeout_s * 4)) dbus-run-session -- "$0" "$program" \
      2> >(grep -v 'Failed to set fd limit' >&2) | tee "$work/run.log" || status=1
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
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
