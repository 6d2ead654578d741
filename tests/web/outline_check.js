// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page draws its text as paths from the outlines it ships; checked in headless Chromium
// against the browser's own text in the very font files the outlines come from:
//  - every pair of a face's characters, and every pair with a space between, laid out by the page
//    as wide as the browser lays it out (its kerning, within a run of one writing system), at
//    2048 px, where a font unit is a pixel; the browser with ligatures off, which the page (as
//    GDI) does not form;
//  - the program's texts at their sizes measured to the same whole pixel;
//  - those texts drawn by the page at one and two device pixels per pixel: the same ink as the
//    browser's drawing, in the same box, and pixel by pixel close to it (the browser hints its
//    glyphs a little, the outlines are drawn as they are); and so is a text with characters the
//    faces lack, which the browser draws.
//
//   node tests/web/outline_check.js PAGE.html FAMILY:WEIGHT:FONT_FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('./cdp');

let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   - ' : 'FAIL - ') + what + (ok || detail === undefined ? '' : ': ' + detail));
  if (!ok) failures++;
}

// Texts the card shows, in the faces and sizes it shows them.
const kTexts = [
  ['Liberation Sans', 400, 24, 'Деление десятичных дробей'],
  ['Liberation Serif', 400, 37, '56,86 : 0,001 = 56860'],
  ['Liberation Serif', 400, 43, '.'],
  ['Liberation Sans', 400, 19, 'Проверка'],
  ['Liberation Sans', 400, 19, 'Далее'],
  ['Liberation Sans', 400, 24, '7'],
  ['Liberation Sans', 700, 19, ','],
  ['Liberation Sans', 400, 16, 'BSpase'],
  ['Liberation Sans', 400, 24, 'выбор ответа'],
  ['Liberation Sans', 400, 27, 'ошибка'],
  ['Carlito', 400, 19, ': 0,1; 0,01; 0,001;'],
];
// A text with characters the faces lack ("Жук"), which the page has the browser draw in the family.
const kForeignText = ['Liberation Sans', 400, 24, '7 Жук'];

// In the page: the browser's width of each text in a face made from the font file (ligatures off:
// a letter spacing of 1/64 px, which the page then takes off again) against the page's own.
function compareWidths(texts) {
  const context = document.createElement('canvas').getContext('2d');
  context.fontKerning = 'normal';
  const spacing = 1 / 64;
  context.letterSpacing = spacing + 'px';
  const differing = [];
  for (const [family, weight, size, text] of texts) {
    context.font = (weight === 700 ? 'bold ' : '') + size + 'px "Check ' + family + '"';
    const browser = context.measureText(text).width - spacing * Array.from(text).length;
    const page = dtCanvas.textExtent(text, family, size, weight === 700).width;
    if (Math.abs(browser - page) > 0.51)   // the page's width is the exact one rounded
      differing.push(`${family} ${weight} ${size}px "${text}": the browser ${browser.toFixed(2)}, the page ${page}`);
  }
  return differing;
}

// In the page: each text drawn black on white by the browser in the font file's face and by the
// page; the ink of each, the box it fills, and the two images' difference.
function compareDrawings(texts, density) {
  const surface = document.getElementById('surface').getContext('2d');
  const results = [];
  for (const [family, weight, size, text] of texts) {
    const bold = weight === 700;
    const face = dtFaces.find((f) => f.family === family && f.weight === String(weight));
    const width = Math.ceil(dtCanvas.textExtent(text, family, size, bold).width + 8), height = Math.ceil(size * 1.5);
    const baseline = Math.round(size * 1.1);
    const draw = (paint) => {
      const canvas = document.createElement('canvas');
      canvas.width = width * density;
      canvas.height = height * density;
      const context = canvas.getContext('2d');
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.scale(density, density);
      paint(context);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const browser = draw((context) => {
      context.fontKerning = 'normal';
      context.font = (bold ? 'bold ' : '') + size + 'px "Check ' + family + '"';
      context.fillStyle = '#000000';
      context.fillText(text, 4, baseline);
    });
    const page = draw((context) => {
      dtCanvas.attach(context);
      dtCanvas.beginFrame(density, density);
      dtCanvas.textOut(4, baseline - Math.round(face.ascent * size), text, family, size, bold, 0x000000);
    });
    const box = (pixels) => {
      const rows = [], columns = [];
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] > 160) continue;
        const at = i / 4;
        rows.push(Math.floor(at / (width * density)));
        columns.push(at % (width * density));
      }
      return [Math.min(...columns), Math.min(...rows), Math.max(...columns), Math.max(...rows)];
    };
    let browserInk = 0, pageInk = 0, difference = 0;
    for (let i = 0; i < browser.length; i += 4) {
      browserInk += 255 - browser[i];
      pageInk += 255 - page[i];
      difference += Math.abs(browser[i] - page[i]);
    }
    results.push({ text: `${family} ${weight} ${size}px "${text}" at ${density}x`, ink: pageInk / browserInk,
                   difference: difference / browserInk, browserBox: box(browser), pageBox: box(page) });
  }
  dtCanvas.attach(surface);
  return results;
}

