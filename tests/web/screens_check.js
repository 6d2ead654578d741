// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on the screens a school has, in headless Chromium: a desktop with a mouse (the card at
// 120, 40 as the window asks, shrunk only in a window too small for it, and filling the viewport
// when the address says ?fit), and touch
// screens (a phone upright and sideways, a tablet, a classroom board), where the card fills the
// viewport, centred, keeping its proportions. On each: the card's box and scale, a backing store of
// whole device pixels matching the box, a tap (or click) on "7" then "Проверка" heard and shown,
// the line that asks to turn a phone upright where the keys would be too small, and no error in
// the console on load; then a phone turned sideways and back keeps the exercise and the answer.
//
//   node tests/web/screens_check.js build-web/index.html
'use strict';
const path = require('path');
const { Browser } = require('./cdp');

let passed = 0, failed = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   - ' : 'FAIL - ') + what + (ok || detail === undefined ? '' : ': ' + detail));
  if (ok) passed++; else failed++;
}
const timeout = 1000 * Number(process.env.E2E_TIMEOUT || 30);
const kCard = { width: 393, height: 612, left: 120, top: 40 };
const kTurn = 'Поверните телефон вертикально';

// The screens: viewport in CSS pixels, device pixels per CSS pixel, touch or mouse, the address's
// query; and the card's expected scale and place (null: centred).
const kScreens = [
  { name: 'desktop', width: 1024, height: 768, density: 1, touch: false, query: '', scale: 1, at: [120, 40] },
  { name: 'desktop at 150 %', width: 1280, height: 800, density: 1.5, touch: false, query: '', scale: 1, at: [120, 40] },
  // A window smaller than the card: shrunk just enough, at the top, as a desktop window would not be.
  { name: 'small desktop window', width: 360, height: 500, density: 1, touch: false, query: '', scale: 500 / 612,
    at: [(360 - 393 * 500 / 612) / 2, 0] },
  { name: 'desktop with ?fit', width: 1024, height: 768, density: 1, touch: false, query: '?fit', scale: 768 / 612 },
  { name: 'phone upright', width: 390, height: 844, density: 3, touch: true, query: '', scale: 390 / 393 },
  { name: 'phone sideways', width: 844, height: 390, density: 3, touch: true, query: '', scale: 390 / 612, turn: true },
  { name: 'tablet', width: 768, height: 1024, density: 2, touch: true, query: '', scale: 1024 / 612 },
  { name: 'classroom board', width: 1920, height: 1080, density: 2, touch: true, query: '', scale: 1080 / 612 },
];

