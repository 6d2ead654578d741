// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, side by side in one run of headless Chromium:
//  - what it transfers: every byte it loads (index.html holds the program, script and faces), raw,
//    gzip and brotli, against the goal of 500 KB compressed;
//  - the time from navigation to the first painted card (the end of the first animation frame that
//    draws, which each page marks as "dt-first-frame"), against a blank page that paints one canvas
//    of the card's size; and against that blank page drawing one line of Russian text in the
//    browser's own font engine (BLANK.html?text), which shows what text costs a page that leaves it
//    to the browser. The three are loaded in turn, round after round, in alternating order. Each
//    ratio is given twice: of the medians, and the median of each round's own ratio, which a
//    machine whose load drifts during the run moves less.
//
//   node bench/web/page_bench.js PAGE.html BLANK.html [ROUNDS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { Browser } = require('../../tests/web/cdp');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

// Loads url and returns the end of its first drawing frame in ms after navigation began, with the URLs it requested.
async function load(browser, url) {
  const requested = [];
  const listener = (message) => {
    if (message.method === 'Network.requestWillBeSent') requested.push(message.params.request.url);
  };
  browser.listeners.push(listener);
  await browser.page('Page.navigate', { url: 'about:blank' });
  await browser.waitFor("document.readyState === 'complete'");
  requested.length = 0;
  await browser.page('Page.navigate', { url });
  const paint = await browser.waitFor(
      "location.href !== 'about:blank' && performance.getEntriesByName('dt-first-frame')[0]?.startTime", 20000);
  browser.listeners.splice(browser.listeners.indexOf(listener), 1);
  return { paint, requested };
}

async function main() {
  if (process.argv.length < 4) {
    console.error('usage: node page_bench.js PAGE.html BLANK.html [ROUNDS]');
    process.exit(2);
  }
  const page = path.resolve(process.argv[2]), blank = path.resolve(process.argv[3]);
  const rounds = Number(process.argv[4] || 15);

  const browser = await Browser.launch([], '1024,900');   // room for the card at 120, 40
  const pages = [['page', page], ['blank', blank], ['text', blank + '?text']];
  const times = { page: [], blank: [], text: [] };
  let requested = [];
  try {
    await browser.page('Network.enable');
    await browser.page('Page.enable');
    for (let round = 0; round < rounds; round++) {
      for (const [name, file] of round % 2 ? [...pages].reverse() : pages) {
        const result = await load(browser, 'file://' + file);
        times[name].push(result.paint);
        if (name === 'page') requested = result.requested;
      }
    }
  } finally {
    await browser.close();
  }

  // Everything the page requested is a file beside it (the check that nothing else is asked for is the DOM check's).
  let raw = 0, gzip = 0, brotli = 0;
  for (const url of new Set(requested)) {
    const bytes = fs.readFileSync(new URL(url));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  console.log(`transfer: ${new Set(requested).size} file(s), ${kb(raw)} raw, ${kb(gzip)} gzip, ${kb(brotli)} brotli ` +
              `(goal: under 500 KB compressed: ${gzip < 500 * 1024 ? 'met' : 'NOT met'})`);
  const p = median(times.page), b = median(times.blank), t = median(times.text);
  const paired = (baseline) => median(times.page.map((time, round) => time / times[baseline][round])).toFixed(2);
  console.log(`first painted card, median of ${rounds} loads each: page ${p.toFixed(1)} ms, ` +
              `blank canvas page ${b.toFixed(1)} ms, ratio ${(p / b).toFixed(2)} (of each round: ${paired('blank')}; target 1.3)`);
  console.log(`  against the blank page drawing one line of text (${t.toFixed(1)} ms): ratio ${(p / t).toFixed(2)} ` +
              `(of each round: ${paired('text')})`);
}

main().catch((error) => {
  console.error('page_bench.js: ' + error.message);
  process.exit(1);
});
