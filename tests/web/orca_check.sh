#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page with a real screen reader: Orca reading the browser's accessibility tree (Debian's
# Chromium, or with --firefox Debian's Firefox ESR, which are to read alike), on an X server,
# a session bus and an accessibility bus of the test's own, speaking through speech-dispatcher
# into a file (a generic module of the test's own; ALSA's null device, as there is no sound card).
# Asserted on what Orca speaks: the page's one landmark and one heading on load, then after each
# click exactly the form's announcement, once (a digit, the comma, "стереть", "Проверка", "Далее"
# with the whole new exercise), and nothing for a click that changes nothing; and after each
# announcement the line Orca shows on a braille display (read from its debug output): the same words.
# With --late, the page as its site serves it over HTTP, its program held back (held_server.py) until
# the page's document is in the browser's tree, and Orca not held: asserted on what Orca reads on
# load alone, the whole card, which the page must not report loaded before its mirror is there.
#
#   tests/web/orca_check.sh [--firefox] [--late] build-web/index.html    (--late: build-web/site beside it)
set -uo pipefail
late="" browser=chromium
while [ $# -gt 1 ]; do
  case $1 in
    --late) late=1 ;;
    --firefox) browser=firefox-esr ;;
    *) break ;;
  esac
  shift
done
[ $# -eq 1 ] || { echo "usage: $0 [--firefox] [--late] PAGE.html" >&2; exit 2; }
page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
timeout_s=${E2E_TIMEOUT:-30}
for tool in Xvfb dbus-daemon orca speech-dispatcher "$browser" xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL - $tool is missing (scripts/install-deps web)"; echo "0 passed, 1 failed"; exit 1; }
done

. "$source_dir/tests/lib/servers.sh"
. "$source_dir/tests/lib/orca_braille.sh"
. "$source_dir/tests/lib/announcements.sh"
trap 'exit 1' INT TERM
# Runs "$@" in a process group of its own, output to $work/NAME.log.
start() {
  local name=$1 id
  shift
  start_group id "$@" >"$work/$name.log" 2>&1 9>&-
}

passed=0 failed=0
pass() { echo "ok   - $*"; passed=$((passed + 1)); }
fail() { echo "FAIL - $*"; failed=$((failed + 1)); }
finish() { echo "$passed passed, $failed failed"; [ "$failed" -eq 0 ]; exit; }

export HOME=$work/home XDG_RUNTIME_DIR=$work/run GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/speech/modules" "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"
if locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then export LANG=ru_RU.UTF-8; else export LANG=C.UTF-8; fi
unset LC_ALL LANGUAGE

# --- the X server, the buses ------------------------------------------------------------------
try_start_x 1024x768x24 || { fail "Xvfb did not start"; finish; }
try_start_session_bus || { fail "no session bus"; finish; }
start a11y /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | grep -q unix
}
wait_for a11y_bus || { fail "no accessibility bus"; finish; }

# --- speech into a file -----------------------------------------------------------------------
speech=$work/speech.log
: >"$speech"
cat >"$work/speech/speechd.conf" <<EOF
DefaultModule testlog
AddModule "testlog" "sd_generic" "$work/speech/modules/testlog.conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultLanguage "ru"
EOF
cat >"$work/speech/modules/testlog.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $speech"
GenericCmdDependency "printf"
GenericLanguage "ru" "ru" "UTF8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
EOF
start speechd speech-dispatcher --spawn -s -t 0 -C "$work/speech"
wait_for test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || { fail "speech-dispatcher did not start"; finish; }

# A fresh Firefox profile in DIR: no first-run, welcome or default-browser pages, no update, report
# or other request of its own (every connection goes to a proxy on a closed local port), no session
# to restore, and its accessibility never turned off.
firefox_profile() {
  mkdir -p "$1"
  local pref
  for pref in '"accessibility.force_disabled", -1' '"app.normandy.enabled", false' \
      '"app.update.disabledForTesting", true' '"browser.aboutwelcome.enabled", false' \
      '"browser.newtabpage.enabled", false' '"browser.region.update.enabled", false' \
      '"browser.safebrowsing.downloads.enabled", false' '"browser.safebrowsing.malware.enabled", false' \
      '"browser.safebrowsing.phishing.enabled", false' '"browser.search.update", false' \
      '"browser.sessionstore.resume_from_crash", false' '"browser.shell.checkDefaultBrowser", false' \
      '"browser.startup.homepage_override.mstone", "ignore"' '"browser.startup.page", 0' \
      '"browser.translations.automaticallyPopup", false' '"datareporting.policy.dataSubmissionEnabled", false' \
      '"datareporting.healthreport.uploadEnabled", false' '"extensions.update.enabled", false' \
      '"media.gmp-manager.updateEnabled", false' '"network.captive-portal-service.enabled", false' \
      '"network.connectivity-service.enabled", false' '"network.dns.disablePrefetch", true' \
      '"network.prefetch-next", false' '"network.proxy.type", 1' '"network.proxy.http", "127.0.0.1"' \
      '"network.proxy.http_port", 9' '"network.proxy.ssl", "127.0.0.1"' '"network.proxy.ssl_port", 9' \
      '"network.proxy.share_proxy_settings", true' '"network.proxy.allow_hijacking_localhost", false' \
      '"startup.homepage_welcome_url", ""' '"startup.homepage_welcome_url.additional", ""' \
      '"toolkit.startup.max_resumed_crashes", -1' '"toolkit.telemetry.reportingpolicy.firstRun", false'; do
    echo "user_pref($pref);"
  done >"$1/user.js"
}

