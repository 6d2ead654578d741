// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a school serves it and a pupil keeps it, in Debian's Chromium driven by
// puppeteer-core, the site (build-web/site) served on loopback by python's http.server in a
// process group of its own:
//  - installable: Chromium's own check finds nothing missing; the manifest names the program, opens
//    in a window of its own in the card's colours, and its icons (one maskable) are PNGs of the
//    sizes it gives;
//  - offline after one visit: with the server stopped, a reload shows the page from the service
//    worker's store, the program's script too, and a key plays;
//  - an update: the next version served, it is taken whole (its page, the WebAssembly the page
//    runs, its mark, one store left, of its version) and plays; a next version copied only in part is not taken, and the
//    page kept plays on;
//  - the single file alone, opened from disk: it plays, asks for nothing beside itself, registers
//    no worker and logs no error.
//
//   node tests/web/pwa_check.js build-web/index.html
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { check, finish, launchChromium, requirePuppeteer } = require('./checks.js');
const puppeteer = requirePuppeteer();
const timeout = 1000 * Number(process.env.E2E_TIMEOUT || 30);


// Serves dir on loopback with python's http.server in a process group of its own, on port (0: a
// free one); its address, port and stop().
async function serve(dir, port = 0) {
  const child = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
                      { stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  const ended = new Promise((resolve) => child.once('exit', resolve));
  const bound = await new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error('http.server did not start')), timeout);
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) { clearTimeout(timer); resolve(Number(found[1])); }
    });
    child.once('exit', () => reject(new Error('http.server ended: ' + output)));
  });
  child.stdout.resume();
  return {
    port: bound,
    url: `http://127.0.0.1:${bound}/`,
    async stop() {
      try { process.kill(-child.pid, 'SIGTERM'); } catch (error) { return; }
      await ended;
    },
  };
}

// Debian's Chromium, headless, with a profile of its own.
const launch = () => launchChromium(puppeteer, 'dt-pwa-');

// A page that keeps its console's errors, its uncaught exceptions, its failed requests and every
// response (address, status, whether the service worker answered it).
async function newPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  page.errors = [];
  page.responses = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text().slice(0, 300)); });
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('requestfailed', (request) => page.errors.push('failed: ' + request.url() + ' ' + request.failure()?.errorText));
  page.on('response', (response) => page.responses.push({ url: response.url(), status: response.status(),
                                                          fromWorker: response.fromServiceWorker() }));
  return page;
}

// Waits for the card's mirror (the program has started and painted).
async function started(page) {
  await page.waitForFunction("document.querySelectorAll('#mirror button').length > 0");
}

// Clicks the digit's key on the card (where its mirror item lies) and returns what the live region
// then says.
async function playKey(page, digit) {
  const at = await page.evaluate((name) => {
    const item = Array.from(document.querySelectorAll('#mirror button')).find((e) => e.textContent === name);
    const card = document.getElementById('surface').getBoundingClientRect();
    const scale = card.width / 393;
    return item && { x: card.left + (item.offsetLeft + item.offsetWidth / 2) * scale,
                     y: card.top + (item.offsetTop + item.offsetHeight / 2) * scale };
  }, digit);
  if (!at) return 'no key ' + digit;
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction((d) => document.getElementById('announcement').textContent === d, {}, digit)
            .catch(() => {});
  return page.evaluate(() => document.getElementById('announcement').textContent);
}

// The service worker's state seen from the page: whether it controls the page, and the stores.
async function workerState(page) {
  return page.evaluate(async () => ({
    controlled: !!navigator.serviceWorker.controller,
    active: (await navigator.serviceWorker.getRegistration())?.active?.state || null,
    stores: await caches.keys(),
  }));
}

// Waits until the expression (evaluated in the page) holds, or timeoutMs passes; whether it held.
async function until(page, expression, timeoutMs = timeout) {
  return page.waitForFunction(expression, { timeout: timeoutMs, polling: 100 }).then(() => true, () => false);
}

// A PNG's width and height from its header.
function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG') return null;
  return bytes.readUInt32BE(16) + 'x' + bytes.readUInt32BE(20);
}

// The program's script as the kept page asks for it.
const programScript = /\/decimal-trainer\.[0-9a-f]+\.js$/;

// The version a page shows, as "PAGE WASM": its mark (next_site.py's meta element) and whether the
// WebAssembly it runs has the next version's section, each "first" or "next".
async function versionShown(page) {
  return page.evaluate(() => [document.querySelector('meta[name=dt-version]')?.content || 'first',
                              WebAssembly.Module.customSections(dtWasm, 'dt-next').length ? 'next' : 'first'].join(' '));
}

