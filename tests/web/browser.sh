#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Opens a page in Debian's Chromium as a kiosk window filling the screen from its top-left corner,
# with a fresh profile that is removed afterwards; ends (and ends Chromium) on TERM. Chromium runs
# in a process group of its own with every helper it forks; its crash handlers, which leave for
# sessions of their own, keep their reports in the scratch folder too and are ended before it goes.
#
#   tests/web/browser.sh PAGE.html
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE.html" >&2; exit 2; }
[ -f "$1" ] || { echo "browser.sh: no page $1 (make web)" >&2; exit 2; }
command -v chromium >/dev/null || { echo "browser.sh: chromium is missing (scripts/install-deps web)" >&2; exit 2; }

page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../lib/servers.sh"
trap 'exit 0' TERM INT   # the caller ending the browser is the usual end

flags=(--kiosk --no-first-run --no-default-browser-check --disable-background-networking
       --disable-component-update --disable-sync --disable-quic --disable-gpu --disable-features=Translate
       --password-store=basic --window-position=0,0 --user-data-dir="$work/profile")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)   # Chromium's sandbox refuses to run as root

# Chromium's crash handlers, found by their database, which Chromium keeps under XDG_CONFIG_HOME.
crash_handlers() { pgrep -f -- "--database=$work/config/"; }
# At exit: Chromium's group, then its crash handlers (they end by themselves once it has).
end_browser() {
  end_group "$browser"
  wait_within 10 eval '! crash_handlers >/dev/null' || kill -KILL $(crash_handlers) 2>/dev/null
}
browser=""
at_exit end_browser
# Without a desktop session Chromium complains of a missing D-Bus on every start; those lines go.
start_group browser env XDG_CONFIG_HOME="$work/config" chromium "${flags[@]}" "file://$page" \
  2> >(grep -v -E 'dbus/|Fontconfig' >&2)
wait "$browser"
