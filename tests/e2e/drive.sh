#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays one round of the program end to end, on its own X server, the way a pupil would: mouse
# clicks at screen coordinates, and what the screen shows read back from screenshots.
#
#   tests/e2e/drive.sh COMMAND [ARG...]
#   tests/e2e/drive.sh ./build/decimal-trainer
#   tests/e2e/drive.sh wine build-windows/decimal-trainer.exe
#
# It checks: the window at the place and with the client size of its layout table (120, 40 and
# 393 x 612); the desktop's colour outside the rounded region, inside it the window, at each of the
# region's corner steps, and the pointer reaching the desktop in a corner; an empty answer judged red; a right
# answer typed on the keypad judged green and, with one more 0, red; with E2E_HOVER=1, a clearly
# visible highlight on the key under the pointer; "Далее" changes the exercise; an
# idle window uses no CPU; Esc, and on a second start "Выход", end the program with status 0.
# E2E_TIMEOUT (seconds, default 30) bounds every wait.
#
# The window's place and size, the keys' and labels' boxes and the region come from the layout table
# (layout.sh). E2E_SCALE (percent, default 100) is the screen's scale for a program that draws at the
# desktop's pixel density: the window is expected at that many device pixels per 100 logical ones
# (150: 590 x 918 at 180, 60), every point and box is scaled the same way, and the text must be drawn at that
# size, not enlarged from 100 %. E2E_TEXT_BOXES=1 also checks that no text crosses the picture's
# blue lines or leaves the boxes it belongs in (the fonts a desktop lacks must be stood in for).
#
# E2E_PAGE=1 plays the page in a browser instead (tests/web/browser.sh build-web/index.html): the
# window named "Form1" is the browser's, showing the page from the screen's top-left, so the card
# stands at 120, 40 on the screen; the page's background shows outside the card's region (where a
# pointer reaches no part of the card: the DOM check tests that); the idle check counts the page's
# renderer processes; Esc and "Выход" leave the page without its card, and the browser is closed.
#
# To give a right answer it must read the exercise. It does so without OCR: it types every digit and
# the comma on the keypad, cuts their glyphs out of the answer on screen, and reads the dividend and
# the divisor by matching their glyphs against those. The program draws all of them in the same
# font, so this works whatever fonts a build uses.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
for tool in xsetroot xdotool xwininfo import convert awk; do
  command -v "$tool" >/dev/null || { echo "drive.sh: $tool is missing (scripts/install-deps gui)" >&2; exit 2; }
done

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/servers.sh"
. "$here/layout.sh"
load_layout
read -r form_left form_top form_width form_height <<<"${box[Form1]}"
scale=${E2E_SCALE:-100}
[[ $scale =~ ^[1-9][0-9]*$ ]] || { echo "drive.sh: E2E_SCALE must be a percentage such as 150, not '$scale'" >&2; exit 2; }
# A logical place or length in device pixels, halves up (as the program rounds).
dev() { echo $((($1 * scale + 50) / 100)); }
# The device pixel in the middle of a logical pixel.
mid() { echo $(((2 * $1 + 1) * scale / 200)); }
app_pid=""
failures=0

pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
die() { echo "FAIL - $*"; [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"; exit 1; }

# --- the X server, with a desktop of a colour the window never shows -------------------------
desktop_hex="#ff00ff" desktop_rgb="255 0 255"
page=${E2E_PAGE:-0} window_name='^Form1$'
if [ "$page" = 1 ]; then
  desktop_rgb="228 231 235"      # the page's background, around the card
  window_name='^Деление десятичных дробей( - |$)'   # the page's title, with the browser's name after it
fi
start_x "$(dev 1024)x$(dev 768)x24"
xsetroot -solid "$desktop_hex"

# --- the program ------------------------------------------------------------------------------
launch() {
  start_group app_pid env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$@" >"$work/app.log" 2>&1
}
launch "$@"

# The program's window: "Form1", mapped, with the layout's client area.
win_w=$(dev "$form_width") win_h=$(dev "$form_height")
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "$window_name" 2>/dev/null); do
    xwininfo -id "$id" >"$work/wininfo" 2>/dev/null || continue
    if [ "$page" = 1 ] && grep -q 'Absolute upper-left X:  0$' "$work/wininfo" &&
       grep -q 'Absolute upper-left Y:  0$' "$work/wininfo"; then
      wid=$id
      return 0
    fi
    if grep -q "Width: $win_w\$" "$work/wininfo" && grep -q "Height: $win_h\$" "$work/wininfo"; then
      wid=$id
      return 0
    fi
  done
  kill -0 "$app_pid" 2>/dev/null || die "the program ended before showing its window"
  return 1
}
if [ "$page" = 1 ]; then
  wait_for find_window || die "no browser window named as the page at the screen's top-left within ${timeout_s}s"
  wx=$form_left wy=$form_top   # the card's place on the page; the screenshots below show whether it stands there
  pass "the page fills the screen from its top-left"
else
  wait_for find_window || die "no $win_w x $win_h window named Form1 within ${timeout_s}s"
  wx=$(awk -F: '/Absolute upper-left X/ {print $2 + 0}' "$work/wininfo")
  wy=$(awk -F: '/Absolute upper-left Y/ {print $2 + 0}' "$work/wininfo")
  if [ "$wx,$wy" = "$(dev "$form_left"),$(dev "$form_top")" ]; then
    pass "client area at $wx, $wy, $win_w x $win_h"
  else
    fail "client area at $wx, $wy, not $(dev "$form_left"), $(dev "$form_top")"
  fi
fi

