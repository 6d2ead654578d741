// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, side by side in one run of headless Chromium:
//  - what it transfers: the single file opened from disk, and what the site (the folder a school
//    serves) sends over the network on a first and on a later visit, raw as sent (python's
//    http.server compresses nothing), and the single file's size gzip and brotli;
//  - the time from navigation to the first painted card, twice: the end of the first animation frame
//    that draws (which each page marks as "dt-first-frame"), and that frame on the screen (the
//    browser's first contentful paint: what the pupil sees, after the style, layout and paint the
//    frame brings), against a blank page that paints one canvas of the card's size (BLANK.html),
//    loaded the same way:
//      file://      the single file from disk, fast CPU (and the blank page drawing one line of
//                   Russian text in the browser's own font engine, BLANK.html?text), and again
//                   with the CPU slowed 4 x, which shows what the page's own work costs;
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
//  - with OTHER_PAGE.html and OTHER_SITE_DIR (another build, say the one before a change), that
//    build too, loaded in the same rounds and served by a server of its own, and its figures and
//    bytes beside this one's.
//
//   node bench/web/page_bench.js PAGE.html SITE_DIR BLANK.html [ROUNDS [OTHER_PAGE.html OTHER_SITE_DIR]]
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

// Loads url in the target; the end of its first drawing frame (the page's own mark) and the time
// that frame reached the screen (the browser's first contentful paint, which counts the style,
// layout and paint the frame brings beyond the page's own drawing), each in ms after navigation began.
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
    const times = await evaluate(target,
        "location.href !== 'about:blank' && [performance.getEntriesByName('dt-first-frame')[0]?.startTime, " +
        "performance.getEntriesByName('first-contentful-paint')[0]?.startTime]");
    if (times && times[0] && times[1]) return { frame: times[0], shown: times[1] };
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

