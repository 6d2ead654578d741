# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The main window as its layout table has it, for the end-to-end scripts (sourced after
# tests/lib/servers.sh): layout_dump's lines in the array `box` (box[Form1] is the window's place on
# the screen and its client size, box[SB7] the "7" key's box: "left top width height", logical
# pixels), and the window's region at a scale. E2E_LAYOUT names a built layout_dump; without it the
# tool is compiled here from the table's sources.
#   load_layout                 fills `box`
#   region_bands PERCENT        prints the region's bands in device pixels: top bottom left right
#   centre NAME                 prints the middle of a box: x y
layout_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
layout_tool=${E2E_LAYOUT:-}
declare -A box=()

load_layout() {
  if [ -z "$layout_tool" ]; then
    layout_tool=$work/layout_dump
    c++ -std=c++20 -I"$layout_root" -I"$layout_root/ui" -o "$layout_tool" \
      "$layout_root/tests/e2e/layout_dump.cpp" "$layout_root/ui/layout.cpp" "$layout_root/forms/round_rect_bands.cpp" ||
      { echo "FAIL - could not build the layout dump (a C++20 compiler, or E2E_LAYOUT)"; exit 1; }
  fi
  local name left top width height
  while read -r name left top width height; do box[$name]="$left $top $width $height"; done < <("$layout_tool")
  [ -n "${box[Form1]:-}" ] || { echo "FAIL - $layout_tool printed no window"; exit 1; }
}
region_bands() { "$layout_tool" --region "$1"; }
centre() {
  local left top width height
  read -r left top width height <<<"${box[$1]}"
  echo $((left + width / 2)) $((top + height / 2))
}
