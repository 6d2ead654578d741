#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# An interrupted `make test` leaves no process of its run behind: scripts/test runs one step that
# has started an X server, a session bus, the program, a Wine server and a browser
# (interrupt_step.sh); the run is interrupted; then no process may be left that carries the mark
# the run was started with. Ctrl-C (INT to the terminal's process group) on a step that cleans up
# after itself, and TERM to scripts/test alone on a step that ignores it (the run's own clean-up
# must then end the step and what the step started). E2E_TIMEOUT (seconds, default 30) bounds
# every wait.
#   tests/lib/interrupt_test.sh [PROGRAM]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/servers.sh"
passed=0 failed=0
pass() { echo "ok   - $*"; passed=$((passed + 1)); }
fail() { echo "FAIL - $*"; failed=$((failed + 1)); }

# The processes carrying MARK in their environment or, where a browser's helpers overwrite that,
# in their command line (the step names the browser's profile after it), as "pid name".
marked() {
  local dir
  for dir in /proc/[0-9]*; do
    { tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "INTERRUPT_MARK=$1" ||
      tr '\0' '\n' 2>/dev/null <"$dir/cmdline" | grep -q "profile[.]$1"; } &&
      echo "${dir#/proc/} $(cat "$dir/comm" 2>/dev/null)"
  done
}
none_marked() { [ -z "$(marked "$1")" ]; }
ended() { ! kill -0 "$runner" 2>/dev/null; }

# How the run is interrupted, whether the step ignores it, what the case is called.
cases=(
  "-INT - 0 Ctrl-C during a run"
  "-TERM + 1 TERM to scripts/test while its step ignores TERM"
)
for c in "${cases[@]}"; do
  read -r signal group stubborn name <<<"$c"
  mark=$$-$RANDOM-$stubborn
  ready=$work/ready.$stubborn
  start_group runner env INTERRUPT_MARK="$mark" INTERRUPT_READY="$ready" INTERRUPT_STUBBORN="$stubborn" \
    INTERRUPT_PROGRAM="${1:-}" DT_TEST_GRACE=3 "$root/scripts/test" "$here/interrupt_step.sh" \
    >"$work/run.log" 2>&1
  if ! wait_for test -s "$ready"; then
    fail "$name: the step did not start its servers within ${timeout_s}s"
    sed 's/^/  /' "$work/run.log"
    end_group "$runner"
    continue
  fi
  before=$(marked "$mark" | awk '{print $2}' | sort -u | tr '\n' ' ')
  # Ctrl-C reaches every process of the terminal's group; a TERM from elsewhere only scripts/test.
  if [ "$group" = - ]; then kill "$signal" -- "-$runner"; else kill "$signal" "$runner"; fi
  if wait_for ended; then
    end_group "$runner"
    if wait_for none_marked "$mark"; then
      pass "$name: nothing left of $(cat "$ready") (ran: $before)"
    else
      fail "$name: left running: $(marked "$mark" | tr '\n' ' ')"
    fi
  else
    fail "$name: scripts/test did not end within ${timeout_s}s"
  fi
  # Whatever is left is ended here, so that one failure does not leak into the next case.
  for pid in $(marked "$mark" | awk '{print $1}'); do kill -KILL "$pid" 2>/dev/null; done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
