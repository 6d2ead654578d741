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
# CLIENT (default screen_reader.py) is any such client: it is given the program's process, the
# timeout and a file of the rows of tests/announcements.tsv that hold for any exercise (the round it
# plays), and ends by pressing "Выход".
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait.
set -uo pipefail

[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 PROGRAM [CLIENT]" >&2; exit 2; }
program=$1
here=$(cd "$(dirname "$0")" && pwd)
client_script=${2:-$here/screen_reader.py}
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3   # the system's, which has the AT-SPI bindings
export PYTHONDONTWRITEBYTECODE=1   # the clients import atspi_client.py from here: no __pycache__ in the tree

for tool in "$launcher" "$python"; do
  command -v "$tool" >/dev/null || { echo "screen_reader.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "screen_reader.sh: pyatspi is missing (scripts/install-deps gui)" >&2; exit 2; }
. "$here/../lib/servers.sh"
. "$here/../lib/announcements.sh"

start_x 1024x768x24
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
start_session_bus
log=$work/app.log
start_group launcher_pid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1
start_group app_pid env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" >"$log" 2>&1

rows=$work/rows.tsv
rows_for_any_exercise >"$rows"
client=0
run_group "$python" "$client_script" "$app_pid" "$timeout_s" "$rows" || client=$?

ended() { ! kill -0 "$app_pid" 2>/dev/null; }
ended=false status=1
if wait_for ended; then
  ended=true
  end_group "$app_pid"
  status=$group_status
  if [ $status -eq 0 ]; then echo "ok   - \"Выход\" ends the program with status 0"; else echo "FAIL - \"Выход\" ended the program with status $status"; fi
else
  echo "FAIL - \"Выход\" did not end the program within ${timeout_s}s"
fi

if [ $client -ne 0 ] || [ $status -ne 0 ] || ! $ended; then
  [ -s "$log" ] && sed 's/^/  program: /' "$log"
  exit 1
fi
echo "all checks passed"
