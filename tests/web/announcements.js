// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The round of tests/announcements.tsv for the page's checks: each operation (the key as a screen
// reader names it, how it is pressed) with what a screen reader presents after it (null: nothing).
const fs = require('fs');
const path = require('path');

function round() {
  return fs.readFileSync(path.join(__dirname, '..', 'announcements.tsv'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [key, by, draws, spoken, written] = line.split('\t');
      return { key, byScreenReader: by === 'press', draws: draws === '-' ? [] : draws.split(' ').map(Number),
               presented: spoken === '-' ? null : { spoken, written } };
    });
}

// The rows that hold whatever exercise the page shows: after the start, up to the first "верно".
function forAnyExercise() {
  const rows = round().slice(1);
  const right = rows.findIndex((row) => row.presented && row.presented.spoken === 'верно');
  return right < 0 ? [] : rows.slice(0, right);
}

module.exports = { round, forAnyExercise };