async function main() {
  if (process.argv.length < 4) {
    console.error('usage: node outline_check.js PAGE.html FAMILY:WEIGHT:FONT_FILE...');
    process.exit(2);
  }
  const url = 'file://' + path.resolve(process.argv[2]);
  const fonts = process.argv.slice(3).map((spec) => {
    const [family, weight, ...file] = spec.split(':');
    return { family, weight: Number(weight), bytes: fs.readFileSync(file.join(':')).toString('base64') };
  });
  const browser = await Browser.launch();
  try {
    await browser.page('Page.navigate', { url });
    await browser.waitFor("document.querySelectorAll('#mirror button').length > 0");
    for (const font of fonts) {
      await browser.evaluate(`(() => {
        const face = new FontFace('Check ${font.family}', Uint8Array.from(atob('${font.bytes}'), (c) => c.charCodeAt(0)),
                                  { weight: '${font.weight}' });
        document.fonts.add(face);
        return face.load().then(() => true);
      })()`);
    }
    const shipped = await browser.evaluate('dtFaces.map((f) => [f.family, Number(f.weight), dtReadFace(f).characters])');
    check(shipped.length === fonts.length, 'the page ships a face for each font file', JSON.stringify(shipped.map((f) => f.slice(0, 2))));
    for (const text of ['0123456789', ',', 'Проверка', 'BSpase']) {
      check(shipped.every(([, , characters]) => Array.from(text).every((c) => characters.includes(c))),
            `every face has the characters of "${text}"`);
    }

    for (const [family, weight, characters] of shipped) {
      const pairs = [];
      for (const first of characters) {
        for (const second of characters) pairs.push([family, weight, 2048, first + second], [family, weight, 2048, first + ' ' + second]);
      }
      const differing = await browser.evaluate(`(${compareWidths})(${JSON.stringify(pairs)})`);
      check(differing.length === 0, `${family} ${weight}: the ${pairs.length} pairs as wide as the browser lays them out`,
            differing.slice(0, 8).join('; '));
    }
    const differing = await browser.evaluate(`(${compareWidths})(${JSON.stringify(kTexts)})`);
    check(differing.length === 0, "the card's texts as wide as the browser measures them, to the pixel", differing.join('; '));

    for (const density of [1, 2]) {
      const texts = [...kTexts, kForeignText];
      for (const drawing of await browser.evaluate(`(${compareDrawings})(${JSON.stringify(texts)}, ${density})`)) {
        const boxes = drawing.browserBox.map((v, i) => Math.abs(v - drawing.pageBox[i]));
        check(Math.abs(drawing.ink - 1) < 0.1 && drawing.difference < 0.5 && Math.max(...boxes) <= density,
              `${drawing.text}: drawn as the browser draws it`,
              `ink ${drawing.ink.toFixed(3)} of the browser's, difference ${drawing.difference.toFixed(3)} of its ink, ` +
              `boxes ${drawing.pageBox} and ${drawing.browserBox}`);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error('outline_check.js: ' + error.message);
  process.exit(1);
});
