// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a screen reader and the browser see it, read headless from its DOM: the mirror's
// buttons and their labels in reading order, what a press through the mirror does to its items
// (the rows of tests/announcements.tsv that hold for any exercise), that the mirror takes neither
// the pointer nor Tab, that a corner outside the card's region reaches nothing, and that the page
// keeps nothing and asks for nothing; then the page on a phone held upright, played with a finger;
// and in a browser without WebAssembly.
//
//   node tests/web/dom_check.js build-web/index.html
'use strict';
const path = require('path');
const { Browser } = require('./cdp');
const { forAnyExercise } = require('./announcements.js');

let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   - ' : 'FAIL - ') + what + (ok || detail === undefined ? '' : ': ' + detail));
  if (!ok) failures++;
}

// The keypad and the three buttons, in the order a screen reader meets them.
const kButtons = ['Проверка', 'Далее', '7', '8', '9', '4', '5', '6', '1', '2', '3', '0', 'запятая', 'стереть', 'Выход'];
const mirrorButtons = "Array.from(document.querySelectorAll('#mirror button')).map((b) => b.textContent)";
// The texts of the mirror's items that are not buttons, in reading order, apart by " | ".
const liveText = "Array.from(document.querySelectorAll('#mirror .item:not(button)')).map((e) => e.textContent).join(' | ')";
// The answer and the verdict as the mirror reads them: the two items after the divisor ("... равно").
const answerAndVerdict = `(() => {
  const texts = Array.from(document.querySelectorAll('#mirror .item:not(button)')).map((e) => e.textContent);
  const divisor = texts.findIndex((text) => / равно$/.test(text));
  return { answer: texts[divisor + 1], verdict: texts[divisor + 2] };
})()`;
const pressInMirror = (name) =>
  `Array.from(document.querySelectorAll('#mirror button')).find((b) => b.textContent === ${JSON.stringify(name)}).click()`;

