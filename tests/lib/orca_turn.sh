# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Orca runs once per user: it will not start beside another Orca of the same user, and its
# --replace would end every Orca of the user, in every session. So a test that starts Orca first
# takes its turn (sourced: `. tests/lib/orca_turn.sh`):
#
#   take_orca_turn SECONDS     waits, at most SECONDS each, for every other test of the user that
#                              took a turn to end (one lock, held on descriptor 9 until the script
#                              ends), then for any other Orca of the user to end; fails with a
#                              message on standard error
#
# Start what follows with descriptor 9 closed (`9>&-`), so that nothing outlives the script with
# the lock.

take_orca_turn() {
  local bound=$1 deadline
  command -v flock >/dev/null || { echo "flock is missing (util-linux)" >&2; return 1; }
  exec 9>"${TMPDIR:-/tmp}/decimal-trainer-orca.$(id -u).lock"
  flock -w "$bound" 9 || { echo "another test kept Orca for ${bound}s" >&2; return 1; }
  deadline=$((SECONDS + bound))
  while pgrep -u "$(id -u)" -x orca >/dev/null; do
    [ $SECONDS -lt "$deadline" ] || { echo "another Orca of this user kept running for ${bound}s" >&2; return 1; }
    sleep 0.2
  done
}