async function emulate(browser, screen) {
  await browser.page('Emulation.setDeviceMetricsOverride',
                     { width: screen.width, height: screen.height, deviceScaleFactor: screen.density, mobile: screen.touch });
  await browser.page('Emulation.setTouchEmulationEnabled', screen.touch ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
}

// Opens the page on a screen; the errors the console shows from then on are collected in errors.
async function open(browser, url, screen, errors) {
  await browser.page('Runtime.enable');
  await browser.page('Log.enable');
  browser.on((message) => {
    if (message.method === 'Runtime.exceptionThrown') errors.push(message.params.exceptionDetails.text);
    if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error')
      errors.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') errors.push(message.params.entry.text);
  });
  await emulate(browser, screen);
  await browser.page('Page.navigate', { url: url + screen.query });
  await browser.waitFor("document.querySelectorAll('#mirror button').length > 0 && document.fonts.status === 'loaded'", timeout);
  // Two frames: the card is laid out and painted.
  await browser.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
}

const kCardBox = `(() => {
  const canvas = document.getElementById('surface'), box = canvas.getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height, backing: [canvas.width, canvas.height],
           turn: document.getElementById('turn').hidden ? '' : document.getElementById('turn').textContent,
           turnRole: document.getElementById('turn').getAttribute('role') };
})()`;

// The centre of the mirror's item of that name, in CSS pixels of the viewport.
async function centreOf(browser, name) {
  return browser.evaluate(`(() => {
    const item = Array.from(document.querySelectorAll('#mirror .item')).find((e) => e.textContent === ${JSON.stringify(name)});
    const box = item.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`);
}

async function tap(browser, screen, name) {
  const { x, y } = await centreOf(browser, name);
  if (screen.touch) {
    await browser.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await browser.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await browser.page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await browser.page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
    await browser.page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
  }
}

const kAnnounced = "document.getElementById('announcement').textContent";
// The mirror's texts that are not buttons: the exercise line, the answer, the verdict.
const kShown = "Array.from(document.querySelectorAll('#mirror .item:not(button)')).map((e) => e.textContent).join(' | ')";

async function onScreen(url, screen) {
  const browser = await Browser.launch();
  const errors = [];
  try {
    await open(browser, url, screen, errors);
    const box = await browser.evaluate(kCardBox);
    const expected = {
      width: kCard.width * screen.scale, height: kCard.height * screen.scale,
      left: screen.at ? screen.at[0] : (screen.width - kCard.width * screen.scale) / 2,
      top: screen.at ? screen.at[1] : (screen.height - kCard.height * screen.scale) / 2,
    };
    // Within a device pixel: the card's box is rounded to whole device pixels.
    const near = (a, b) => Math.abs(a - b) <= 1 / screen.density + 1e-6;
    check(near(box.width, expected.width) && near(box.height, expected.height) && near(box.left, expected.left) &&
          near(box.top, expected.top), screen.name + ': the card ' + (screen.at ? 'stands at ' + screen.at.map(Math.round) : 'fills the viewport, centred') +
          ', scale ' + screen.scale.toFixed(3), JSON.stringify(box) + ' against ' + JSON.stringify(expected));
    check(box.backing[0] === Math.round(box.width * screen.density) && box.backing[1] === Math.round(box.height * screen.density) &&
          Math.abs(box.backing[0] - box.width * screen.density) < 1e-3 && Math.abs(box.backing[1] - box.height * screen.density) < 1e-3,
          screen.name + ': a canvas pixel for every device pixel of the card (sharp)', JSON.stringify(box));
    check(box.turn === (screen.turn ? kTurn : '') && box.turnRole === 'status',
          screen.name + (screen.turn ? ': asks to turn the phone upright, as a status' : ': asks nothing of the pupil'), box.turn);

    await tap(browser, screen, '7');
    const seven = await browser.waitFor(`${kAnnounced} === '7' && ${kAnnounced}`, timeout).catch((e) => e.message);
    await tap(browser, screen, 'Проверка');
    const verdict = await browser.waitFor(`/^(верно|ошибка)$/.test(${kAnnounced}) && ${kAnnounced}`, timeout).catch((e) => e.message);
    const shown = await browser.evaluate(kShown);
    check(seven === '7' && /^(верно|ошибка)$/.test(verdict) && shown.includes('| 7 | ' + verdict),
          screen.name + ': a ' + (screen.touch ? 'tap' : 'click') + ' on "7" then "Проверка" types and judges', `${seven}, ${verdict}: ${shown}`);
    check(errors.length === 0, screen.name + ': no error in the console', errors.join(' | ').slice(0, 600));
  } finally {
    await browser.close();
  }
}

// A phone turned sideways and back: the card follows, the exercise and the answer stay.
async function rotation(url) {
  const upright = kScreens.find((s) => s.name === 'phone upright'), sideways = kScreens.find((s) => s.name === 'phone sideways');
  const browser = await Browser.launch();
  try {
    await open(browser, url, upright, []);
    await tap(browser, upright, '7');
    await browser.waitFor(`${kAnnounced} === '7'`, timeout);
    const before = await browser.evaluate(kShown);
    const boxes = [];
    for (const screen of [sideways, upright]) {
      await emulate(browser, screen);
      await browser.waitFor(`(${kCardBox}).turn === ${JSON.stringify(screen.turn ? kTurn : '')}`, timeout).catch(() => null);
      boxes.push(await browser.evaluate(kCardBox));
    }
    const after = await browser.evaluate(kShown);
    check(Math.abs(boxes[0].height - 390) < 1 && Math.abs(boxes[1].width - 390) < 1 && boxes[0].turn === kTurn && boxes[1].turn === '',
          'a phone turned sideways and back: the card fits each way, the line comes and goes', JSON.stringify(boxes));
    check(after === before && before.includes('| 7 |'), 'a phone turned sideways and back keeps the exercise and the answer',
          before + ' / ' + after);
  } finally {
    await browser.close();
  }
}

async function main() {
  if (process.argv.length !== 3) {
    console.error('usage: node screens_check.js PAGE.html');
    process.exit(2);
  }
  const url = 'file://' + path.resolve(process.argv[2]);
  for (const screen of kScreens) await onScreen(url, screen);
  await rotation(url);
}

main().catch((error) => check(false, 'the check ran to its end', error.stack || error.message)).finally(() => {
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
});