async function main() {
  if (process.argv.length !== 3) {
    console.error('usage: node dom_check.js PAGE.html');
    process.exit(2);
  }
  const url = 'file://' + path.resolve(process.argv[2]);
  const browser = await Browser.launch();
  const requests = [];
  try {
    await browser.page('Network.enable');
    browser.on((message) => {
      if (message.method === 'Network.requestWillBeSent') requests.push(message.params.request.url);
    });
    await browser.page('Page.enable');

    // A screen reader reads the page once the browser reports it loaded: by then the mirror is
    // whole, also on a slow computer, whose browser shows the card's first frame before it.
    await browser.page('Emulation.setCPUThrottlingRate', { rate: 4 });
    const { identifier } = await browser.page('Page.addScriptToEvaluateOnNewDocument', {
      source: "addEventListener('load', () => { window.dtButtonsAtLoad = document.querySelectorAll('#mirror button').length; })",
    });
    await browser.page('Page.navigate', { url });
    await browser.waitFor("window.dtButtonsAtLoad !== undefined", 30000);
    const atLoad = await browser.evaluate('window.dtButtonsAtLoad');
    check(atLoad === kButtons.length, 'with the CPU slowed, the mirror is whole when the page has loaded', atLoad);
    await browser.page('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    await browser.page('Emulation.setCPUThrottlingRate', { rate: 1 });

    requests.length = 0;
    await browser.page('Page.navigate', { url });
    await browser.waitFor("document.querySelectorAll('#mirror button').length > 0");
    await browser.waitFor("document.fonts.status === 'loaded'");
    const loadRequests = requests.length;

    const buttons = await browser.evaluate(mirrorButtons);
    check(JSON.stringify(buttons) === JSON.stringify(kButtons), 'the mirror has the buttons in reading order',
          JSON.stringify(buttons));
    // The mirror's texts are laid out in the page's own blank face, so that no system font is
    // looked up for them: a face the browser refused would leave them in the system's, unseen.
    const face = await browser.evaluate(`(() => {
      const own = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'dt-mirror');
      return { status: own ? own.status : 'missing',
               family: getComputedStyle(document.querySelector('#mirror .item')).fontFamily };
    })()`);
    check(face.status === 'loaded' && /^"?dt-mirror"?,/.test(face.family), "the mirror's texts are in the page's own face, loaded",
          JSON.stringify(face));
    const before = await browser.evaluate(liveText);
    check(/ответ не проверен/.test(before), 'the mirror holds the exercise line and the verdict not yet given', before);
    check(/разделить на \| 0 запятая [0 ]*1 равно/.test(before), 'the exercise line reads as a sum', before);

    // The round of tests/announcements.tsv as far as it holds for any exercise, each key pressed
    // through the mirror as a screen reader presses it: the item that speaks reads the row's words in
    // the mirror ("Проверка" the verdict; a key the answer, the verdict then cleared), and a row that
    // announces nothing changes nothing in the mirror.
    for (const [i, row] of forAnyExercise().entries()) {
      const what = 'row ' + (i + 2) + ', "' + row.key + '" pressed in the mirror';
      const before = await browser.evaluate(liveText);
      await browser.evaluate(pressInMirror(row.key));
      if (!row.presented) {
        await browser.evaluate('new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))');
        const after = await browser.evaluate(liveText);
        check(after === before, what + ' changes nothing in it', before + ' / ' + after);
        continue;
      }
      const words = row.presented.spoken, verdict = row.key === 'Проверка';
      const expected = verdict ? `shown.verdict === ${JSON.stringify(words)}`
                               : `shown.answer === ${JSON.stringify(words)} && shown.verdict === 'ответ не проверен'`;
      const shown = await browser.waitFor(`((shown) => ${expected} && shown)(${answerAndVerdict})`, 5000)
          .catch(() => browser.evaluate(answerAndVerdict));
      check(verdict ? shown.verdict === words : shown.answer === words && shown.verdict === 'ответ не проверен',
            what + (verdict ? ' shows the verdict "' : ' shows the answer "') + words + '" in it' +
            (verdict ? '' : ', the verdict "ответ не проверен"'), JSON.stringify(shown));
    }

    const reach = await browser.evaluate(`(() => {
      const items = Array.from(document.querySelectorAll('#mirror, #mirror *'));
      const card = document.getElementById('card').getBoundingClientRect();
      return {
        pointer: items.every((e) => getComputedStyle(e).pointerEvents === 'none'),
        tab: Array.from(document.querySelectorAll('#mirror .item')).every((e) => e.tabIndex === -1),
        corner: document.elementFromPoint(card.left + 1, card.top + 1)?.id ?? null,
        inside: document.elementFromPoint(card.left + 200, card.top + 300)?.id ?? null,
      };
    })()`);
    check(reach.pointer, 'the mirror takes no pointer events');
    check(reach.tab, 'the mirror takes no Tab focus');
    check(reach.corner !== 'surface' && reach.inside === 'surface', 'a corner outside the region reaches nothing, the card inside does',
          JSON.stringify(reach));

    const kept = await browser.evaluate("({ cookie: document.cookie, local: (() => { try { return localStorage.length; } catch (e) { return 0; } })(), session: (() => { try { return sessionStorage.length; } catch (e) { return 0; } })() })");
    check(kept.cookie === '' && kept.local === 0 && kept.session === 0, 'no cookies, nothing stored', JSON.stringify(kept));
    check(requests.length === loadRequests && loadRequests === 1, 'one request, the page itself, and none after it',
          JSON.stringify(requests));

    // Esc ends the program: the card and its mirror leave the page.
    await browser.page('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await browser.page('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    const gone = await browser.waitFor("!document.getElementById('card') && 'gone'", 5000).catch((e) => e.message);
    check(gone === 'gone', 'Esc removes the card and its mirror', gone);
  } finally {
    await browser.close();
  }
  await phone(url);
  await withoutWebAssembly(url);
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

// A phone held upright, 390 x 700 CSS pixels at 3 device pixels each, played with a finger: the
// card scaled down whole to fit, its backing store at the screen's density, two quick taps on a
// key two digits, and neither zoom nor scroll.
async function phone(url) {
  const browser = await Browser.launch();
  try {
    await browser.page('Emulation.setDeviceMetricsOverride', { width: 390, height: 700, deviceScaleFactor: 3, mobile: true });
    await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await browser.page('Page.navigate', { url });
    await browser.waitFor("document.querySelectorAll('#mirror button').length > 0");
    const fit = await browser.evaluate(`(() => {
      const box = document.getElementById('surface').getBoundingClientRect();
      const canvas = document.getElementById('surface');
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               backing: [canvas.width, canvas.height], touch: getComputedStyle(document.getElementById('card')).touchAction };
    })()`);
    const scale = Math.min(390 / 393, 700 / 612);
    check(Math.abs(fit.width - 393 * scale) < 0.5 && Math.abs(fit.height - 612 * scale) < 0.5 && fit.left >= 0 &&
          fit.left + fit.width <= 390.5, 'on a phone the card is scaled down whole to fit', JSON.stringify(fit));
    check(fit.backing[0] === Math.round(393 * scale * 3) && fit.backing[1] === Math.round(612 * scale * 3),
          'the backing store has the screen\'s three pixels per CSS pixel', JSON.stringify(fit.backing));
    check(fit.touch === 'none', 'the card takes no touch gestures (no double-tap zoom, no scroll)', fit.touch);

    // Two quick taps on "5" (centre 121, 448 in client pixels).
    const x = fit.left + 121 * fit.width / 393, y = fit.top + 448 * fit.height / 612;
    for (let tap = 0; tap < 2; tap++) {
      await browser.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await browser.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    const answer = await browser.waitFor(`(() => {
      const text = document.getElementById('announcement').textContent;
      return text === '55' && text;
    })()`, 5000).catch((e) => e.message);
    check(answer === '55', 'two quick taps on "5" add two digits', answer);
    const view = await browser.evaluate('({ scale: visualViewport.scale, x: scrollX, y: scrollY })');
    check(view.scale === 1 && view.x === 0 && view.y === 0, 'the page neither zoomed nor scrolled', JSON.stringify(view));
  } finally {
    await browser.close();
  }
}

// A browser without WebAssembly: no card, one clear line instead.
async function withoutWebAssembly(url) {
  const browser = await Browser.launch();
  try {
    await browser.page('Page.enable');
    await browser.page('Page.addScriptToEvaluateOnNewDocument',
                       { source: 'Object.defineProperty(globalThis, "WebAssembly", { value: undefined, configurable: true })' });
    await browser.page('Page.navigate', { url });
    const shown = await browser.waitFor("document.getElementById('failure')?.hidden === false && document.getElementById('failure').textContent", 10000)
        .catch((e) => e.message);
    check(/не может запустить программу/.test(shown), 'without WebAssembly the page says the browser cannot run the program', shown);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.log('FAIL - ' + error.message);
  process.exit(1);
});
