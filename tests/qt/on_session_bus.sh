#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a D-Bus session bus of its own.
#   tests/qt/on_session_bus.sh COMMAND [ARG...]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
. "$(dirname "$0")/../lib/servers.sh"
start_session_bus
run_group "$@"