// The site's version as its service worker names it.
function version(site) {
  return /kVersion = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
}

// Puts the files of from in place of dir's (the server keeps serving dir).
function deploy(from, dir) {
  for (const name of fs.readdirSync(dir)) fs.rmSync(path.join(dir, name), { recursive: true, force: true });
  fs.cpSync(from, dir, { recursive: true });
}

async function installable(browser, server, site) {
  const page = await newPage(browser);
  await page.goto(server.url);
  await started(page);
  const session = await page.createCDPSession();
  // The manifest is read once the page has loaded; the check then names what is missing.
  let errors = null;
  for (const deadline = Date.now() + timeout; Date.now() < deadline;) {
    const result = await session.send('Page.getInstallabilityErrors');
    errors = result.installabilityErrors.map((e) => e.errorId + (e.errorArguments.length ? ' ' + JSON.stringify(e.errorArguments) : ''));
    if (errors.length === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  check(errors.length === 0, "Chromium's installability check finds nothing missing", errors.join(', '));
  const { url, errors: manifestErrors, parsed } = await session.send('Page.getAppManifest', {});
  check(url === server.url + 'manifest.webmanifest' && manifestErrors.length === 0, 'the page links its manifest, which parses without error',
        url + ' ' + JSON.stringify(manifestErrors));
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  check(manifest.name === 'Деление десятичных дробей' && manifest.short_name && manifest.short_name.length <= 12,
        'the manifest names the program, with a short name for a shelf', manifest.name + ' / ' + manifest.short_name);
  check(manifest.display === 'standalone' && manifest.background_color === '#ffffff' && manifest.theme_color === '#ffffff',
        'a window of its own in the card\'s white', JSON.stringify([manifest.display, manifest.background_color, manifest.theme_color]));
  const icons = [];
  for (const icon of manifest.icons) {
    const response = await fetch(server.url + icon.src);
    const size = pngSize(Buffer.from(await response.arrayBuffer()));
    icons.push(`${icon.src} ${icon.purpose} ${icon.sizes} ${response.status} ${size}`);
    check(response.ok && response.headers.get('content-type') === 'image/png' && size === icon.sizes,
          `the icon ${icon.src} is served, a PNG of ${icon.sizes}`, icons[icons.length - 1]);
  }
  const sizesFor = (purpose) => manifest.icons.filter((i) => i.purpose.split(' ').includes(purpose)).map((i) => i.sizes);
  check(sizesFor('any').includes('192x192') && sizesFor('any').includes('512x512') && sizesFor('maskable').includes('512x512'),
        'icons of 192 and 512 pixels, and a maskable one of 512', icons.join('; '));
  const touchIcon = await fetch(server.url + 'icons/apple-touch-icon.png');
  check(touchIcon.ok && pngSize(Buffer.from(await touchIcon.arrayBuffer())) === '180x180', 'the iPad\'s home-screen icon, 180 pixels');
  // The maskable icon is opaque to its corners, as a launcher's mask needs.
  const corner = await page.evaluate(async (src) => {
    const bitmap = await createImageBitmap(await (await fetch(src)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data);
  }, manifest.icons.find((i) => i.purpose === 'maskable').src);
  check(corner[3] === 255, 'the maskable icon fills its square to the corners', JSON.stringify(corner));
  check(page.errors.length === 0, 'no error in the console over HTTP', page.errors.join(' | '));
  await page.close();
}

async function offline(browser, dir, site) {
  const server = await serve(dir);
  const page = await newPage(browser);
  await page.goto(server.url);
  await started(page);
  const kept = await until(page, `(async () => (await caches.keys()).includes('decimal-trainer-${version(site)}') && !!navigator.serviceWorker.controller)()`);
  const state = await workerState(page);
  check(kept && state.active === 'activated' && state.stores.length === 1, 'after one visit the service worker is active, controls the page, one store of its version',
        JSON.stringify(state));
  await server.stop();   // the network is gone
  page.responses.length = 0;
  page.errors.length = 0;
  await page.reload();
  await started(page);
  const script = page.responses.filter((r) => programScript.test(r.url));
  const navigation = page.responses.find((r) => r.url === server.url);
  check(navigation && navigation.fromWorker && navigation.status === 200, 'with the server stopped, the reload is answered by the service worker',
        JSON.stringify(page.responses.slice(0, 3)));
  check(script.length === 1 && script[0].fromWorker, 'its script comes from the worker\'s store', JSON.stringify(script));
  const spoken = await playKey(page, '7');
  check(spoken === '7', 'offline, a key plays: "7" is the answer', spoken);
  check(page.errors.length === 0, 'no error in the console offline', page.errors.join(' | '));
  await page.close();
}

async function update(browser, dir, site, work) {
  const next = path.join(work, 'next');
  execFileSync('/usr/bin/python3', [path.join(__dirname, 'next_site.py'), site, next]);
  deploy(site, dir);
  const server = await serve(dir);
  const page = await newPage(browser);
  await page.goto(server.url);
  await started(page);
  await until(page, `(async () => (await caches.keys()).includes('decimal-trainer-${version(site)}') && !!navigator.serviceWorker.controller)()`);

  // Half a copy of the next version (its worker and single file, the old kept page still beside
  // them): the worker's check refuses it, and the kept version stays, whole.
  deploy(next, dir);
  fs.copyFileSync(path.join(site, 'page.html'), path.join(dir, 'page.html'));
  page.responses.length = 0;
  await page.reload();
  await started(page);
  const refused = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    return true;
  });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  let state = await workerState(page);
  check(refused && JSON.stringify(state.stores) === JSON.stringify(['decimal-trainer-' + version(site)]),
        'a next version copied only in part is not taken: the kept store stays, alone', JSON.stringify(state));

  // The whole next version: the reload still shows the kept one, never a mix, while the worker
  // takes the new one; the one after shows the new one whole, and the old store is gone.
  deploy(next, dir);
  page.responses.length = 0;
  await page.reload();
  await started(page);
  let shown = await versionShown(page);
  check(shown === 'first first', 'the reload as the next version arrives is the kept version whole', shown);
  const taken = await until(page, `(async () => JSON.stringify(await caches.keys()) === '["decimal-trainer-${version(next)}"]')()`);
  state = await workerState(page);
  check(taken && state.active === 'activated', 'the next version\'s worker takes over, its store the only one left', JSON.stringify(state));
  page.responses.length = 0;
  page.errors.length = 0;
  await page.reload();
  await started(page);
  shown = await versionShown(page);
  const navigation = page.responses.find((r) => r.url === server.url);
  check(shown === 'next next' && navigation && navigation.fromWorker,
        'the next load is the next version whole, from the store', shown + ' ' + JSON.stringify(navigation));
  const spoken = await playKey(page, '4');
  check(spoken === '4', 'the next version plays: "4" is the answer', spoken);
  check(page.errors.length === 0, 'no error in the console across the update', page.errors.join(' | '));
  await page.close();
  await server.stop();
}

async function singleFile(browser, index, work) {
  const alone = path.join(work, 'usb');
  fs.mkdirSync(alone);
  fs.copyFileSync(index, path.join(alone, 'index.html'));
  const page = await newPage(browser);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const url = 'file://' + path.join(alone, 'index.html');
  await page.goto(url);
  await started(page);
  const spoken = await playKey(page, '3');
  check(spoken === '3', 'index.html alone from disk plays: "3" is the answer', spoken);
  await new Promise((resolve) => setTimeout(resolve, 1000));   // time for anything the page might ask later
  check(requests.length === 1 && requests[0] === url, 'it asks for nothing beside itself', requests.join(' '));
  const registrations = await page.evaluate(async () =>
    navigator.serviceWorker ? (await navigator.serviceWorker.getRegistrations()).length : 0).catch(() => 0);
  check(registrations === 0, 'no service worker is registered from a file', String(registrations));
  check(page.errors.length === 0, 'no error in the console from a file', page.errors.join(' | '));
  await page.close();
}

async function main() {
  if (process.argv.length !== 3) {
    console.error('usage: node pwa_check.js build-web/index.html');
    process.exit(2);
  }
  const index = path.resolve(process.argv[2]);
  const site = path.join(path.dirname(index), 'site');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'dt-pwa-site-'));
  const session = await launch();
  try {
    const dir = path.join(work, 'served');
    fs.cpSync(site, dir, { recursive: true });
    const server = await serve(dir);
    await installable(session.browser, server, site);
    await server.stop();
    await offline(session.browser, dir, site);
  } finally {
    await session.close();
  }
  // The update in a fresh profile, which knows no worker yet.
  for (const step of [(browser) => update(browser, path.join(work, 'served'), site, work),
                      (browser) => singleFile(browser, index, work)]) {
    const fresh = await launch();
    try { await step(fresh.browser); } finally { await fresh.close(); }
  }
  fs.rmSync(work, { recursive: true, force: true });
  finish();
}

main().catch((error) => {
  check(false, 'the check ran to its end', error.message);
  finish();
});
