#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays one round with the real screen reader, Orca, and checks what it speaks: its own X server,
# session bus and accessibility bus, speech-dispatcher with a speech module of ours that writes
# every utterance to a file (and ALSA's null device, as there is no sound card), Orca in Russian
# with settings of its own, and the program. The round: the window's name as it appears; the
# exercise line read in Orca's flat review, with the comma as a word and the empty answer; the
# answer, its first key pressed through flat review ("click the reviewed item", the pointer routed
# to it first on Orca 43), the rest clicked, heard as it grows; the verdict; after "Далее", the whole new
# exercise, once, as the screen then shows it. No role word is spoken ("уведомление"), and no
# announcement twice. It holds for Orca 43 (a notice in a status line, Qt 6.4) and Orca 48 (Qt 6.8's
# announcement event) alike.
# After each announcement, the line Orca shows on a braille display (read from its debug output),
# as the program's way of announcing (its window's last child tells which) has Orca show it: the
# announcement as the screen writes it ("37,", "верно", "15,19 : 0,001 ="), except after the click
# through flat review where the program announces with the announcement event: Orca 48 shows there
# the words it flashed, as it cannot tell what made the written line change.
#
#   tests/e2e/orca.sh PROGRAM
#
# E2E_TIMEOUT (seconds, default 30) bounds every wait. Orca runs once per user: runs of this test
# take turns, and wait for another Orca of the user to end.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$(realpath "$1")
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xset dbus-daemon xdotool flock orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic "$launcher"; do
  command -v "$tool" >/dev/null || { echo "orca.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done
locale -a 2>/dev/null | grep -qixF ru_RU.utf8 || { echo "orca.sh: the locale ru_RU.UTF-8 is missing (scripts/install-deps gui)" >&2; exit 2; }

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/servers.sh"
. "$here/../lib/orca_turn.sh"
. "$here/../lib/orca_braille.sh"
. "$here/../lib/announcements.sh"
spoken=$work/spoken   # every utterance, one a line
failures=0

pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
die() {
  echo "FAIL - $*"
  echo "  what Orca spoke:"; sed 's/^/    /' "$spoken" 2>/dev/null
  [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
  [ -s "$work/orca.log" ] && tail -n 20 "$work/orca.log" | sed 's/^/  orca: /'
  exit 1
}

# --- the servers ----------------------------------------------------------------------------------
start_x
xset r off   # no key repeats while a key is held
start_session_bus

# Everything the screen reader and the speech server keep, in folders of this run.
mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
  XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru GSETTINGS_BACKEND=memory
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR SPEECHD_ADDRESS

start_group launcher_pid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1

# speech-dispatcher with one module, ours: every utterance, one a line, into $spoken, as the
# system's configuration would hand it to a voice (its punctuation and symbol rules included). Its
# charset is "UTF8": speech-dispatcher 0.12's generic module garbles a lone character given "utf-8".
: >"$spoken"
mkdir -p "$work/speechd/modules" "$work/speechd/log"
cat >"$work/speechd/speechd.conf" <<CONF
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
CONF
cat >"$work/speechd/modules/utterances.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$spoken'"
AddVoice "ru" "MALE1" "ru"
DefaultVoice "ru"
GenericLanguage "ru" "ru" "UTF8"
GenericMaxChunkLength 100000
GenericDelimiters "\\n"
CONF
start_group speechd_pid speech-dispatcher -s -t 0 -C "$work/speechd" >"$work/speechd.log" 2>&1
wait_for test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || die "speech-dispatcher did not start"

# --- Orca ---------------------------------------------------------------------------------------
take_orca_turn $((timeout_s * 4)) || die "Orca was not free"
braille_prepare "$work"
speaking_or_gone() { [ -s "$spoken" ] || ! kill -0 "$orca_pid" 2>/dev/null; }
orca_pid=""
for _ in 1 2 3; do   # a user's Orca started meanwhile (by hand) makes ours give up
  start_group orca_pid "${braille_orca[@]}" orca "${braille_options[@]}" -u "$work/orca" >"$work/orca.log" 2>&1 9>&-
  wait_for speaking_or_gone
  [ -s "$spoken" ] && break
  end_group "$orca_pid"
  orca_pid=""
  take_orca_turn $((timeout_s * 2)) || die "Orca was not free"
done
[ -n "$orca_pid" ] || die "Orca did not start speaking"
# Sent TERM, an idle Orca may take longer than the 10 s a group is given to end; it keeps nothing
# of this run, so at the end it is killed.
stop_orca() { kill -KILL -- "-$orca_pid" 2>/dev/null; wait "$orca_pid" 2>/dev/null; }
at_exit stop_orca

# --- hearing it -----------------------------------------------------------------------------------
# Utterances are taken in order: each wait looks only at those after the last one taken.
taken=0 said=""
# Takes the next utterance into $said (without the full stop Orca ends a phrase with), waiting for it;
# where none comes, $said says so (not the utterance before).
next_said() {
  local deadline=$((SECONDS + timeout_s))
  until [ "$(wc -l <"$spoken")" -gt "$taken" ]; do
    [ $SECONDS -lt $deadline ] || { said="(nothing in ${timeout_s} s)"; return 1; }
    sleep 0.05
  done
  taken=$((taken + 1))
  said=$(sed -n "${taken}p" "$spoken")
  said=${said%.}
}
# Moves down the flat review a line at a time until the line said matches the regular expression
# $1 (whole), at most $2 lines; BASH_REMATCH then holds its parts.
line_until() {
  local n
  for ((n = 0; n < $2; n++)); do
    [[ $said =~ ^$1$ ]] && return 0
    next_line || return 1
  done
  [[ $said =~ ^$1$ ]]
}
# A key as a hand presses it: held 0.15 s (the X server repeats no key: see xset below).
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# Orca's flat review (desktop layout): the current line, the next line, the next item, each taking
# what it reads. (Orca echoes the name of a key that does not move the review: KP_Divide, KP_Subtract.)
this_line() { press KP_Up; next_said; }
next_line() { press KP_Page_Up; next_said; }
next_item() { press KP_Right; next_said; }
# Clicking the reviewed item, as a pupil does it (KP_Divide), which takes what the click announces
# (after the key's echo, on Orca 43). Orca 43 clicks with the mouse: the pointer is routed to the item first
# (Orca+KP_Divide, silent). It counts a click that leaves the pointer where it was as failed, and
# clicks again (at the item's middle, then by its action): a click from elsewhere, made while the
# pointer's move has not yet reached the X server, or slowed by the accessibility registry, which
# waits for Orca's answer to the key's release while Orca waits for the click, types two or three
# digits for one key. So the pointer starts on the item, and the key is held until the click is
# heard. Orca 48 clicks by the item's action ("press") and routes the pointer only to a character of
# an item's text, which the items do not have: the pointer stays where it was, proof that the
# action pressed the key.
orca_major=$(orca --version 2>/dev/null | grep -oE '[0-9]+' | head -n1)
[[ $orca_major =~ ^[0-9]+$ ]] || die "cannot tell the version of Orca: $(orca --version 2>&1)"
pointer() { xdotool getmouselocation | cut -d' ' -f1-2; }
pointer_moved() { [ "$(pointer)" != "x:0 y:0" ]; }
click_item() {
  local heard=0
  xdotool mousemove --sync 0 0
  if [ "${orca_major:-0}" -le 43 ]; then
    xdotool keydown Insert
    press KP_Divide
    xdotool keyup Insert
    wait_for pointer_moved || return 1
  fi
  xdotool keydown KP_Divide
  sleep 0.15
  if [ "${orca_major:-0}" -le 43 ]; then next_said && next_said && heard=1; else next_said && heard=1; fi
  xdotool keyup KP_Divide
  [ $heard = 1 ] || return 1
  [ "${orca_major:-0}" -le 43 ] || ! pointer_moved
}
# Leaving the review takes Orca's "leaving flat review" (after the key's echo, on Orca 43).
leave_review() {
  press KP_Subtract
  if [ "${orca_major:-0}" -le 43 ]; then next_said && next_said; else next_said; fi
}

# The centre of each key in the window, by what it writes ("b" is "стереть").
declare -A button=(
  [7]="49 408" [8]="121 408" [9]="193 408" [4]="49 448" [5]="121 448" [6]="193 448"
  [1]="49 488" [2]="121 488" [3]="193 488" [0]="49 528" [,]="121 528" [b]="193 528"
  [next]="320 208" [check]="72 208" [exit]="320 528"
)
# A click as a hand makes it, the button held 0.3 s: the accessibility registry finds a button
# pressed by looking at the pointer every 0.1 s, and tells Orca of the clicks it finds (which Orca 48
# takes as the cause of what changes next).
click() {
  local at
  read -ra at <<<"${button[$1]}"
  xdotool mousemove --sync $((wx + at[0])) $((wy + at[1])) mousedown 1 sleep 0.3 mouseup 1
}

# How a number is spoken: the comma as "запятая", each leading zero of a run of digits alone.
spoken_number() {
  sed -E 's/,/ запятая /g; :z; s/(^| )0([0-9])/\1 0 \2/; tz; s/ +/ /g; s/^ //; s/ $//' <<<"$1"
}
# The number as the screen writes it, from its spoken form.
written_number() { sed -E 's/ запятая ?/,/g; s/ //g' <<<"$1"; }
number_words='[0-9]+( [0-9]+)*( запятая( [0-9]+)*)?'

# What the braille display shows after an announcement made by a click $1 ("review": through flat
# review, "hand": with the mouse), whose words are $2 and written form $3: where the program shows
# a notice, Orca 43 shows the notice's written line. Where it sends the announcement event, Orca 48
# flashes its words, then shows the written line when it is told its text selection changed, which
# it heeds only when it can tell why: after a click of the mouse it heard, not after its own click
# from flat review.
check_written_of || die "the written form of an announcement's words disagrees with tests/announcements.tsv"
braille_for() { if [ "$announcer" = event ] && [ "$1" = review ]; then echo "$2"; else echo "$3"; fi; }
# Whether the braille line $2 was shown since the first $1 lines and is still shown; what was shown
# instead into $braille_seen.
braille_ok() {
  braille_shown "$1" "$2" && [ "$(braille_last)" = "$2" ] && return
  braille_seen=$(braille_since "$1")
  return 1
}
braille_wrong=()
# Each announcement Orca received and dropped, with the rule of its event manager that dropped it,
# from its debug output: for a failure's message ("" where it dropped none).
orca_dropped() {
  awk '/EVENT MANAGER: object:announcement for / { words = $0; sub(/.*\([-0-9]+, [-0-9]+, /, "", words); sub(/\)$/, "", words) }
       /Ignoring object:announcement / { sub(/.*Ignoring object:announcement /, ""); printf "; Orca dropped \"%s\": %s", words, $0 }
       /object:announcement .* obsoleted by / { sub(/.*obsoleted by /, ""); printf "; Orca dropped an announcement as obsoleted by %s", $0 }' "$braille_debug"
}

# --- the round ------------------------------------------------------------------------------------
taken=$(wc -l <"$spoken")   # Orca's greeting
start_group app_pid env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 9>&-

# 1. The window as it appears: its name (and its role).
if next_said && [[ $said =~ ^"Деление десятичных дробей"( |$) ]]; then pass "the window appears: \"$said\""; else die "the window appeared as \"$said\""; fi
# The program's way of announcing, as its window's last child tells it.
announcer=$(PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/announcer.py" "$app_pid" "$timeout_s") ||
  die "the window's last child is no announcer's"
pass "the program announces by $announcer"
wid=$(xdotool search --pid "$app_pid" 2>/dev/null | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X wy=$Y

# 2. The exercise line, read in flat review: the numbers with the comma as a word, the empty answer.
this_line
exercise_line="($number_words) разделить на ($number_words) равно ответ не введён"
line_until "$exercise_line" 6 || die "flat review found no exercise line: \"$said\""
pass "flat review reads the exercise line: \"$said\""
dividend=$(written_number "${BASH_REMATCH[1]}") divisor=$(written_number "${BASH_REMATCH[5]}")
[[ $divisor =~ ^0,0*1$ && $dividend =~ ^[0-9]+(,[0-9]+)?$ ]] || die "the exercise reads as $dividend : $divisor"
answer=$(/usr/bin/python3 -c 'import sys; from decimal import Decimal as D
q = D(sys.argv[1].replace(",", ".")) / D(sys.argv[2].replace(",", "."))
print(format(q.normalize(), "f").replace(".", ","))' "$dividend" "$divisor")

# 3. The answer as it grows: its first digit pressed through flat review (to its key's row, along
# the row, click), the rest clicked; each key announces the answer so far.
first=${answer:0:1}
next_line && line_until "([^ ]+ )*$first( [^ ]+)*" 8 || die "flat review found no row with the key $first"
item=${said%% *}
for ((n = 0; n < 6 && item != first; n++)); do next_item || break; item=$said; done
[ "$item" = "$first" ] || die "flat review found no key $first in its row"
mark=$(braille_count)
click_item || die "clicking the key $first through flat review was not heard"
growing=("$said")
braille_ok "$mark" "$(braille_for review "$said" "$first")" || braille_wrong+=("\"$first\": $braille_seen")
for ((i = 1; i < ${#answer}; i++)); do
  mark=$(braille_count)
  click "${answer:i:1}"
  next_said; growing+=("$said")
  braille_ok "$mark" "$(braille_for hand "$said" "${answer:0:i+1}")" || braille_wrong+=("\"${answer:0:i+1}\": $braille_seen")
done
expected=() t=""
for ((i = 0; i < ${#answer}; i++)); do t+=${answer:i:1}; expected+=("$(spoken_number "$t")"); done
if [ "${growing[*]}" = "${expected[*]}" ]; then
  pass "the answer $answer heard as it grows: $(printf '"%s" ' "${growing[@]}")"
else
  fail "typing $answer was heard as $(printf '"%s" ' "${growing[@]}"), not $(printf '"%s" ' "${expected[@]}")$(orca_dropped)"
fi
if [ ${#braille_wrong[@]} -eq 0 ]; then
  pass "the braille line shows each: $(for ((i = 0; i < ${#answer}; i++)); do
    printf "'%s' " "$(braille_for "$( ((i)) && echo hand || echo review)" "${growing[i]}" "${answer:0:i+1}")"; done)"
else
  fail "the braille line after typing $(printf '%s; ' "${braille_wrong[@]}")"
fi

# 4. The verdict.
mark=$(braille_count)
click check
if next_said && [ "$said" = "верно" ]; then pass "\"Проверка\" is heard as \"верно\""; else fail "\"Проверка\" was heard as \"$said\"$(orca_dropped)"; fi
if braille_ok "$mark" "верно"; then pass "and the braille line shows 'верно'"; else fail "the braille line after \"Проверка\": $braille_seen"; fi

# 5. "Далее": the whole new exercise, once, as the screen then shows it (flat review left and
# entered again, as it keeps the screen it was entered on).
mark=$(braille_count)
click next
next_said
announced=$said
if [[ $announced =~ ^($number_words)" разделить на "($number_words)" равно"$ ]]; then
  pass "\"Далее\" is heard as the whole new exercise: \"$announced\""
else
  fail "\"Далее\" was heard as \"$announced\"$(orca_dropped)"
fi
line_shown=$(braille_for hand "$announced" "$(written_of "$announced")")
if braille_ok "$mark" "$line_shown"; then pass "and the braille line shows '$line_shown'"; else fail "the braille line after \"Далее\": $braille_seen, not '$line_shown'"; fi
leave_review
this_line
line_until "$exercise_line" 6 || die "flat review found no exercise line after \"Далее\": \"$said\""
if [ "$said" = "$announced ответ не введён" ]; then pass "which is what the screen shows: \"$said\""; else fail "the screen shows \"$said\""; fi
count=$(sed 's/\.$//' "$spoken" | grep -cxF "$announced")
[ "$count" -eq 1 ] || fail "the new exercise was heard $count times"

# 6. No announcement begins with a role word.
if grep -q "уведомление" "$spoken"; then fail "a role word was spoken: $(grep -m1 "уведомление" "$spoken")"; else pass "no \"уведомление\" anywhere"; fi

# "Выход" still ends the program, with status 0.
click exit
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
if wait_for app_gone; then
  wait "$app_pid"; status=$?
  [ $status -eq 0 ] || fail "\"Выход\" ended the program with status $status"
else
  fail "\"Выход\" did not end the program"
fi

if [ $failures -gt 0 ]; then
  echo "  what Orca spoke:"; sed 's/^/    /' "$spoken"
  exit 1
fi
echo "all checks passed"
