# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The test servers of every test script, sourced (`. tests/lib/servers.sh`): an X server on a free
# display, a private session bus, programs in process groups of their own, waits bounded by
# E2E_TIMEOUT, and one clean-up on exit or signal that ends every group it started (the program and
# whatever it started: a `wine` launcher's Windows process, a browser's helpers), each Wine prefix's
# server, and its scratch folder.
#
#   timeout_s                  E2E_TIMEOUT (seconds, default 30): how long any wait may take
#   work                       a scratch folder, removed at exit
#   wait_for CMD...            runs CMD every 0.1 s until it succeeds; fails after timeout_s
#   wait_within SECONDS CMD... the same with a bound of its own
#   start_group VAR CMD...     starts CMD in a process group of its own (stdin from /dev/null;
#                              redirect the call for its output); VAR gets its id (= its pid).
#                              A shell function runs in a subshell that ends its own groups.
#   end_group ID               ends that group: TERM, then KILL after 10 s; sets group_status
#   run_group CMD...           CMD in a group of its own, waited for: a signal ends it with us
#   start_x [--xft-dpi DPI] [WxHxD]   Xvfb on a display of its choosing, DISPLAY exported
#   try_start_x [...]          the same, but fails (its log in $work/xvfb.log) instead of exiting
#   start_session_bus          a private dbus-daemon, DBUS_SESSION_BUS_ADDRESS exported
#   try_start_session_bus      the same, but fails (its log in $work/bus.log) instead of exiting
#   use_wine_prefix PREFIX     `wineserver -k` for PREFIX at exit (end_wine_prefix PREFIX: now)
#   at_exit CMD                runs CMD (a string) at exit, before the groups end; it may set
#                              `status`, the exit status
#
# A run of scripts/test shares DT_TEST_RUN_DIR, where each group and Wine prefix is noted while it
# lives, so that the run's own clean-up (end_run) can end what a step killed with KILL had no
# chance to end itself; group_alive ID STARTED tells whether a group noted so is still there.

timeout_s=${E2E_TIMEOUT:-30}
[[ $timeout_s =~ ^[1-9][0-9]*$ ]] || { echo "E2E_TIMEOUT must be a number of seconds, not '$timeout_s'" >&2; exit 2; }
work=$(mktemp -d -t dt-test-XXXXXX)
servers_owner=$BASHPID
servers_groups=() servers_prefixes=() servers_exit_commands=()
declare -gA servers_started=()

# Runs "$@" every 0.1 s until it succeeds; fails once SECONDS have gone by.
wait_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
wait_for() { wait_within "$timeout_s" "$@"; }

# The state and start time (clock ticks after boot) of process ID, if there is one.
process_state() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  set -- ${stat##*) }
  echo "$1 ${20}"
}
# Whether process group ID, whose leader started at STARTED, still has a living member. (A group's
# number is not handed out again while the group has members; once its leader is gone, a process
# with that number and another start time is someone else's.)
group_alive() {
  local pid state leader
  leader=$(process_state "$1") && [ "${leader#* }" != "$2" ] && return 1
  for pid in $(pgrep -g "$1" 2>/dev/null); do
    state=$(process_state "$pid") && [ "${state%% *}" != Z ] && return 0
  done
  return 1
}

start_group() {
  local servers_var=$1 servers_id
  shift
  set -m   # job control: the job gets a process group of its own, in our session
  if declare -F -- "$1" >/dev/null; then
    # A function of ours runs in a subshell that ends the groups it starts itself.
    (
      servers_groups=() servers_prefixes=() servers_exit_commands=() servers_started=()
      servers_traps
      "$@"
    ) </dev/null &
  else
    "$@" </dev/null &
  fi
  servers_id=$!
  set +m
  servers_groups+=("$servers_id")
  servers_started[$servers_id]=$(process_state "$servers_id" | cut -d' ' -f2)
  [ -z "${DT_TEST_RUN_DIR:-}" ] || echo "${servers_started[$servers_id]}" >"$DT_TEST_RUN_DIR/group.$servers_id"
  printf -v "$servers_var" %s "$servers_id"
}

