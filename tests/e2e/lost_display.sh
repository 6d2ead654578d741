#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# When the X server goes away while clicks are arriving, the program ends the way a start without
# a display does: its own one line on stderr and exit status 1 (no SIGPIPE, no abort, no silence,
# no message of Qt's or Xlib's). Each run: the program on an Xvfb of its own, a burst of clicks on a
# key, the X server sent SIGTERM 0.2 s into the burst. Whether a write to the dying server comes
# first (SIGPIPE) is a race that a few runs seldom lose, so every run also checks that the program
# ignores SIGPIPE. E2E_TIMEOUT (seconds, default 30) bounds every wait.
#   tests/e2e/lost_display.sh PROGRAM [RUNS]     (default 5 runs)
set -uo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 PROGRAM [RUNS]" >&2; exit 2; }
program=$1
runs=${2:-5}
command -v xdotool >/dev/null || { echo "lost_display.sh: xdotool is missing (scripts/install-deps gui)" >&2; exit 2; }
. "$(dirname "$0")/../lib/servers.sh"
. "$(dirname "$0")/layout.sh"
load_layout
# The middle of the "7" key on the screen, where the layout puts the window.
read -r form_left form_top _ <<<"${box[Form1]}"
read -r key_x key_y <<<"$(centre SB7)"
key_x=$((form_left + key_x)) key_y=$((form_top + key_y))
failures=0
# A desktop session has a runtime directory; without one Qt warns about it at start.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

window_shown() { xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }

for ((run = 1; run <= runs; run++)); do
  start_x 1024x768x24
  start_group app_pid env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$program" >/dev/null 2>"$work/err"
  if ! wait_for window_shown; then echo "FAIL - run $run: no window within ${timeout_s}s"; exit 1; fi
  ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$app_pid/status")
  sigpipe_ignored=$(( (0x$ignored >> 12) & 1 ))   # SIGPIPE is signal 13
  start_group clicks_pid xdotool mousemove "$key_x" "$key_y" click --repeat 3000 --delay 0 1 >/dev/null 2>&1
  sleep 0.2
  end_group "$xvfb_pid"
  # The program must end by itself.
  ended=false
  if wait_for ended; then
    ended=true
  else
    echo "FAIL - run $run: the program did not end within ${timeout_s}s after the display went"
  fi
  end_group "$app_pid"
  status=$group_status
  end_group "$clicks_pid"
  lines=$(grep -c . "$work/err")
  if [ "$sigpipe_ignored" -ne 1 ]; then
    echo "FAIL - run $run: the program does not ignore SIGPIPE (a write to a lost display would end it silently)"
    failures=$((failures + 1))
  elif $ended && [ $status -eq 1 ] && [ "$lines" -eq 1 ] && grep -q '^decimal-trainer: ' "$work/err"; then
    echo "ok   - run $run: status 1, \"$(cat "$work/err")\""
  else
    echo "FAIL - run $run: status $status, $lines line(s) on stderr:"
    sed 's/^/  /' "$work/err"
    failures=$((failures + 1))
  fi
done
exit $((failures != 0))
