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
. "$here/../lib/servers.sh"
. "$here/layout.sh"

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
for tool in xsetroot xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || { echo "contrast.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done

load_layout
read -r _ _ form_width form_height <<<"${box[Form1]}"
start_x 1024x768x24
xsetroot -solid "#ff00ff"

start_group app_pid env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$@" >"$work/app.log" 2>&1

find_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null); do
    xwininfo -id "$id" >"$work/wininfo" 2>/dev/null || continue
    grep -q "Width: $form_width\$" "$work/wininfo" && grep -q "Height: $form_height\$" "$work/wininfo" && return 0
  done
  kill -0 "$app_pid" 2>/dev/null || return 2
  return 1
}
if ! wait_for find_window; then
  echo "FAIL - no $form_width x $form_height window named Form1 within ${timeout_s}s"
  sed 's/^/  program: /' "$work/app.log"
  echo "0 passed, 1 failed"
  exit 1
fi
wx=$(awk -F: '/Absolute upper-left X/ {print $2 + 0}' "$work/wininfo")
wy=$(awk -F: '/Absolute upper-left Y/ {print $2 + 0}' "$work/wininfo")

# "Проверка" with no answer shows the verdict; then the pointer leaves the window, so that no face is lit.
read -r check_x check_y <<<"$(centre SpeedButton1)"
xdotool mousemove $((wx + check_x)) $((wy + check_y)) click 1
xdotool mousemove 1000 740

# Name, box in client pixels, the least contrast it needs: each button's inside, clear of its frame,
# the heading's band inside its edge, the verdict's box clear of its sides, the exercise line inside
# Shape5's frame, and the two lines of plain text (sized to their text) from their place.
inside() {  # NAME BOX-NAME INSET-X INSET-Y LEAST
  local left top width height
  read -r left top width height <<<"${box[$2]}"
  echo "$1 $((left + $3)) $((top + $4)) $((width - 2 * $3)) $((height - 2 * $4)) $5"
}
from() {  # NAME BOX-NAME WIDTH HEIGHT LEAST
  local left top
  read -r left top _ <<<"${box[$2]}"
  echo "$1 $left $top $3 $4 $5"
}
{
  inside "Label1(heading)" Label1 1 1 4.5
  from "Label2(divisors)" Label2 143 24 4.5
  read -r left top width _ <<<"${box[Shape5]}"
  echo "exercise-line $((left + 1)) $((top + 8)) $((width - 2)) 40 4.5"
  from Label7 Label7 170 30 4.5
  inside "L_ver(ошибка)" L_ver 3 0 3
  inside "SpeedButton1(Проверка)" SpeedButton1 4 4 4.5
  inside "Sbtn_dal(Далее)" Sbtn_dal 4 4 4.5
  inside "SpeedButton2(Выход)" SpeedButton2 4 4 4.5
  for key in 7 8 9 4 5 6 1 2 3 0; do inside "SB$key" "SB$key" 4 4 4.5; done
  inside "SB_zpt(,)" SB_zpt 4 4 4.5
  inside "SB_bs(BSpase)" SB_bs 4 4 4.5
} >"$work/boxes"

measure() {
  import -window root "$work/shot.png" &&
    convert "$work/shot.png" -crop "${form_width}x$form_height+$wx+$wy" +repage -depth 8 "ppm:$work/client.ppm" &&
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
