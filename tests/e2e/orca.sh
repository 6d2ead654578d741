#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays one round with the real screen reader, Orca, and checks what it speaks: its own X server,
# session bus and accessibility bus, speech-dispatcher with a speech module of ours that writes
# every utterance to a file (and an ALSA device that plays nothing), Orca with settings of its own
# in Russian, and the program. The round: the window's name as it appears; the exercise line read
# with Orca's flat review, the empty answer and the comma as a word in it; the answer typed by
# clicks, and a key pressed through flat review ("click the reviewed item"), each heard as it grows;
# the verdict; after "Далее", the whole new exercise, once. No role word before an announcement.
#
#   tests/e2e/orca.sh PROGRAM
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait. Orca allows one instance per user, so a
# second run waits for the first to end (at most 4 × E2E_TIMEOUT).
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$(realpath "$1")
timeout_s=${E2E_TIMEOUT:-30}
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-daemon xdotool orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic "$launcher"; do
  command -v "$tool" >/dev/null || { echo "orca.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8' || { echo "orca.sh: the locale ru_RU.UTF-8 is missing (scripts/install-deps gui)" >&2; exit 2; }

work=$(mktemp -d -t dt-orca-XXXXXX)
pids=()
failures=0
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
die() {
  echo "FAIL - $*"
  echo "  what Orca spoke:"; sed 's/^/    /' "$spoken" 2>/dev/null
  [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
  [ -s "$work/orca.log" ] && sed 's/^/  orca: /' "$work/orca.log" | tail -20
  exit 1
}

# Runs "$@" every 0.1 s until it succeeds; fails after SECONDS.
wait_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
wait_for() { wait_within "$timeout_s" "$@"; }

# --- the servers ----------------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for test -s "$work/display" || die "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
pids+=($!)
wait_for test -s "$work/bus" || die "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

# Everything the screen reader and the speech server keep, in folders of this run.
mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
  XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru GSETTINGS_BACKEND=memory
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR SPEECHD_ADDRESS

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)

# speech-dispatcher with one module, ours: every utterance, one a line, into $spoken.
spoken=$work/spoken
: >"$spoken"
mkdir -p "$work/speechd/modules" "$work/speechd/log"
cat >"$work/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "utterances" "sd_generic" "utterances.conf"
DefaultModule "utterances"
LanguageDefaultModule "ru" "utterances"
DefaultLanguage "ru"
LogDir "$work/speechd/log"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
EOF
cat >"$work/speechd/modules/utterances.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$spoken'"
AddVoice "ru" "MALE1" "ru"
DefaultVoice "ru"
GenericLanguage "ru" "ru" "utf-8"
GenericMaxChunkLength 100000
GenericDelimiters "\\n"
EOF
speech-dispatcher -s -t 0 -C "$work/speechd" >"$work/speechd.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || die "speech-dispatcher did not start"

# --- Orca ---------------------------------------------------------------------------------------
# One Orca per user: never --replace (it would end every other Orca of the user, in every session).
others() { pgrep -u "$(id -u)" -x orca >/dev/null; }
mkdir -p "$work/orca"
orca_pid=""
for _ in 1 2 3 4; do
  wait_for eval '! others' || continue
  orca -u "$work/orca" >"$work/orca.log" 2>&1 &
  orca_pid=$!
  wait_for test -s "$spoken" && break
  kill "$orca_pid" 2>/dev/null; wait "$orca_pid" 2>/dev/null; orca_pid=""
done
[ -n "$orca_pid" ] || die "Orca did not start speaking (another Orca of this user running?)"
pids+=("$orca_pid")

echo "--- orca started"; cat "$spoken"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
sleep 5
echo "--- app started"; cat "$spoken"
key() { xdotool keydown "$@"; sleep 0.15; xdotool keyup "$@"; }
key KP_Up; sleep 2
echo "--- KP_Up"; cat "$spoken"
key KP_Page_Up; sleep 2
key KP_Page_Up; sleep 2
key KP_Page_Up; sleep 2
echo "--- KP_Page_Up x3"; cat "$spoken"
xdotool mousemove 169 448 click 1; sleep 2
echo "--- click 7"; cat "$spoken"
xdotool mousemove 241 568 click 1; sleep 2
echo "--- click ,"; cat "$spoken"
xdotool mousemove 192 248 click 1; sleep 2
echo "--- click check"; cat "$spoken"
xdotool mousemove 440 248 click 1; sleep 2
echo "--- click next"; cat "$spoken"
