// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as assistive technology meets it, in Debian's Chromium driven by puppeteer-core:
//  - axe-core finds no violation, the page's title and its one h1 name the program, and the mirror
//    is the page's main landmark, in the DOM and in the accessibility tree Chromium hands a screen
//    reader;
//  - the one live region speaks once per operation what the form announces (a digit, the comma and
//    a backspace the answer, "Проверка" the verdict, "Далее" the whole new exercise) and nothing
//    for an operation that changes nothing, whether the pupil clicks or presses through the mirror;
//  - under forced colours (a contrast theme) and without them the mirror stays invisible: the
//    screenshot with it equals the one without it; and the card is drawn in the system colours
//    under forced colours (the heading band in Highlight, a key's face in ButtonFace with a rim in
//    ButtonText), in the design's without them.
//
//   node tests/web/a11y_check.js build-web/index.html
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { forAnyExercise } = require('./announcements.js');

const { check, finish, launchChromium, requirePuppeteer } = require('./checks.js');
const puppeteer = requirePuppeteer();
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const timeout = 1000 * Number(process.env.E2E_TIMEOUT || 30);


// Debian's Chromium, headless, with a profile of its own.
const launch = () => launchChromium(puppeteer, 'dt-axe-');

// Opens the page and waits for the mirror; console errors and uncaught exceptions are kept in errors.
async function open(browser, url, errors) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text().slice(0, 300)); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction("document.querySelectorAll('#mirror button').length > 0 && document.fonts.status === 'loaded'");
  return page;
}