# --- Orca (never --replace: it ends every Orca of the user, in every session), then the page ------
# Orca reads a page (its summary, then say-all) when the browser reports the document loaded, from
# what the tree holds by the time Orca gets to it (the page's mirror is there by its load, which
# --late asserts); on a busy machine (the steps of `make test` side by side) Orca may also speak
# the window before the browser has the page's title, as "Untitled - Chromium". So Orca is held
# (SIGSTOP, once it listens for the events it asks for) while the browser opens the page, and let go
# once the browser's accessibility tree holds the whole mirror; it then takes the browser's events
# as they came, on the page as it stands.
. "$source_dir/tests/lib/orca_turn.sh"
take_orca_turn $((timeout_s * 4)) || { fail "Orca was not free"; finish; }
braille_prepare "$work"
start_group orca_pid "${braille_orca[@]}" orca "${braille_options[@]}" -u "$work/orca" >"$work/orca.log" 2>&1 9>&-
# Sent TERM, an idle Orca may take longer than the 10 s a group is given to end; it keeps nothing
# of this run, so at the end it is killed.
stop_orca() { kill -KILL -- "-$orca_pid" 2>/dev/null; wait "$orca_pid" 2>/dev/null; }
at_exit stop_orca
wait_for grep -q . "$speech" || { fail "Orca said nothing on start"; finish; }
# Orca registers its default script's listeners with the registry one by one, window:destroy last
# (Orca 43 and 48; the registry lists it as "Window:Destroy:"), after it has spoken its greeting.
a11y_address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
  sed -n 's/^ *string "\(.*\)"$/\1/p')
orca_listens() {
  dbus-send --bus="$a11y_address" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
    org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -qF '"Window:Destroy'
}
wait_for orca_listens || { fail "Orca does not listen for window:destroy"; finish; }
url="file://$page"
if [ -n "$late" ]; then
  # Orca is not held; the program's script is served only once the page's document is in
  # the browser's tree, by when a page that let its load come before its program would have been
  # reported loaded, for Orca to read empty.
  start site /usr/bin/python3 "$source_dir/tests/web/held_server.py" "$(dirname "$page")/site" "$work/go" "$work/port"
  wait_for test -s "$work/port" || { fail "the site's server did not start"; finish; }
  url="http://127.0.0.1:$(cat "$work/port")/page.html"
else
  kill -STOP -- "-$orca_pid"
fi
# The browser as a kiosk window filling the screen, on a fresh profile in the scratch folder, with
# its accessibility on and nothing of its own to fetch or show first.
if [ "$browser" = chromium ]; then
  app_name=Chromium
  start browser chromium --kiosk --force-renderer-accessibility --no-first-run --no-default-browser-check \
    --disable-background-networking --disable-component-update --disable-sync --disable-gpu \
    --disable-features=Translate --password-store=basic --user-data-dir="$work/profile" \
    --window-position=0,0 $([ "$(id -u)" -eq 0 ] && echo --no-sandbox) "$url"
else
  app_name=Firefox
  firefox_profile "$work/profile"
  start browser env GNOME_ACCESSIBILITY=1 MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --no-remote \
    --profile "$work/profile" --kiosk "$url"
fi
# On a screen with no window manager nothing gives a window the keyboard focus but the program
# itself: Chromium takes it as its window appears, Firefox not always (Firefox 153 on Debian 13
# never), and it reports its window active only with it. Orca 48 presents a live region only in the
# document of the active window (the web script's handleAsLiveRegion: "Live region source is not in
# active tab"), so Firefox's window is given the focus as a window manager would.
focus_browser() {
  [ "$browser" = chromium ] && return
  wait_for xdotool search --onlyvisible --class firefox windowfocus --sync >/dev/null 2>&1
}
if [ -n "$late" ]; then
  run_group /usr/bin/python3 "$source_dir/tests/web/mirror_in_tree.py" "$timeout_s" "$app_name" "" >"$work/document.log" 2>&1 9>&- ||
    { fail "the page's document: $(tr '\n' '|' <"$work/document.log")"; finish; }
  focus_browser || { fail "Firefox's window did not take the focus"; finish; }
  touch "$work/go"
fi
[ -n "$late" ] || {
mirror_status=0
run_group /usr/bin/python3 "$source_dir/tests/web/mirror_in_tree.py" "$timeout_s" "$app_name" "Выход" >"$work/mirror.log" 2>&1 9>&- ||
  mirror_status=$?
focus_status=0
[ "$mirror_status" -ne 0 ] || focus_browser || focus_status=1
kill -CONT -- "-$orca_pid"
[ "$mirror_status" -eq 0 ] || { fail "the page's mirror: $(tr '\n' '|' <"$work/mirror.log")"; finish; }
[ "$focus_status" -eq 0 ] || { fail "Firefox's window did not take the focus"; finish; }
}

