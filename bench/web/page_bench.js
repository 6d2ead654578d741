// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, side by side in one run of headless Chromium:
//  - what it transfers: the single file opened from disk, and what the site (the folder a school
//    serves) sends over the network on a first and on a later visit, raw as sent (python's
//    http.server compresses nothing), and the single file's size gzip and brotli;
//  - the time from navigation to the first painted card (the end of the first animation frame that
//    draws, which each page marks as "dt-first-frame"), against a blank page that paints one canvas
//    of the card's size (BLANK.html), loaded the same way:
//      file://      the single file from disk, fast CPU (and the blank page drawing one line of
//                   Russian text in the browser's own font engine, BLANK.html?text);
//      HTTP         the site served on loopback by `python3 -m http.server` in a process of its
//                   own, as fast as loopback and this CPU go, and on the school profile: 40 ms
//                   round trip, 10 Mbit/s each way, the CPU slowed 4 x (the DevTools protocol's
//                   network and CPU throttling); each a first visit
//                   in a fresh browser context (nothing cached, no service worker), then a later
//                   one in the same context once the page's service worker has kept the site and
//                   has been stopped (it starts again for the visit, as after a while away).
//    All are loaded in turn, round after round, in alternating order. Each ratio is given twice: of
//    the medians, and the median of each round's own ratio, which a machine whose load drifts
//    during the run moves less.
//
// With another build's page and site (BEFORE_PAGE.html BEFORE_SITE_DIR, say the build before a
// change), that build is loaded the same way in the same rounds, and its rows are given beside.
//
//   node bench/web/page_bench.js PAGE.html SITE_DIR BLANK.html [ROUNDS [BEFORE_PAGE.html BEFORE_SITE_DIR]]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Browser } = require('../../tests/web/cdp');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The school profile: a classroom's Wi-Fi shared by thirty and a cheap Chromebook's CPU.
const kSchoolNetwork = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const kSchoolCpuSlowdown = 4;

// Serves dir on loopback with python's http.server in a process group of its own; its address and stop().
async function serve(dir) {
  const child = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, '0'],
                      { stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  const port = await new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) resolve(Number(found[1]));
    });
    child.on('exit', () => reject(new Error('http.server ended: ' + output)));
    setTimeout(() => reject(new Error('http.server did not start')), 10000);
  });
  child.stdout.resume();
  return {
    url: `http://127.0.0.1:${port}/`,
    stop() { try { process.kill(-child.pid, 'SIGTERM'); } catch (error) { /* already gone */ } },
  };
}

// A page target of its own in the browser; inContext makes it a fresh context first (no cache, no
// storage, no service worker). Its session, with the network's bytes counted as they arrive.
async function openTarget(browser, inContext) {
  let browserContextId;
  if (inContext) browserContextId = (await browser.send('Target.createBrowserContext', { disposeOnDetach: true })).browserContextId;
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', ...(browserContextId ? { browserContextId } : {}) });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const target = { targetId, sessionId, browserContextId, bytes: 0 };
  target.send = (method, params = {}) => browser.sendTo(sessionId, method, params);
  target.listener = (message) => {
    if (message.sessionId === sessionId && message.method === 'Network.loadingFinished') target.bytes += message.params.encodedDataLength;
  };
  browser.listeners.push(target.listener);
  await target.send('Network.enable');
  await target.send('Page.enable');
  return target;
}

async function closeTarget(browser, target) {
  browser.listeners.splice(browser.listeners.indexOf(target.listener), 1);
  await browser.send('Target.closeTarget', { targetId: target.targetId });
  if (target.browserContextId) await browser.send('Target.disposeBrowserContext', { browserContextId: target.browserContextId }).catch(() => {});
}

// The value of an expression in the target's page, awaited.
async function evaluate(target, expression) {
  const { result, exceptionDetails } = await target.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error('in the page: ' + (exceptionDetails.exception?.description || exceptionDetails.text));
  return result.value;
}

// Loads url in the target and returns the end of its first drawing frame in ms after navigation began.
async function load(target, url) {
  await target.send('Page.navigate', { url: 'about:blank' });
  const deadline = Date.now() + 20000;
  while (await evaluate(target, "location.href !== 'about:blank' || document.readyState !== 'complete'")) {
    if (Date.now() > deadline) throw new Error('about:blank did not load');
    await sleep(20);
  }
  target.bytes = 0;
  await target.send('Page.navigate', { url });
  for (;;) {
    const paint = await evaluate(target,
        "location.href !== 'about:blank' && performance.getEntriesByName('dt-first-frame')[0]?.startTime");
    if (paint) return paint;
    if (Date.now() > deadline) throw new Error('timed out waiting for the first frame of ' + url);
    await sleep(20);
  }
}

// A first visit (on the school profile, or as fast as loopback and this CPU go) in a fresh context, then a later one once the site is kept
// (the page's service worker active and controlling it, or for a page without one a pause as long).
async function visits(browser, url, worker, school) {
  const target = await openTarget(browser, true);
  try {
    if (school) {
      await target.send('Network.emulateNetworkConditions', kSchoolNetwork);
      await target.send('Emulation.setCPUThrottlingRate', { rate: kSchoolCpuSlowdown });
    }
    const first = await load(target, url), firstBytes = target.bytes;
    if (worker) {
      await evaluate(target, 'navigator.serviceWorker.ready.then(() => true)');
      const deadline = Date.now() + 20000;
      while (!await evaluate(target, '!!navigator.serviceWorker.controller')) {
        if (Date.now() > deadline) throw new Error('the service worker did not take the page over');
        await sleep(20);
      }
    }
    // A later visit comes after the browser has let the worker go, as it does some seconds after
    // the last page it served: the worker starts again for the visit.
    await sleep(500);
    await browser.sendTo(target.sessionId, 'ServiceWorker.enable').catch(() => {});
    await browser.sendTo(target.sessionId, 'ServiceWorker.stopAllWorkers').catch(() => {});
    await sleep(200);
    const later = await load(target, url), laterBytes = target.bytes;
    return { first, later, firstBytes, laterBytes };
  } finally {
    await closeTarget(browser, target);
  }
}

