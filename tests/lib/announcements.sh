# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The round of tests/announcements.tsv for the scripts that play one with a screen reader. They play
# an exercise of the program's own choosing, so they take from the table how an announcement's words
# are written on screen, checked against every row.
#
#   announcement_rows       the table's rows: key, how pressed, draws, words, written form (tab-separated)
#   rows_for_any_exercise   those that hold whatever exercise is shown: after the start, up to the first "верно"
#   written_of WORDS        the announcement of those words as the screen writes it
#   check_written_of        written_of against every row; says which row it gets wrong
announcements_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/announcements.tsv

announcement_rows() { grep -v '^#' "$announcements_table" | grep .; }
rows_for_any_exercise() { announcement_rows | awk -F'\t' '$1 == "start" { next } $4 == "верно" { exit } { print }'; }

# The comma said as a word is the comma, the digits said apart are one number, the sign and "=" are
# written as signs; words that are no numbers ("верно", "ответ не введён") stay words.
written_of() {
  sed -E 's/ ?запятая ?/,/g; :a; s/([0-9,]) ([0-9])/\1\2/; ta; s/ ?разделить на ?/ : /g; s/ ?равно$/ =/' <<<"$1"
}

check_written_of() {
  local key by draws words written wrong=0
  while IFS=$'\t' read -r key by draws words written; do
    [ "$words" = - ] && continue
    if [ "$(written_of "$words")" != "$written" ]; then
      echo "written_of \"$words\" gives \"$(written_of "$words")\", the table \"$written\" ($key)"
      wrong=1
    fi
  done < <(announcement_rows)
  return $wrong
}