async function main() {
  if (process.argv.length < 5) {
    console.error('usage: node page_bench.js PAGE.html SITE_DIR BLANK.html [ROUNDS [OTHER_PAGE.html OTHER_SITE_DIR]]');
    process.exit(2);
  }
  const blank = path.resolve(process.argv[4]);
  const rounds = Number(process.argv[5] || 15);
  // The build measured (suffix '') and the other one, if given (suffix '-other').
  const builds = [{ suffix: '', page: path.resolve(process.argv[2]), site: path.resolve(process.argv[3]) }];
  if (process.argv[7]) builds.push({ suffix: '-other', page: path.resolve(process.argv[6]), site: path.resolve(process.argv[7]) });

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
  // Each build's site as a school serves it, the first with the blank page beside it on the same server.
  for (const build of builds) {
    build.served = fs.mkdtempSync(path.join(os.tmpdir(), 'dt-site-'));
    fs.cpSync(build.site, build.served, { recursive: true });
    if (!build.suffix) fs.copyFileSync(blank, path.join(build.served, 'blank.html'));
    age(build.served);
    build.withWorker = fs.existsSync(path.join(build.site, 'sw.js'));
  }
  const browser = await Browser.launch([], '1024,900');   // room for the card at 120, 40
  const kinds = ['blank-file', 'text-file', 'blank-slow-file', 'blank-http', 'blank-fast'];
  for (const build of builds) kinds.push(...['file', 'slow-file', 'http', 'fast'].map((kind) => kind + build.suffix));
  const times = {}, bytes = {};
  for (const kind of kinds) times[kind] = [];
  for (const kind of kinds.filter((k) => !k.replace(/-other$/, '').endsWith('file'))) times[kind.replace(/(-other)?$/, '-later$1')] = [];
  for (const build of builds) bytes[build.suffix] = { first: [], later: [] };
  try {
    for (const build of builds) build.server = await serve(build.served);
    const fileTarget = await openTarget(browser, false);
    // The same target, with its CPU slowed for the load (a second page would be a hidden one).
    const slowLoad = async (url) => {
      await fileTarget.send('Emulation.setCPUThrottlingRate', { rate: kSchoolCpuSlowdown });
      try { return await load(fileTarget, url); } finally { await fileTarget.send('Emulation.setCPUThrottlingRate', { rate: 1 }); }
    };
    for (let round = 0; round < rounds; round++) {
      for (const kind of round % 2 ? [...kinds].reverse() : kinds) {
        const build = builds.find((b) => b.suffix === (kind.endsWith('-other') ? '-other' : ''));
        const base = kind.replace(/-other$/, '');
        if (base === 'file') times[kind].push(await load(fileTarget, 'file://' + build.page));
        else if (base === 'slow-file') times[kind].push(await slowLoad('file://' + build.page));
        else if (kind === 'blank-file') times[kind].push(await load(fileTarget, 'file://' + blank));
        else if (kind === 'blank-slow-file') times[kind].push(await slowLoad('file://' + blank));
        else if (kind === 'text-file') times[kind].push(await load(fileTarget, 'file://' + blank + '?text'));
        else {
          const ours = base === 'http' || base === 'fast';
          const result = await visits(browser, build.server.url + (ours ? '' : 'blank.html'), ours && build.withWorker, base.endsWith('http'));
          times[kind].push(result.first);
          times[kind.replace(/(-other)?$/, '-later$1')].push(result.later);
          if (base === 'http') { bytes[build.suffix].first.push(result.firstBytes); bytes[build.suffix].later.push(result.laterBytes); }
        }
      }
    }
  } finally {
    await browser.close();
    for (const build of builds) {
      if (build.server) build.server.stop();
      fs.rmSync(build.served, { recursive: true, force: true });
    }
  }

  for (const build of builds) {
    const single = fs.readFileSync(build.page);
    const gzip = zlib.gzipSync(single, { level: 9 }).length;
    const brotli = zlib.brotliCompressSync(single, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    const which = build.suffix ? `the other build (${build.page}): ` : '';
    console.log(`${which}the single file: ${kb(single.length)} raw, ${kb(gzip)} gzip, ${kb(brotli)} brotli ` +
                `(goal: under 500 KB compressed: ${gzip < 500 * 1024 ? 'met' : 'NOT met'})`);
    console.log(`${which}over the network from the site, uncompressed: first visit ${kb(median(bytes[build.suffix].first))}, ` +
                `later visit ${kb(median(bytes[build.suffix].later))}`);
  }
  // A row: the page's median against the baseline's, and the median of each round's own ratio, for
  // the end of the first drawing frame and for that frame on the screen.
  const row = (what, kind, baseline, target) => {
    const figures = (which) => {
      const p = median(times[kind].map((t) => t[which])), b = median(times[baseline].map((t) => t[which]));
      const paired = median(times[kind].map((t, round) => t[which] / times[baseline][round][which])).toFixed(2);
      return `page ${p.toFixed(1)} ms, blank ${b.toFixed(1)} ms, ratio ${(p / b).toFixed(2)} (of each round: ${paired})`;
    };
    console.log(`  ${what}${target ? ' (target ' + target + ')' : ''}:\n    frame drawn:    ${figures('frame')}\n    on the screen:  ${figures('shown')}`);
  };
  console.log(`first painted card, median of ${rounds} loads each:`);
  row('file://, fast CPU', 'file', 'blank-file', '1.3');
  row('file://, against the blank page drawing one line of text', 'file', 'text-file');
  row('file://, CPU slowed 4 x', 'slow-file', 'blank-slow-file');
  row('HTTP on loopback, fast CPU, first visit', 'fast', 'blank-fast');
  row('HTTP on loopback, fast CPU, later visit', 'fast-later', 'blank-fast-later');
  row('HTTP, school profile, first visit', 'http', 'blank-http', '1.8');
  row('HTTP, school profile, later visit', 'http-later', 'blank-http-later', '1.2');
  if (builds.length < 2) return;
  console.log('the other build, against the same blank page:');
  row('file://, fast CPU', 'file-other', 'blank-file');
  row('file://, CPU slowed 4 x', 'slow-file-other', 'blank-slow-file');
  row('HTTP on loopback, fast CPU, first visit', 'fast-other', 'blank-fast');
  row('HTTP on loopback, fast CPU, later visit', 'fast-later-other', 'blank-fast-later');
  row('HTTP, school profile, first visit', 'http-other', 'blank-http');
  row('HTTP, school profile, later visit', 'http-later-other', 'blank-http-later');
  console.log('this build against the other ("page" this one, "blank" the other):');
  row('file://, fast CPU', 'file', 'file-other');
  row('file://, CPU slowed 4 x', 'slow-file', 'slow-file-other');
  row('HTTP, school profile, first visit', 'http', 'http-other');
  row('HTTP, school profile, later visit', 'http-later', 'http-later-other');
}

main().catch((error) => {
  console.error('page_bench.js: ' + error.message);
  process.exit(1);
});