// The site as a school serves it, copied to a folder of its own with the blank page beside it,
// served by a server of its own; its address, whether it has a service worker, and stop().
async function serveSite(site, blank) {
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'dt-site-'));
  fs.cpSync(site, served, { recursive: true });
  fs.copyFileSync(blank, path.join(served, 'blank.html'));
  // Files a day old, as on a school's server: the browser then keeps the blank page between visits
  // without asking the server again (its heuristic freshness, a tenth of the file's age), as the
  // service worker keeps the page; a file just copied would be asked for again on some visits.
  const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
  const age = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) age(file);
      fs.utimesSync(file, dayAgo, dayAgo);
    }
  };
  age(served);
  const server = await serve(served);
  return {
    url: server.url, worker: fs.existsSync(path.join(site, 'sw.js')),
    stop() { server.stop(); fs.rmSync(served, { recursive: true, force: true }); },
  };
}

async function main() {
  if (process.argv.length < 5 || process.argv.length === 7) {
    console.error('usage: node page_bench.js PAGE.html SITE_DIR BLANK.html [ROUNDS [BEFORE_PAGE.html BEFORE_SITE_DIR]]');
    process.exit(2);
  }
  const page = path.resolve(process.argv[2]), site = path.resolve(process.argv[3]), blank = path.resolve(process.argv[4]);
  const rounds = Number(process.argv[5] || 15);
  const before = process.argv[6] ? { page: path.resolve(process.argv[6]), site: path.resolve(process.argv[7]) } : null;

  const servers = [await serveSite(site, blank)];
  if (before) servers.push(await serveSite(before.site, blank));
  const browser = await Browser.launch([], '1024,900');   // room for the card at 120, 40
  // Each kind of load: what is loaded (a file, or a site's server and whether it is our page), and
  // whether on the school profile.
  const kinds = {
    'file': { file: page }, 'blank-file': { file: blank }, 'text-file': { file: blank, search: '?text' },
    'http': { server: 0, ours: true, school: true }, 'blank-http': { server: 0, school: true },
    'fast': { server: 0, ours: true }, 'blank-fast': { server: 0 },
  };
  if (before) {
    kinds['file-before'] = { file: before.page };
    kinds['http-before'] = { server: 1, ours: true, school: true };
    kinds['fast-before'] = { server: 1, ours: true };
  }
  const order = Object.keys(kinds);
  const times = {}, bytes = { first: [], later: [] };
  for (const kind of order) {
    times[kind] = [];
    if (kinds[kind].server !== undefined) times[kind + '-later'] = [];
  }
  try {
    const fileTarget = await openTarget(browser, false);
    for (let round = 0; round < rounds; round++) {
      for (const kind of round % 2 ? [...order].reverse() : order) {
        const how = kinds[kind];
        if (how.file) {
          times[kind].push(await load(fileTarget, 'file://' + how.file + (how.search || '')));
          continue;
        }
        const server = servers[how.server];
        const result = await visits(browser, server.url + (how.ours ? '' : 'blank.html'), how.ours && server.worker, how.school);
        times[kind].push(result.first);
        times[kind + '-later'].push(result.later);
        if (kind === 'http') { bytes.first.push(result.firstBytes); bytes.later.push(result.laterBytes); }
      }
    }
  } finally {
    await browser.close();
    for (const server of servers) server.stop();
  }

  const single = fs.readFileSync(page);
  const gzip = zlib.gzipSync(single, { level: 9 }).length;
  const brotli = zlib.brotliCompressSync(single, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  console.log(`the single file: ${kb(single.length)} raw, ${kb(gzip)} gzip, ${kb(brotli)} brotli ` +
              `(goal: under 500 KB compressed: ${gzip < 500 * 1024 ? 'met' : 'NOT met'})`);
  console.log(`over the network from the site, uncompressed: first visit ${kb(median(bytes.first))}, ` +
              `later visit ${kb(median(bytes.later))}`);
  const row = (what, kind, baseline, target) => {
    const show = (k, label) => {
      const p = median(times[k]), b = median(times[baseline]);
      const paired = median(times[k].map((time, round) => time / times[baseline][round])).toFixed(2);
      console.log(`  ${what}${label}: page ${p.toFixed(1)} ms, blank ${b.toFixed(1)} ms, ratio ${(p / b).toFixed(2)} ` +
                  `(of each round: ${paired}${target ? '; target ' + target : ''})`);
    };
    show(kind, '');
    const earlier = kind.replace(/^(file|http|fast)/, '$1-before');
    if (before && times[earlier]) show(earlier, ', the build before');
  };
  console.log(`first painted card, median of ${rounds} loads each:`);
  row('file://, fast CPU', 'file', 'blank-file', '1.3');
  row('file://, against the blank page drawing one line of text', 'file', 'text-file');
  row('HTTP on loopback, fast CPU, first visit', 'fast', 'blank-fast');
  row('HTTP on loopback, fast CPU, later visit', 'fast-later', 'blank-fast-later');
  row('HTTP, school profile, first visit', 'http', 'blank-http', '1.8');
  row('HTTP, school profile, later visit', 'http-later', 'blank-http-later', '1.2');
}

main().catch((error) => {
  console.error('page_bench.js: ' + error.message);
  process.exit(1);
});