heard() { grep -c '' "$speech"; }
more_than() { [ "$(heard)" -gt "$1" ]; }
said() { grep -qxF -- "$1" "$speech"; }
if wait_for said "Деление десятичных дробей" && wait_for grep -qE '1 (ориентир|landmark), 1 (заголовок|heading)' "$speech"; then
  pass "on load Orca tells of the page's one landmark and one heading, and reads the heading"
else
  fail "on load: $(tr '\n' '|' <"$speech" | cut -c1-400)"
fi
# Say-all on load reads the whole mirror; the clicks start once it has read the last key and its role.
read_to_end() { [ "$(grep -A1 -xF "Выход" "$speech" | grep -c '')" -ge 2 ]; }
wait_for read_to_end || fail "Orca did not read the page to its end"
if [ -n "$late" ]; then
  # Say-all read the exercise (the dividend, "разделить на", the divisor and "равно", with whatever
  # the screen reader says between them) and every key as a button.
  read_all=$(paste -sd/ "$speech")
  if [[ "/$read_all/" =~ /[0-9\ ]+(\ запятая\ [0-9\ ]+)?/([^/]*/){0,2}разделить\ на/([^/]*/){0,2}0\ запятая\ (0\ )*1\ равно/ ]]; then
    pass "on load Orca reads the exercise"
  else
    fail "on load Orca did not read the exercise: $read_all"
  fi
  key_read() { grep -A1 -xF -- "$1" "$speech" | grep -qxE '(нажимаемая )?кнопка|push button'; }
  missing=""
  for key in Проверка Далее 7 8 9 4 5 6 1 2 3 0 запятая стереть Выход; do key_read "$key" || missing+=" $key"; done
  if [ -z "$missing" ]; then pass "on load Orca reads every key as a button"; else fail "on load Orca did not read the keys$missing: $read_all"; fi
  finish
fi

# A key's centre on the screen, from the layout's table: the card stands at 120, 40.
centre() {
  awk -v name="\"$1\"" -F'[{},]' '/SpeedButton/ && $2 ~ name { gsub(/ /, ""); print 120 + $4 + int($6 / 2), 40 + $5 + int($7 / 2); exit }' \
    "$source_dir/ui/layout.cpp"
}
# Clicks control $1 and expects Orca to say exactly $2 (a regex, whole lines joined by " / ") for it;
# an empty $2: nothing, which the next click checks. Each click's words are all that is heard since
# the last words checked, so that whatever Orca says late (an announcement said twice) fails the next.
since=""
click() {
  local at before words now
  at=$(centre "$1")
  [ -n "$at" ] || { fail "no control $1 in ui/layout.cpp"; return; }
  before=${since:-$(heard)}
  shown=$(braille_count)
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  if [ -z "$2" ]; then
    since=$before
    return
  fi
  wait_for more_than "$before"
  # Orca speaks each announcement as one utterance: wait a moment longer only if it is still coming.
  wait_for grep -qE -- "$2" <(tail -n +"$((before + 1))" "$speech") || true
  now=$(heard)
  since=$now
  words=$(sed -n "$((before + 1)),${now}p" "$speech" | paste -sd/ - | sed 's|/| / |g')
  if [[ "$words" =~ ^($2)$ ]]; then pass "$1: Orca says \"$words\""; else fail "$1: Orca says \"$words\", not /$2/"; fi
  # The braille display shows the same words, after one blank cell: Orca puts a live region's label
  # part before its words with a space, and that part is empty unless the region has a name other
  # than the words (liveregions.py, Orca 43 and 48), whatever the page does, in Chromium and Firefox
  # alike (the README's braille section says what was tried against it).
  if braille_shown "$shown" " $words"; then pass "$1: the braille line is ' $words'"; else fail "$1: the braille line is $(braille_since "$shown"), not ' $words'"; fi
}
# The round of tests/announcements.tsv as far as it holds for any exercise, each key clicked; the
# control a screen reader names so, by its spoken name or its caption in ui/layout.cpp.
control_of() {
  grep -oP '\{"\K\w+(?=", "[^"]*", "\Q'"$1"'\E"\})' "$source_dir/ui/layout.cpp" ||
    grep -oP '\{"\K\w+(?=", SpeedButton, [0-9, ]+"\Q'"$1"'\E")' "$source_dir/ui/layout.cpp"
}
while IFS=$'\t' read -r key _ _ words _; do
  [ "$words" = - ] && words=""     # nothing changes: nothing is heard
  click "$(control_of "$key")" "$words"
done < <(rows_for_any_exercise)
click Sbtn_dal '[0-9 ]+( запятая [0-9 ]+)? разделить на 0 запятая (0 )*1 равно'
click SB7 '7'                      # and nothing more of the new exercise before this key
finish
