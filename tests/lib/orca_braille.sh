# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What Orca shows on a braille display, read while it runs. Orca writes every line it shows into its
# debug file as "BRAILLE LINE:  '...'" whenever braille is on in its settings (as it is in the
# settings Orca starts with, which these tests keep), with no display attached. Python writes that file in blocks; a start-up
# hook of the test's own (sitecustomize.py, found first on Orca's PYTHONPATH) has Orca write it a line
# at a time, so that a line can be read as soon as it is shown.
#
#   braille_prepare DIR        the hook and the debug file in DIR; start Orca as
#                              "${braille_orca[@]}" orca "${braille_options[@]}" ...
#   braille_count              how many lines Orca has shown so far
#   braille_shown N LINE       waits (E2E_TIMEOUT) until LINE, whole, is shown after the first N lines
#   braille_since N            the lines shown after the first N, quoted and joined, for a message
#   braille_last               the line shown last
braille_orca=() braille_options=() braille_debug=""

braille_prepare() {
  mkdir -p "$1/braille-hook"
  braille_debug=$1/orca-debug.log
  : >"$braille_debug"
  cat >"$1/braille-hook/sitecustomize.py" <<'PY'
# Orca's debug file written a line at a time, for the test that reads it while Orca runs.
import builtins
import os

_debug_file = os.environ.get("DT_ORCA_DEBUG_FILE")
_open = builtins.open


def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == _debug_file and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


if _debug_file:
    builtins.open = _line_buffered
PY
  braille_orca=(env "PYTHONPATH=$1/braille-hook${PYTHONPATH:+:$PYTHONPATH}" "DT_ORCA_DEBUG_FILE=$braille_debug")
  braille_options=("--debug-file=$braille_debug")
}

# The lines shown, one a line, as Orca wrote them between the quotes.
braille_lines() { sed -n "s/.*BRAILLE LINE:  '\(.*\)'\$/\1/p" "$braille_debug"; }
braille_count() { braille_lines | wc -l; }
braille_since() { braille_lines | tail -n +"$(($1 + 1))" | sed "s/.*/'&'/" | paste -sd' ' -; }
braille_shown() {
  local deadline=$((SECONDS + ${E2E_TIMEOUT:-30}))
  until braille_lines | tail -n +"$(($1 + 1))" | grep -qxF -- "$2"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}
braille_last() { braille_lines | tail -n1; }
