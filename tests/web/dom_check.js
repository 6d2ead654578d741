// The page as a screen reader and the browser see it, read headless from its DOM: the mirror's
// buttons and their labels in reading order, what a press through the mirror does to the live
// region, that the mirror takes neither the pointer nor Tab, that a corner outside the card's
// region reaches nothing, and that the page keeps nothing and asks for nothing.
//
//   node tests/web/dom_check.js build-web/index.html
'use strict';
const path = require('path');
const { Browser } = require('./cdp');

let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   - ' : 'FAIL - ') + what + (ok || detail === undefined ? '' : ': ' + detail));
  if (!ok) failures++;
}

// The keypad and the three buttons, in the order a screen reader meets them.
const kButtons = ['Проверка', 'Далее', '7', '8', '9', '4', '5', '6', '1', '2', '3', '0', 'запятая', 'стереть', 'Выход'];
const mirrorButtons = "Array.from(document.querySelectorAll('#mirror button')).map((b) => b.textContent)";
// The live regions' texts, items apart by a space, regions by " | ".
const liveText = "Array.from(document.querySelectorAll('#mirror [aria-live=polite]')).map((r) => Array.from(r.children).map((e) => e.textContent).join(' ')).join(' | ')";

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
    requests.length = 0;
    await browser.page('Page.navigate', { url });
    await browser.waitFor("document.querySelectorAll('#mirror button').length > 0");
    await browser.waitFor("document.fonts.status === 'loaded'");
    const loadRequests = requests.length;

    const buttons = await browser.evaluate(mirrorButtons);
    check(JSON.stringify(buttons) === JSON.stringify(kButtons), 'the mirror has the buttons in reading order',
          JSON.stringify(buttons));
    const region = await browser.evaluate("document.querySelector('#mirror').getAttribute('aria-label')");
    check(region === 'Деление десятичных дробей', 'the mirror is named as the program', region);

    const before = await browser.evaluate(liveText);
    check(/ответ не проверен/.test(before), 'the live region holds the exercise line and the verdict not yet given', before);
    check(/разделить на/.test(before) && /=/.test(before), 'the exercise line reads as a sum', before);

    // A screen reader presses "Проверка" with an empty answer: the verdict is "ошибка".
    await browser.evaluate("Array.from(document.querySelectorAll('#mirror button')).find((b) => b.textContent === 'Проверка').click()");
    const judged = await browser.waitFor(`(${liveText}).includes('ошибка') && (${liveText})`, 5000).catch((e) => e.message);
    check(/ошибка/.test(judged), 'pressing "Проверка" in the mirror speaks the verdict in the live region', judged);

    // A digit pressed through the mirror appears in the answer, and clears the verdict.
    await browser.evaluate("Array.from(document.querySelectorAll('#mirror button')).find((b) => b.textContent === '7').click()");
    const typed = await browser.waitFor(`!(${liveText}).includes('ошибка') && (${liveText})`, 5000).catch((e) => e.message);
    check(/=\s+7 \|/.test(typed), 'pressing "7" in the mirror adds 7 to the answer', typed);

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
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.log('FAIL - ' + error.message);
  process.exit(1);
});