group_status=0
end_group() {
  local id=$1 i
  group_status=0
  [[ $id =~ ^[1-9][0-9]*$ ]] || return 0
  local started=${servers_started[$id]:-}
  if group_alive "$id" "$started"; then
    kill -TERM -- "-$id" 2>/dev/null || true
    wait_within 10 eval "! group_alive $id '$started'" || kill -KILL -- "-$id" 2>/dev/null || true
  fi
  wait "$id" 2>/dev/null || group_status=$?
  [ -z "${DT_TEST_RUN_DIR:-}" ] || rm -f "$DT_TEST_RUN_DIR/group.$id"
  for i in "${!servers_groups[@]}"; do [ "${servers_groups[$i]}" != "$id" ] || unset 'servers_groups[i]'; done
  return 0
}

run_group() {
  local id status
  start_group id "$@"
  status=0
  wait "$id" || status=$?
  end_group "$id"   # what it left behind in its group
  return $status
}

try_start_x() {
  local dpi="" screen=1024x768x24
  if [ "${1:-}" = --xft-dpi ]; then dpi=$2; shift 2; fi
  [ $# -eq 0 ] || screen=$1
  command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/install-deps gui)" >&2; exit 2; }
  rm -f "$work/display"
  start_group xvfb_pid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1
  wait_for test -s "$work/display" || { end_group "$xvfb_pid"; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -merge || true
}
start_x() {
  try_start_x "$@" && return
  echo "FAIL - Xvfb did not start within ${timeout_s}s" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

try_start_session_bus() {
  command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing (scripts/install-deps gui)" >&2; exit 2; }
  rm -f "$work/bus"
  start_group bus_pid dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$work/bus" >"$work/bus.log" 2>&1
  wait_for test -s "$work/bus" || { end_group "$bus_pid"; return 1; }
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
}
start_session_bus() {
  try_start_session_bus && return
  echo "FAIL - the session bus did not start within ${timeout_s}s" >&2
  cat "$work/bus.log" >&2
  exit 1
}

use_wine_prefix() {
  servers_prefixes+=("$1")
  [ -z "${DT_TEST_RUN_DIR:-}" ] || printf '%s\n' "$1" >"$DT_TEST_RUN_DIR/wine.$(printf %s "$1" | md5sum | cut -c1-16)"
}
# Ends the Wine server of PREFIX, and with it every Windows program running in it.
end_wine_prefix() { WINEPREFIX=$1 timeout 20 wineserver -k 2>/dev/null; true; }

at_exit() { servers_exit_commands+=("$1"); }

servers_exit() {
  local status=$? i command
  set +e
  trap - EXIT INT TERM HUP
  for command in "${servers_exit_commands[@]}"; do eval "$command"; done
  for command in "${servers_prefixes[@]}"; do end_wine_prefix "$command"; done
  for i in $(printf '%s\n' "${!servers_groups[@]}" | sort -rn); do end_group "${servers_groups[$i]}"; done
  [ "$BASHPID" != "$servers_owner" ] || rm -rf "$work"
  exit "$status"
}
servers_traps() {
  trap servers_exit EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
}
servers_traps

# The run's last clean-up (scripts/test): every group and Wine prefix its steps left noted.
end_run() {
  local note
  for note in "$DT_TEST_RUN_DIR"/wine.*; do [ -e "$note" ] && end_wine_prefix "$(cat "$note")"; done
  for note in "$DT_TEST_RUN_DIR"/group.*; do
    [ -e "$note" ] || continue
    if group_alive "${note##*.}" "$(cat "$note")"; then kill -KILL -- "-${note##*.}" 2>/dev/null || true; fi
    rm -f "$note"
  done
}
