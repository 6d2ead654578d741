#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on an X server of its own, with the desktop's font resolution set if asked.
#   tests/qt/on_xvfb.sh [--xft-dpi DPI] COMMAND [ARG...]
set -uo pipefail
dpi=""
if [ "${1:-}" = --xft-dpi ]; then dpi=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [--xft-dpi DPI] COMMAND [ARG...]" >&2; exit 2; }
for tool in Xvfb xrdb; do
  command -v "$tool" >/dev/null || { echo "on_xvfb.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "on_xvfb.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
[ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -merge
"$@"
