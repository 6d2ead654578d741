#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on an X server of its own, with the desktop's font resolution set if asked.
#   tests/qt/on_xvfb.sh [--xft-dpi DPI] COMMAND [ARG...]
set -uo pipefail
dpi=()
if [ "${1:-}" = --xft-dpi ]; then dpi=(--xft-dpi "$2"); shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [--xft-dpi DPI] COMMAND [ARG...]" >&2; exit 2; }
command -v xrdb >/dev/null || { echo "on_xvfb.sh: xrdb is missing (scripts/install-deps gui)" >&2; exit 2; }
. "$(dirname "$0")/../lib/servers.sh"
start_x "${dpi[@]}" 1280x1400x24
export QT_QPA_PLATFORM=xcb
run_group "$@"
