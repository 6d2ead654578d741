#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Measures the contrast of every text of the program's window on a screenshot, on its own X server,
# on whatever desktop colours the caller set up (a Qt platform theme, a GTK theme, the colours in a
# Wine prefix's registry): each button's caption on its face, the heading on its band, the labels
# and the exercise line on the card, and the verdict after "Проверка" with no answer ("ошибка").
# Every text must reach 4.5 : 1, but the red verdict, which the design draws in pure red on its white
# card (4.0 : 1): it is large text (27 px), for which WCAG asks 3 : 1.
#
#   tests/e2e/contrast.sh [--qt6ct SCHEME] COMMAND [ARG...]
#   QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark tests/e2e/contrast.sh ./build/decimal-trainer
#   tests/e2e/contrast.sh --qt6ct darker ./build/decimal-trainer   (qt6ct's colour scheme, with Fusion)
#   tests/e2e/contrast.sh wine build-windows/decimal-trainer.exe
# E2E_TIMEOUT (seconds, default 30) bounds every wait. Ends with the line "N passed, N failed".
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
timeout_s=${E2E_TIMEOUT:-30}
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ "${1:-}" = --qt6ct ]; then
  # qt6ct reads its settings from $XDG_CONFIG_HOME/qt6ct: the scheme's palette and the Fusion style.
  mkdir -p "$work/config/qt6ct"
  printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\ncustom_palette=true\nstyle=Fusion\n' "$2" \
    >"$work/config/qt6ct/qt6ct.conf"
  [ -f "/usr/share/qt6ct/colors/$2.conf" ] || { echo "contrast.sh: no qt6ct scheme $2 (scripts/install-deps gui)" >&2; exit 2; }
  export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORMTHEME=qt6ct
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--qt6ct SCHEME] COMMAND [ARG...]" >&2; exit 2; }
for tool in Xvfb xsetroot xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || { echo "contrast.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done

wait_for() {
  local deadline=$((SECONDS + timeout_s))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for test -s "$work/display" || { echo "contrast.sh: Xvfb did not start"; echo "0 passed, 1 failed"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
xsetroot -solid "#ff00ff"

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$@" >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null); do
    xwininfo -id "$id" >"$work/wininfo" 2>/dev/null || continue
    grep -q 'Width: 393$' "$work/wininfo" && grep -q 'Height: 612$' "$work/wininfo" && return 0
  done
  kill -0 "$app_pid" 2>/dev/null || return 2
  return 1
}
if ! wait_for find_window; then
  echo "FAIL - no 393 x 612 window named Form1 within ${timeout_s}s"
  sed 's/^/  program: /' "$work/app.log"
  echo "0 passed, 1 failed"
  exit 1
fi
wx=$(awk -F: '/Absolute upper-left X/ {print $2 + 0}' "$work/wininfo")
wy=$(awk -F: '/Absolute upper-left Y/ {print $2 + 0}' "$work/wininfo")

# "Проверка" with no answer shows the verdict; then the pointer leaves the window, so that no face is lit.
xdotool mousemove $((wx + 72)) $((wy + 208)) click 1
xdotool mousemove 1000 740

# Name, box in client pixels (each button's inside, clear of its frame), the least contrast it needs.
cat >"$work/boxes" <<'BOXES'
Label1(heading) 7 26 376 25 4.5
Label2(divisors) 240 56 143 24 4.5
exercise-line 17 128 359 40 4.5
Label7 18 352 170 30 4.5
L_ver(ошибка) 131 188 131 36 3
SpeedButton1(Проверка) 20 196 105 25 4.5
Sbtn_dal(Далее) 268 196 105 25 4.5
SpeedButton2(Выход) 268 516 105 25 4.5
SB7 20 396 58 25 4.5
SB8 92 396 58 25 4.5
SB9 164 396 58 25 4.5
SB4 20 436 58 25 4.5
SB5 92 436 58 25 4.5
SB6 164 436 58 25 4.5
SB1 20 476 58 25 4.5
SB2 92 476 58 25 4.5
SB3 164 476 58 25 4.5
SB0 20 516 58 25 4.5
SB_zpt(,) 92 516 58 25 4.5
SB_bs(BSpase) 164 516 58 25 4.5
BOXES

measure() {
  import -window root "$work/shot.png" &&
    convert "$work/shot.png" -crop "393x612+$wx+$wy" +repage -depth 8 "ppm:$work/client.ppm" &&
    python3 "$here/contrast.py" "$work/client.ppm" <"$work/boxes" >"$work/measured" &&
    ! grep -q ' low$' "$work/measured"
}
wait_for measure   # the first frames may still be on their way; what stays is judged

passed=0 failed=0
while read -r name ratio least verdict; do
  if [ "$verdict" = ok ]; then
    echo "ok   - $name: $ratio : 1 (at least $least)"
    passed=$((passed + 1))
  else
    echo "FAIL - $name: $ratio : 1, less than $least"
    failed=$((failed + 1))
  fi
done <"$work/measured"
[ -s "$work/measured" ] || failed=$((failed + 1))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
