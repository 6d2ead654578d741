#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Opens a page in Debian's Chromium as a kiosk window filling the screen from its top-left corner,
# with a fresh profile that is removed afterwards; ends (and ends Chromium) on TERM.
#
#   tests/web/browser.sh PAGE.html
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE.html" >&2; exit 2; }
[ -f "$1" ] || { echo "browser.sh: no page $1 (make web)" >&2; exit 2; }
command -v chromium >/dev/null || { echo "browser.sh: chromium is missing (scripts/install-deps web)" >&2; exit 2; }

page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
profile=$(mktemp -d -t dt-kiosk-XXXXXX)
flags=(--kiosk --no-first-run --no-default-browser-check --disable-background-networking
       --disable-component-update --disable-sync --disable-quic --disable-gpu --disable-features=Translate
       --password-store=basic --window-position=0,0 --user-data-dir="$profile")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)   # Chromium's sandbox refuses to run as root

browser=""
finish() {
  [ -n "$browser" ] && kill "$browser" 2>/dev/null && wait "$browser" 2>/dev/null
  browser=""
  # The browser's helpers may write to the profile for a moment after it ended.
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$profile" 2>/dev/null
    [ -e "$profile" ] || break
    sleep 0.2
  done
}
trap 'finish; exit 0' TERM INT
trap finish EXIT
# Without a desktop session Chromium complains of a missing D-Bus on every start; those lines go.
chromium "${flags[@]}" "file://$page" 2> >(grep -v -E 'dbus/|Fontconfig' >&2) &
browser=$!
wait "$browser"