# --- reading the screen (coordinates are logical client pixels) ------------------------------
shot() { import -window root "$work/shot.png"; }
# A logical box (left top width height) as ImageMagick's crop of the screen: WxH+X+Y.
crop() {
  local left top
  left=$(dev "$1") top=$(dev "$2")
  echo "$(($(dev $(($1 + $3))) - left))x$(($(dev $(($2 + $4))) - top))+$((wx + left))+$((wy + top))"
}
# The numbers of a plain PPM of box (left top width height) of the last shot, one pixel a line.
box_pixels() {
  convert "$work/shot.png" -crop "$(crop "$@")" +repage -depth 8 -compress none ppm:- |
    awk '{for (i = 1; i <= NF; i++) if ($i !~ /^#/) t[n++] = $i}
         END {for (i = 4; i + 2 < n; i += 3) print t[i], t[i + 1], t[i + 2]}'
}
# One device pixel of the client area, and the one in the middle of a logical pixel.
device_pixel() {
  convert "$work/shot.png" -crop "1x1+$((wx + $1))+$((wy + $2))" +repage -depth 8 -compress none ppm:- |
    awk '{for (i = 1; i <= NF; i++) if ($i !~ /^#/) t[n++] = $i} END {print t[4], t[5], t[6]}'
}
pixel() { device_pixel "$(mid "$1")" "$(mid "$2")"; }
# Many device pixels of the client area at once: for each line "x y ..." of a file, "r g b".
device_pixels() {
  convert "$work/shot.png" -crop "${win_w}x${win_h}+$wx+$wy" +repage -depth 8 -compress none ppm:- |
    awk 'NR == FNR { x[n] = $1; y[n++] = $2; next }
         { for (i = 1; i <= NF; i++) if ($i !~ /^#/) t[m++] = $i }
         END { for (k = 0; k < n; k++) { i = 4 + 3 * (y[k] * t[1] + x[k]); print t[i], t[i + 1], t[i + 2] } }' "$1" -
}
# How many device pixels a logical box covers.
box_area() { echo $((($(dev $(($1 + $3))) - $(dev "$1")) * ($(dev $(($2 + $4))) - $(dev "$2")))); }
# How many pixels of box are within 40 of the colour r g b in every channel.
count_colour() {
  box_pixels "$1" "$2" "$3" "$4" | awk -v r="$5" -v g="$6" -v b="$7" '
    function near(a, c) { return a - c <= 40 && c - a <= 40 }
    near($1, r) && near($2, g) && near($3, b) {n++} END {print n + 0}'
}
# The exercise line inside Shape5's frame (within its pen, 40 pixels from 8 below its top), cut into
# glyphs: one line per run of dark columns.
read -r shape_left shape_top shape_width shape_height <<<"${box[Shape5]}"
line_box="$((shape_left + 1)) $((shape_top + 8)) $((shape_width - 2)) 40"
read -r line_left line_top _ line_height <<<"$line_box"
line_glyphs() {
  convert "$work/shot.png" -crop "$(crop $line_box)" +repage -colorspace Gray -depth 8 \
    -compress none pgm:- | awk -f "$here/blobs.awk"
}
glyph_count() { shot && line_glyphs | wc -l; }

# The first frame shows the picture's blue line and an exercise.
painted() {
  shot && [ "$(count_colour 0 300 3 1 95 140 200)" -eq "$(box_area 0 300 3 1)" ] && [ "$(line_glyphs | wc -l)" -ge 5 ]
}
wait_for painted || die "the window shows no picture and exercise within ${timeout_s}s"
pass "first frame shows the picture and an exercise"

# --- drawn at the screen's scale --------------------------------------------------------------
# A picture enlarged from 100 % repeats, in every period of the scale, some device columns and rows
# of the one beside them; text drawn at the scale shows detail in every column and row.
gcd() { local a=$1 b=$2; while [ "$b" -ne 0 ]; do set -- "$b" $((a % b)); a=$1 b=$2; done; echo "$a"; }
repeated_lines() {  # how many of the period's columns and rows are copies of their neighbour
  convert "$work/shot.png" -crop "$(crop $line_box)" +repage -colorspace Gray -depth 8 -compress none pgm:- |
    awk -v p="$1" -v x0="$(dev "$line_left")" -v y0="$(dev "$line_top")" '
      { for (i = 1; i <= NF; i++) { if ($i ~ /^#/) break; t[n++] = $i } }
      END {
        w = t[1]; h = t[2]
        for (y = 0; y < h; y++) for (x = 0; x < w; x++) g[x, y] = t[4 + y * w + x]
        for (y = 0; y < h; y++) for (x = 0; x + 1 < w; x++) if (g[x, y] != g[x + 1, y]) col[(x0 + x) % p] = 1
        for (y = 0; y + 1 < h; y++) for (x = 0; x < w; x++) if (g[x, y] != g[x, y + 1]) row[(y0 + y) % p] = 1
        for (r = 0; r < p; r++) copies += !col[r] + !row[r]
        print copies + 0
      }'
}
# The tallest glyph of the exercise line, in rows of ink: its digits are 21 to 29 logical pixels
# tall in any face that stands for Times New Roman at 37 px.
line_height() {
  line_glyphs | awk '{
      w = $2 - $1 + 3; top = -1
      for (i = 3; i <= NF; i++) if ($i > 110) { y = int((i - 3) / w); if (top < 0) top = y; bottom = y }
      if (top >= 0 && bottom - top + 1 > best) best = bottom - top + 1
    }
    END { print best + 0 }'
}
if [ "$scale" -ne 100 ]; then
  tallest=$(line_height)
  if [ "$tallest" -ge "$(dev 21)" ] && [ "$tallest" -le "$(dev 29)" ]; then
    pass "the exercise line's text is $tallest pixels tall at $scale %"
  else
    fail "the exercise line's text is $tallest pixels tall, not $(dev 21) to $(dev 29) as at $scale %"
  fi
  period=$((scale / $(gcd "$scale" 100)))
  copies=$(repeated_lines "$period")
  if [ "$copies" -eq 0 ]; then
    pass "the exercise line is drawn at $scale %, not enlarged"
  else
    fail "the exercise line looks enlarged from 100 %: $copies of its $period column and $period row phases copy their neighbour"
  fi
fi

# --- text within the picture's lines and its boxes --------------------------------------------
# Every pixel of a logical box within 40 of the colour r g b.
all_colour() { [ "$(count_colour "$@")" -eq "$(box_area "$1" "$2" "$3" "$4")" ]; }
if [ "${E2E_TEXT_BOXES:-0}" = 1 ]; then
  bad=""
  # The two blue lines on each side, at the top and at the bottom: left, top, width or height. The
  # heading's box covers the inner left line's last column; the region cuts off the outer line's
  # last column and row.
  for line in "0 3" "4 2" "384 3" "390 2"; do
    read -r column width <<<"$line"
    all_colour "$column" 15 "$width" 580 95 140 200 || bad="$bad x=$column"
  done
  for line in "0 3" "605 3" "609 2"; do
    read -r row height <<<"$line"
    all_colour 15 "$row" 360 "$height" 95 140 200 || bad="$bad y=$row"
  done
  if [ -z "$bad" ]; then pass "no text crosses the blue lines"; else fail "text crosses the blue lines at$bad"; fi
  # The heading's grey box keeps its edge columns; the exercise line stays inside Shape5's frame.
  read -r head_left head_top head_width head_height <<<"${box[Label1]}"
  grey=$(pixel $((head_left + 4)) $((head_top + 2)))
  bad=""
  for column in "$head_left" $((head_left + head_width - 1)); do
    all_colour "$column" "$head_top" 1 "$head_height" $grey || bad="$bad heading x=$column"
  done
  for column in $((shape_left + 1)) $((shape_left + shape_width - 2)); do
    all_colour "$column" $((shape_top + 13)) 1 30 255 255 255 || bad="$bad line x=$column"
  done
  for row in $((shape_top + 1)) $((shape_top + shape_height - 2)); do
    all_colour $((shape_left + 14)) "$row" $((shape_width - 31)) 1 255 255 255 || bad="$bad line y=$row"
  done
  if [ -z "$bad" ]; then pass "the heading and the exercise line stay in their boxes"; else fail "text leaves its box:$bad"; fi
fi

# An idle window uses no CPU: no timers, nothing polls (clock ticks of the process over a second).
cpu_ticks() {
  if [ "$page" = 1 ]; then
    page_renderers | while read -r pid; do awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; done |
      awk '{n += $1} END {print n + 0}'
  else
    awk '{print $14 + $15}' "/proc/$app_pid/stat"
  fi
}
# The browser's renderer processes (where the page runs), among the launcher's descendants.
page_renderers() {
  local pids=$app_pid all="" pid
  while [ -n "$pids" ]; do
    all="$all $pids"
    pids=$(for pid in $pids; do pgrep -P "$pid"; done)
  done
  for pid in $all; do
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--type=renderer' && echo "$pid"
  done
}
idle_second() {
  ticks=$(cpu_ticks)
  sleep 1
  ticks=$(($(cpu_ticks) - ticks))
  [ "$ticks" -le 1 ]
}
if [ "$page" = 1 ]; then
  # The browser first finishes its own start-up work (it optimises the page's WebAssembly in the
  # background after the first frame, longer on a busy machine); a page that polled or ran a timer
  # would never come to rest.
  wait_for idle_second
else
  idle_second
fi
if [ "$ticks" -le 1 ]; then pass "idle: $ticks clock ticks of CPU in a second"; else fail "idle window used $ticks clock ticks in a second"; fi

# --- the window's region ----------------------------------------------------------------------
# At each step of the region's corners (its bands in device pixels, from the layout's region as
# the platforms make it at this scale), the pixel before the band's first column and the one after
# its last show the desktop, the band's own first and last pixels the window; so does the row below
# the region (GDI leaves out the box's last column and row).
region_points() {  # "x y out|in" for every pixel checked
  local top bottom left right y last=0
  while read -r top bottom left right; do
    for y in "$top" $((bottom - 1)); do
      [ "$left" -eq 0 ] || echo "$((left - 1)) $y out"
      echo "$right $y out"
      echo "$left $y in"
      echo "$((right - 1)) $y in"
    done
    last=$bottom
  done < <(region_bands "$scale")
  echo "$((win_w / 2)) $last out"
}
region_points >"$work/region"
bad=$(device_pixels "$work/region" | paste -d' ' "$work/region" - |
      awk -v desktop="$desktop_rgb" '{ on = ($4 " " $5 " " $6) == desktop }
                                     ($3 == "out") != on { printf " %s(%s %s)", $3 == "out" ? "inside " : "outside ", $1, $2 }')
if [ -z "$bad" ]; then
  pass "desktop colour outside the rounded region, window inside ($(wc -l <"$work/region") pixels at its corner steps)"
else
  fail "region wrong at$bad"
fi
window_under() {
  xdotool mousemove --sync $((wx + $(mid "$1"))) $((wy + $(mid "$2")))
  eval "$(xdotool getmouselocation --shell)"
  echo "$WINDOW"
}
if [ "$page" = 1 ]; then
  :   # one browser window holds page and card alike
elif [ "$(window_under 1 1)" != "$wid" ] && [ "$(window_under $((form_width / 2)) $((form_height / 2)))" = "$wid" ]; then
  pass "the pointer in a corner is on the desktop"
else
  fail "the pointer in a corner is still on the window"
fi

# --- the highlight under the pointer (E2E_HOVER=1, for builds whose desktop draws one) --------
# The "7" key's pixels with the pointer away and with it over the key: most of its outline changes.
# (The pointer goes to the device pixels of logical points, as the clicks below do.)
point_at() { xdotool mousemove --sync $((wx + $(mid "$1"))) $((wy + $(mid "$2"))); }
if [ "${E2E_HOVER:-0}" = 1 ]; then
  point_at 300 300
  sleep 0.2
  shot
  box_pixels ${box[SB7]} >"$work/away"
  point_at $(centre SB7)
  lit() {
    shot
    box_pixels ${box[SB7]} | paste -d' ' "$work/away" - | awk '
      function far(a, b) { return a - b > 40 || b - a > 40 }
      far($1, $4) || far($2, $5) || far($3, $6) {n++} END {exit !(n > 150)}'
  }
  if wait_for lit; then pass "the key under the pointer is clearly highlighted"; else fail "no visible highlight under the pointer"; fi
fi

# --- the keypad -------------------------------------------------------------------------------
# Each button's control, by caption ("b" is BSpase).
declare -A button=(
  [7]=SB7 [8]=SB8 [9]=SB9 [4]=SB4 [5]=SB5 [6]=SB6 [1]=SB1 [2]=SB2 [3]=SB3 [0]=SB0 [,]=SB_zpt [b]=SB_bs
  [next]=Sbtn_dal [check]=SpeedButton1 [exit]=SpeedButton2
)
click() {
  local at
  read -ra at <<<"$(centre "${button[$1]}")"
  xdotool mousemove $((wx + $(mid "${at[0]}"))) $((wy + $(mid "${at[1]}"))) click 1
}
type_keys() {
  local i
  for ((i = 0; i < ${#1}; i++)); do click "${1:i:1}"; done
}
verdict() { shot && count_colour ${box[L_ver]} "$@"; }
shows_red() { [ "$(verdict 255 0 0)" -gt 20 ]; }
shows_green() { [ "$(verdict 0 128 0)" -gt 20 ]; }
no_verdict() { [ "$(verdict 255 0 0)" -eq 0 ] && [ "$(verdict 0 128 0)" -eq 0 ]; }
has_glyphs() { [ "$(glyph_count)" -eq "$1" ]; }

shot
line_glyphs >"$work/exercise"
base=$(wc -l <"$work/exercise")

click check
if wait_for shows_red; then pass "the empty answer is judged red"; else fail "the empty answer is not judged red"; fi

# --- the glyphs of the answer's digits and comma, as this build draws them --------------------
: >"$work/templates"
learn() {  # keys typed, then how many of the new glyphs to keep, with their names
  type_keys "$1"
  wait_for has_glyphs $((base + ${#1})) || die "typing $1 did not show ${#1} more glyphs"
  line_glyphs | tail -n "${#2}" | awk -v names="$2" '{print substr(names, NR, 1), $0}' >>"$work/templates"
  type_keys "$(printf 'b%.0s' $(seq ${#1}))"
  wait_for has_glyphs "$base" || die "BSpase did not empty the answer"
}
learn 01234 01234
learn 56789 56789
learn 1, ,

read_exercise() {
  awk -v H=$(($(dev $((line_top + line_height))) - $(dev "$line_top"))) -v LIMIT=0.4 -f "$here/classify.awk" "$work/templates" "$work/exercise" | awk '{printf "%s", $1}'
}
line=$(read_exercise)
if [[ $line =~ ^([0-9]+(,[0-9]+)?)\?(0,0*1)\?$ ]]; then
  dividend=${BASH_REMATCH[1]} divisor=${BASH_REMATCH[3]}
  pass "read the exercise: $dividend : $divisor ="
else
  die "could not read the exercise line (read '$line')"
fi

# The quotient: the dividend's comma moved right by as many places as the divisor has decimals.
places=$((${#divisor} - 2))
whole=${dividend%%,*} decimals=""
[[ $dividend == *,* ]] && decimals=${dividend#*,}
while [ ${#decimals} -lt $places ]; do decimals="${decimals}0"; done
answer="${whole}${decimals:0:places}"
answer=$(echo "$answer" | sed 's/^0*//')
[ -n "$answer" ] || answer=0
[ ${#decimals} -gt $places ] && answer="$answer,${decimals:places}"

type_keys "$answer"
wait_for has_glyphs $((base + ${#answer})) || fail "the answer $answer did not appear"
click check
if wait_for shows_green && [ "$(verdict 255 0 0)" -eq 0 ]; then
  pass "the right answer $answer is judged green"
else
  fail "the right answer $answer is not judged green"
fi

# One more 0 makes any right answer wrong: a larger number, or a trailing zero after the comma.
type_keys 0
if wait_for no_verdict; then pass "a key after the verdict clears it"; else fail "the verdict stays after a key"; fi
click check
if wait_for shows_red && [ "$(verdict 0 128 0)" -eq 0 ]; then
  pass "the wrong answer ${answer}0 is judged red"
else
  fail "the wrong answer ${answer}0 is not judged red"
fi

# --- "Далее" ----------------------------------------------------------------------------------
shot
line_glyphs >"$work/before"
changed() { shot && line_glyphs >"$work/after" && ! cmp -s "$work/before" "$work/after" && no_verdict; }
new_exercise=false
for attempt in 1 2 3; do  # a new random exercise may by chance be the same one
  click next
  if wait_for changed; then new_exercise=true; break; fi
done
if $new_exercise; then pass "\"Далее\" shows a new exercise and clears the verdict"; else fail "\"Далее\" changed nothing"; fi

# --- the end: Esc, then "Выход" on a second start ----------------------------------------------
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# The page without its card: only the page's background where the card stood.
no_card() { shot && [ "$(count_colour 0 0 "$form_width" "$form_height" ${desktop_rgb})" -eq "$(box_area 0 0 "$form_width" "$form_height")" ]; }
expect_end() {  # what ended it
  if [ "$page" = 1 ]; then
    if wait_for no_card; then pass "$1 ends the program: the page shows no card"; else fail "$1 left the card on the page"; fi
    end_group "$app_pid"
    app_pid=""
    return
  fi
  if wait_for ended; then
    end_group "$app_pid"
    local status=$group_status
    app_pid=""
    if [ $status -eq 0 ]; then pass "$1 ends the program with status 0"; else fail "$1 ended the program with status $status"; fi
  else
    fail "$1 did not end the program within ${timeout_s}s"
  fi
}
xdotool mousemove $((wx + $(mid 300))) $((wy + $(mid 300)))
timeout 5 xdotool windowfocus "$wid" 2>/dev/null
xdotool key Escape
expect_end Esc

launch "$@"
wait_for find_window || die "no window on the second start"
wait_for painted || die "the second start shows no exercise"
click exit
expect_end '"Выход"'

if [ $failures -ne 0 ]; then
  [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