// The landmark, the heading, the title, and axe-core's verdict on the whole page.
async function structure(page) {
  const found = await page.evaluate(() => ({
    title: document.title,
    headings: Array.from(document.querySelectorAll('h1, h2, h3, h4, h5, h6, [role=heading]')).map((h) => h.tagName + ':' + h.textContent),
    mains: document.querySelectorAll('main, [role=main]').length,
    mirrorIsMain: document.getElementById('mirror').getAttribute('role') === 'main' &&
                  !!document.getElementById('mirror').querySelector('h1'),
    live: Array.from(document.querySelectorAll('[aria-live]')).map((e) => e.id + ':' + e.getAttribute('aria-live')),
  }));
  check(found.title === 'Деление десятичных дробей', 'the page\'s title is the program\'s name', found.title);
  check(JSON.stringify(found.headings) === JSON.stringify(['H1:Деление десятичных дробей']),
        'one heading, an h1 that names the program', JSON.stringify(found.headings));
  check(found.mains === 1 && found.mirrorIsMain, 'the mirror is the page\'s one main landmark, the heading in it',
        JSON.stringify(found));
  check(JSON.stringify(found.live) === JSON.stringify(['announcement:polite']), 'one live region, polite',
        JSON.stringify(found.live));

  // What Chromium hands a screen reader (its accessibility tree, as AT-SPI, UIA and the rest see it).
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const shown = nodes.filter((n) => !n.ignored);
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  const roles = (role) => shown.filter((n) => n.role?.value === role);
  const tree = {
    document: roles('RootWebArea').map((n) => n.name?.value),
    main: roles('main').length,
    headings: roles('heading').map((n) => property(n, 'level') + ':' + n.name?.value),
    polite: shown.filter((n) => property(n, 'live') === 'polite' && n.role?.value !== 'status').length,
    buttons: roles('button').length,
  };
  check(JSON.stringify(tree) === JSON.stringify({ document: ['Деление десятичных дробей'], main: 1,
                                                  headings: ['1:Деление десятичных дробей'], polite: 1, buttons: 15 }),
        'Chromium\'s accessibility tree: the document named as the program, one main, one h1, one polite region, 15 buttons',
        JSON.stringify(tree));

  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
  const violations = result.violations.map((v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')');
  check(violations.length === 0, 'axe-core ' + result.testEngine.version + ' finds no violation', violations.join('; '));
}

// The words the live region has spoken, one entry per announcement, recorded from the page load on.
const kListen = `(() => {
  window.dtHeard = [];
  const region = document.getElementById('announcement');
  new MutationObserver(() => { if (region.textContent) window.dtHeard.push(region.textContent); })
      .observe(region, { childList: true, subtree: true, characterData: true });
})()`;

// The ways an operation reaches the program: a click on the canvas, a screen reader's press, a typed
// key (only Esc does anything).
function operations(page) {
  const boxOf = (name) => page.evaluate((name) => {
    const item = Array.from(document.querySelectorAll('#mirror .item')).find((e) => e.textContent === name);
    const card = document.getElementById('surface').getBoundingClientRect();
    const scale = card.width / 393;
    return item && { x: card.left + (item.offsetLeft + item.offsetWidth / 2) * scale,
                     y: card.top + (item.offsetTop + item.offsetHeight / 2) * scale };
  }, name);
  return {
    async click(name) {
      const at = await boxOf(name);
      if (!at) throw new Error('no item ' + name + ' to click');
      await page.mouse.click(at.x, at.y);
    },
    type: (key) => page.keyboard.press(key),
    press: (name) => page.evaluate((name) => {
      Array.from(document.querySelectorAll('#mirror button')).find((b) => b.textContent === name).click();
    }, name),
  };
}

// The exercise line's items in reading order (dividend, sign, divisor): the items before the answer.
const kExercise = `(() => {
  const items = Array.from(document.querySelectorAll('#mirror-items .item:not(button)')).map((e) => e.textContent);
  const sign = items.indexOf('разделить на');
  return items.slice(sign - 1, sign + 2);
})()`;

// A number from its spoken form: "37 запятая 5" is 37,5.
const unspoken = (words) => words.replace(/ равно$/, '').replace(/ ?запятая ?/g, ',').replace(/ /g, '');

async function announcements(page) {
  const op = operations(page);
  let heard = 0;
  // Runs one operation and returns what the live region spoke for it (null: nothing yet).
  async function after(what, run, expected) {
    await run();
    const words = await page.waitForFunction((n) => window.dtHeard.length > n && window.dtHeard.slice(n), {}, heard)
        .then((h) => h.jsonValue()).catch(() => null);
    const spoken = words ? words.join(' / ') : '(nothing)';
    heard += words ? words.length : 0;
    const ok = typeof expected === 'function' ? expected(spoken) : spoken === expected;
    check(ok && words && words.length === 1, what + ' speaks "' + (typeof expected === 'function' ? spoken : expected) + '" once',
          spoken);
    return spoken;
  }
  // An operation that changes nothing speaks nothing: the next one's words are the only ones heard.
  async function silent(what, run) {
    const before = heard;
    await run();
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    const now = await page.evaluate(() => window.dtHeard.length);
    check(now === before, what + ' speaks nothing', await page.evaluate(() => window.dtHeard.slice(-1)[0]));
  }

  // The round of tests/announcements.tsv as far as it holds for any exercise, each key clicked or
  // pressed through the mirror as the table says.
  for (const [i, row] of forAnyExercise().entries()) {
    const what = 'row ' + (i + 2) + ', "' + row.key + '" ' + (row.byScreenReader ? 'pressed through the mirror' : 'clicked');
    const run = () => (row.byScreenReader ? op.press(row.key) : op.click(row.key));
    if (row.presented) await after(what, run, row.presented.spoken);
    else await silent(what, run);
  }
  // Taken back to the empty answer, where more changes nothing.
  for (let i = 0; i < 10 && (await page.evaluate(() => window.dtHeard.slice(-1)[0])) !== 'ответ не введён'; i++) {
    await op.press('стереть');
    await page.waitForFunction((n) => window.dtHeard.length > n, {}, heard);
    heard++;
  }
  await silent('"стереть" on an empty answer', () => op.press('стереть'));
  await silent('a click on the heading', () => op.click('Деление десятичных дробей'));
  await silent('a typed digit (the keyboard has only Esc)', () => op.type('7'));
  await after('"Проверка" with no answer', () => op.press('Проверка'), 'ошибка');
  await silent('"Проверка" once more', () => op.click('Проверка'));

  // The right answer, typed from what the exercise line says.
  const [dividend, , divisor] = await page.evaluate(kExercise);
  const quotient = Number(unspoken(dividend).replace(',', '.')) / Number(unspoken(divisor).replace(',', '.'));
  const answer = String(Math.round(quotient * 1000) / 1000).replace('.', ',');
  for (const key of answer) {
    await op.press(key === ',' ? 'запятая' : key);
    await page.waitForFunction((n) => window.dtHeard.length > n, {}, heard);
    heard++;
  }
  const typed = await page.evaluate(() => window.dtHeard.slice(-1)[0]);
  check(unspoken(typed) === answer, 'the answer as typed is spoken with its comma as a word', typed + ' for ' + answer);
  await after('"Проверка" with the right answer', () => op.click('Проверка'), 'верно');

  const old = (await page.evaluate(kExercise)).join(' ');
  const spoken = await after('"Далее"', () => op.press('Далее'), (words) => /разделить на 0 запятая (0 )*1 равно$/.test(words));
  const now = (await page.evaluate(kExercise)).join(' ');
  check(spoken === now && now !== old, '"Далее" speaks the whole new exercise line as the mirror reads it', spoken + ' / ' + now);
}

// The colours the canvas shows at three places: the heading band, a key's face and its rim; and the
// system colours the browser has just now.
const kCardColours = `(() => {
  const canvas = document.getElementById('surface'), scale = canvas.width / 393;
  const context = canvas.getContext('2d');
  const item = (name) => Array.from(document.querySelectorAll('#mirror .item')).find((e) => e.textContent === name);
  const at = (x, y) => Array.from(context.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data.slice(0, 3)).join(',');
  const heading = item('Деление десятичных дробей'), key = item('7');
  const probe = document.createElement('span');
  probe.style.forcedColorAdjust = 'none';
  document.body.append(probe);
  const system = {};
  for (const name of ['Highlight', 'ButtonFace', 'ButtonText']) {
    probe.style.color = name;
    system[name] = getComputedStyle(probe).color.match(/\\d+/g).slice(0, 3).join(',');
  }
  probe.remove();
  return { band: at(heading.offsetLeft + 2, heading.offsetTop + 2), face: at(key.offsetLeft + 4, key.offsetTop + 4),
           rim: at(key.offsetLeft, key.offsetTop + key.offsetHeight / 2), system };
})()`;

// The screenshot with the mirror shown equals the one with it gone, with and without forced colours;
// the card follows forced colours.
async function invisible(page) {
  const session = await page.createCDPSession();
  for (const forced of ['none', 'active']) {
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: forced }] });
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await frames();
    const matches = await page.evaluate(() => matchMedia('(forced-colors: active)').matches);
    const colours = await page.evaluate(kCardColours);
    const system = colours.band === colours.system.Highlight && colours.face === colours.system.ButtonFace &&
                   colours.rim === colours.system.ButtonText;
    check(forced === 'active' ? system : colours.band === '109,109,109' && colours.face !== colours.system.ButtonFace,
          'forced-colors: ' + forced + ': the card is drawn in ' + (forced === 'active' ? 'the system colours' : 'the design\'s colours'),
          JSON.stringify(colours));
    const withMirror = await page.screenshot({ type: 'png' });
    await page.evaluate(() => { document.getElementById('mirror').style.display = 'none'; });
    await frames();
    const without = await page.screenshot({ type: 'png' });
    await page.evaluate(() => { document.getElementById('mirror').style.display = ''; });
    check(matches === (forced === 'active') && Buffer.compare(withMirror, without) === 0,
          'forced-colors: ' + forced + ': the mirror leaves the screen as it is',
          matches === (forced === 'active') ? 'the screenshots differ' : 'the emulation did not take');
  }
  await session.send('Emulation.setEmulatedMedia', { features: [] });
  await session.detach();
}

async function main() {
  if (process.argv.length !== 3) {
    console.error('usage: node a11y_check.js PAGE.html');
    process.exit(2);
  }
  const url = 'file://' + path.resolve(process.argv[2]);
  const { browser, close } = await launch();
  const errors = [];
  try {
    const page = await open(browser, url, errors);
    await page.evaluate(kListen);
    await structure(page);
    await invisible(page);
    await announcements(page);
    check(errors.length === 0, 'no error in the console', errors.join(' | '));
  } finally {
    await close();
  }
}

main().catch((error) => {
  check(false, 'the check ran to its end', error.stack || error.message);
}).finally(finish);
