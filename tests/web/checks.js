// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's checks in Chromium through puppeteer-core share: puppeteer-core itself (a clear
// failure where it is not installed), and their checks, one line each ("ok   - ..." or
// "FAIL - ..."), summed up in the closing "N passed, N failed" with the exit status.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const counts = { passed: 0, failed: 0 };

// Prints and counts one check; the detail goes with a failure only.
function check(ok, what, detail) {
  console.log((ok ? 'ok   - ' : 'FAIL - ') + what + (ok || detail === undefined ? '' : ': ' + detail));
  if (ok) counts.passed++; else counts.failed++;
}

// The closing line, and the end of the check: status 0 when every check passed.
function finish() {
  console.log(counts.passed + ' passed, ' + counts.failed + ' failed');
  process.exit(counts.failed ? 1 : 0);
}

// puppeteer-core, from tests/web's node_modules; where it is missing, a failed check and the end.
function requirePuppeteer() {
  try {
    return require('puppeteer-core');
  } catch (error) {
    check(false, 'puppeteer-core is missing: run npm ci in tests/web (scripts/test-web does)');
    return finish();
  }
}

// Debian's Chromium through puppeteer, headless, in a profile of its own (its folder named from
// prefix), nothing fetched or sent by the browser itself; close() ends it and removes the profile.
async function launchChromium(puppeteer, prefix) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const args = ['--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-gpu', '--disable-features=Translate',
                '--password-store=basic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');   // the sandbox refuses root
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, pipe: true,
                                           userDataDir: profile, args, defaultViewport: { width: 1024, height: 768 } });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 30, retryDelay: 100 });
    },
  };
}

module.exports = { check, counts, finish, launchChromium, requirePuppeteer };
