// What the browser program must do in every engine, as one table: each
// check drives a tab with real keys and pointer clicks and reads the page
// back by role and name, as a screen reader finds things. An engine's test
// file gives a tab over its own driver:
//   evaluate(fn, arg)  runs fn(arg) in the page, resolves with its value
//   type(text), press('Shift+F10'), click(x, y, button)
//   floating(action)   runs action, resolves with the tab of the window
//                      that opens meanwhile (engines with Picture-in-Picture)
//   screenshot(name)
import assert from 'node:assert/strict';

// The engines as we know them: which of them has Document Picture-in-Picture.
export const engines = {
  chromium: { pip: true },
  firefox: { pip: true },
  webkit: { pip: false },
};

export const menuItems = [
  { role: 'menuitemcheckbox', name: 'Stay-on-Top' },
  { role: 'menuitem', name: 'Calendar' },
  { role: 'menuitem', name: 'About Ombrelix' },
  { role: 'menuitem', name: 'View Readme.txt' },
];
export const aboutTexts = ['Ombrelix:  stay-on-top Sales Tax Calculator', 'for 32-bit Windows',
                           'Version 1.0'];
export const topmostReason = /cannot keep a window above/;

// Runs in the page: what a user and a screen reader meet there now.
function look() {
  const byId = (id) => document.getElementById(id);
  const name = (el) => {
    if (!el) return '';
    const by = el.getAttribute('aria-labelledby');
    if (by) return by.split(/\s+/).map((id) => (byId(id) ? byId(id).textContent : '')).join(' ');
    if (el.labels && el.labels[0]) return el.labels[0].textContent;
    if (el.getAttribute('aria-label')) return el.getAttribute('aria-label');
    // Its text, less what is hidden from assistive technology (the check mark).
    const said = (node) => (node.nodeType === Node.TEXT_NODE ? node.textContent
        : node.nodeType === Node.ELEMENT_NODE && node.getAttribute('aria-hidden') !== 'true'
          ? [...node.childNodes].map(said).join('') : '');
    return said(el).trim();
  };
  const shown = (el) => (el.tagName === 'DIALOG' ? el.open : !el.hidden) &&
      el.getClientRects().length > 0;
  const box = (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const windows = [...document.querySelectorAll('dialog, [role=main]')].filter(shown).map((w) => ({
    role: w.getAttribute('role') || 'dialog',
    name: name(w),
    text: w.textContent,
    box: box(w),
    focused: w.contains(document.activeElement),
    messageBox: w.classList.contains('message-box'),
  }));
  const menu = document.querySelector('[role=menu]');
  const items = menu ? [...menu.querySelectorAll('[role^=menuitem]')].map((item) => ({
    role: item.getAttribute('role'),
    name: name(item),
    checked: item.getAttribute('aria-checked'),
    disabled: item.getAttribute('aria-disabled') === 'true',
    description: item.getAttribute('aria-description') || '',
    // The item a screen reader is on: the menu keeps the focus and names
    // its highlighted item as the active one.
    focused: item === document.activeElement ||
        (menu === document.activeElement && menu.getAttribute('aria-activedescendant') === item.id),
    box: box(item),
  })) : null;
  const field = (label) => [...document.querySelectorAll('input')].find((i) => name(i) === label);
  const value = (label) => (field(label) ? field(label).value : null);
  const el = document.activeElement;
  const selected = el && 'selectionStart' in el && el.selectionStart !== null
      ? el.value.slice(el.selectionStart, el.selectionEnd) : '';
  const spins = Object.fromEntries([...document.querySelectorAll('[role=spinbutton]')]
      .map((s) => [name(s).split(/[ ,]/)[0], box(s)]));
  const now = new Date();
  return {
    windows,
    menu: items,
    fields: { amount: value('Amount'), rate: value('Tax Rate'), tax: value('Tax'),
              total: value('Total') },
    focus: { name: name(el), tag: el ? el.tagName : '', selected },
    spins,
    today: [now.getFullYear(), now.getMonth(), now.getDate()],
    pip: 'documentPictureInPicture' in window,
  };
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls the page until `ready` holds of what it shows; fails with the last
// look after `ms`.
export async function until(tab, ready, what, ms = 10000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const seen = await tab.evaluate(look);
    if (ready(seen)) return seen;
    if (Date.now() > deadline) {
      assert.fail(`${what}: not seen in ${ms} ms; the page shows ${JSON.stringify(seen, null, 1)}`);
    }
    await sleep(50);
  }
}

export const now = (tab) => tab.evaluate(look);
const windowNamed = (seen, name) => seen.windows.find((w) => w.name === name);
const main = (seen) => seen.windows.find((w) => w.role === 'main');
const itemsOf = (seen) => seen.menu && seen.menu.map(({ role, name }) => ({ role, name }));
const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];

// The program is up: the main window shown, the focus in Amount.
export const started = (tab) => until(tab, (s) => main(s) && s.focus.name === 'Amount',
                                      'the main window with the focus in Amount');

async function rightClickCalculator(tab) {
  const { box } = main(await now(tab));
  await tab.click(box.x + 20, box.y + box.height - 12, 'right');
  return until(tab, (s) => s.menu, 'the menu after a right-click');
}

async function clickItem(tab, name) {
  const seen = await rightClickCalculator(tab);
  const item = seen.menu.find((i) => i.name === name);
  await tab.click(...centre(item.box));
}

const daysIn = (year, month) => new Date(Date.UTC(year, month + 1, 0)).getUTCDate();
// A day's month name, year and short date as Intl writes them in the page's
// first language, where the program takes its date pattern and month names
// from: no pattern of the test's own.
const written = (tab, date) => tab.evaluate(([year, month, day]) => {
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language;
  const at = Date.UTC(year, month, day);
  const text = (options) => new Intl.DateTimeFormat(tag, { timeZone: 'UTC', ...options }).format(at);
  return [text({ month: 'long' }), String(year), text({ dateStyle: 'short' })];
}, date);
const calendarShows = (w, texts) => !!w && texts.every((t) => w.text.includes(t));

export const checks = [
  {
    name: 'it starts with the main window, the Amount text selected',
    async run(tab) {
      const seen = await started(tab);
      assert.equal(main(seen).name, 'Ombrelix');
      assert.deepEqual(seen.focus, { name: 'Amount', tag: 'INPUT', selected: '0.00' });
      assert.deepEqual(seen.fields, { amount: '0.00', rate: '0.00', tax: '0.00', total: '0.00' });
      assert.deepEqual(seen.windows.map((w) => w.role), ['main'], 'no other window');
      await tab.screenshot('main');
    },
  },
  {
    name: '100 at 6 % gives $6.00 and $106.00, the focus moving by Enter',
    async run(tab) {
      await started(tab);
      await tab.type('100');
      await tab.press('Enter');
      let seen = await until(tab, (s) => s.focus.name === 'Tax Rate', 'Tax Rate after Enter');
      assert.equal(seen.focus.selected, '0.00');
      assert.deepEqual(seen.fields, { amount: '100', rate: '0.00', tax: '$0.00', total: '$100.00' });
      await tab.type('6');
      seen = await until(tab, (s) => s.fields.total === '$106.00', 'the total of 100 at 6 %');
      assert.deepEqual(seen.fields, { amount: '100', rate: '6', tax: '$6.00', total: '$106.00' });
      await tab.press('Enter');
      seen = await until(tab, (s) => s.focus.name === 'Amount', 'Amount after Enter');
      assert.equal(seen.focus.selected, '100');
    },
  },
  {
    name: 'the menu by keyboard: Shift+F10, the arrows and Enter',
    async run(tab) {
      await started(tab);
      await tab.press('Shift+F10');
      let seen = await until(tab, (s) => s.menu, 'the menu after Shift+F10');
      assert.deepEqual(itemsOf(seen), menuItems);
      assert.ok(seen.menu[0].focused, 'the first item has the focus');
      await tab.press('Escape');
      seen = await until(tab, (s) => !s.menu, 'the menu closed by Escape');
      // Back where it was, the text still selected.
      assert.deepEqual(seen.focus, { name: 'Amount', tag: 'INPUT', selected: '0.00' });

      await tab.press('Shift+F10');
      await until(tab, (s) => s.menu, 'the menu again');
      await tab.press('ArrowDown');
      await tab.press('ArrowDown');
      seen = await until(tab, (s) => s.menu[2].focused, 'the third item after two arrows');
      await tab.press('Enter');
      seen = await until(tab, (s) => windowNamed(s, 'About'), 'About chosen by Enter');
      assert.equal(seen.menu, null);
    },
  },
  {
    name: 'the menu by pointer: a right-click, then a click on an item',
    async run(tab) {
      await started(tab);
      let seen = await rightClickCalculator(tab);
      assert.deepEqual(itemsOf(seen), menuItems);
      await tab.screenshot('menu');
      await tab.press('Escape');
      await until(tab, (s) => !s.menu, 'the menu closed by Escape');
      await clickItem(tab, 'Calendar');
      seen = await until(tab, (s) => windowNamed(s, 'Ombrelix:  Calendar'),
                         'the calendar chosen by a click');
      assert.equal(seen.menu, null);
    },
  },
  {
    name: 'the calendar: today on showing, a key and a spin button step the date',
    async run(tab) {
      await started(tab);
      const before = (await now(tab)).today;
      await clickItem(tab, 'Calendar');
      let seen = await until(tab, (s) => windowNamed(s, 'Ombrelix:  Calendar'), 'the calendar');
      const calendar = windowNamed(seen, 'Ombrelix:  Calendar');
      // Today as the page's clock has it (midnight may have passed meanwhile).
      const texts = [await written(tab, before), await written(tab, seen.today)];
      const today = [before, seen.today].find((d, i) => calendarShows(calendar, texts[i]));
      assert.ok(today, `the calendar shows today: ${calendar.text}`);
      assert.ok(calendar.focused, 'the focus is in the calendar');
      await tab.screenshot('calendar');

      // An arrow to the day beside it: the arrows never leave the month, so
      // on its last day the left one.
      const last = today[2] === daysIn(today[0], today[1]);
      const arrow = last ? 'ArrowLeft' : 'ArrowRight';
      let date = [today[0], today[1], today[2] + (last ? -1 : 1)];
      let shown = await written(tab, date);
      await tab.press(arrow);
      seen = await until(tab, (s) => calendarShows(windowNamed(s, 'Ombrelix:  Calendar'), shown),
                         `${shown[2]} after ${arrow}`);

      // The Month spin button's upper half: a month on, the day kept where
      // the month has it.
      const up = seen.spins.Month;
      const month = (date[1] + 1) % 12;
      const year = date[0] + (month === 0 ? 1 : 0);
      date = [year, month, Math.min(date[2], daysIn(year, month))];
      shown = await written(tab, date);
      await tab.click(up.x + up.width / 2, up.y + 5);
      seen = await until(tab, (s) => calendarShows(windowNamed(s, 'Ombrelix:  Calendar'), shown),
                         `a month on, ${shown[2]}`);
      assert.ok(windowNamed(seen, 'Ombrelix:  Calendar').focused, 'the focus stayed in it');

      await tab.press('Escape');
      assert.ok(windowNamed(await now(tab), 'Ombrelix:  Calendar'), 'Escape leaves it open');
      await tab.press('Enter');
      seen = await until(tab, (s) => !windowNamed(s, 'Ombrelix:  Calendar'), 'Enter closes it');
      assert.equal(seen.focus.name, 'Amount');
    },
  },
  {
    name: 'About: the product and its version, OK with the focus, Enter closes it',
    async run(tab) {
      await started(tab);
      await clickItem(tab, 'About Ombrelix');
      // The box holds the focus itself a while, then OK takes it.
      let seen = await until(tab, (s) => windowNamed(s, 'About') && s.focus.name === 'OK',
                             'the About box, OK with the focus');
      const about = windowNamed(seen, 'About');
      for (const text of aboutTexts) assert.ok(about.text.includes(text), `About shows ${text}`);
      assert.ok(about.focused, 'the focus is in the About box');
      await tab.screenshot('about');
      await tab.press('Escape');
      assert.ok(windowNamed(await now(tab), 'About'), 'Escape leaves it open');
      await tab.press('Enter');
      seen = await until(tab, (s) => !windowNamed(s, 'About'), 'Enter closes it');
      assert.equal(seen.focus.name, 'Amount');
      // The calculator takes input again.
      await tab.type('7');
      await until(tab, (s) => s.fields.amount === '7', 'typing in Amount after About');
    },
  },
  {
    name: 'the error box: an invalid amount, its text, the focus after it',
    async run(tab) {
      await started(tab);
      await tab.type('abc');
      await tab.press('Enter');
      let seen = await until(tab, (s) => s.windows.some((w) => w.messageBox),
                             'the error box');
      const box = seen.windows.find((w) => w.messageBox);
      assert.equal(box.name, 'Ombrelix');
      assert.ok(box.text.includes("'abc' is not a valid floating point value."), box.text);
      assert.ok(box.focused, 'the focus is in the error box');
      await tab.screenshot('error');
      await tab.press('Enter');
      seen = await until(tab, (s) => !s.windows.some((w) => w.messageBox),
                         'Enter closes the error box');
      assert.deepEqual(seen.focus, { name: 'Tax Rate', tag: 'INPUT', selected: '' });
      assert.deepEqual(seen.fields, { amount: 'abc', rate: '0.00', tax: '0.00', total: '0.00' });
      // A keystroke in Tax Rate reads the amount first; the box's OK by pointer.
      await tab.type('5');
      seen = await until(tab, (s) => s.windows.some((w) => w.messageBox),
                         'the error box again');
      const ok = await tab.evaluate(() => {
        const r = document.querySelector('.message-box button').getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      });
      await tab.click(...ok);
      seen = await until(tab, (s) => !s.windows.some((w) => w.messageBox),
                         'OK closes the error box');
      assert.equal(seen.fields.tax, '0.00');
    },
  },
  {
    name: 'Stay-on-Top: floating with Document Picture-in-Picture, else greyed with its reason',
    async run(tab, engine) {
      await started(tab);
      let seen = await rightClickCalculator(tab);
      assert.equal(seen.pip, engine.pip, 'Document Picture-in-Picture in this engine');
      let item = seen.menu[0];
      assert.equal(item.name, 'Stay-on-Top');
      assert.equal(item.checked, 'false');
      if (!engine.pip) {
        assert.equal(item.disabled, true);
        assert.match(item.description, topmostReason);
        // Neither a click nor Enter does anything: the menu stays, unchecked.
        await tab.click(...centre(item.box));
        seen = await now(tab);
        assert.ok(seen.menu, 'the menu stays after a click');
        assert.equal(seen.menu[0].checked, 'false');
        await tab.press('Escape');
        await until(tab, (s) => !s.menu, 'the menu closed');
        await tab.press('Shift+F10');
        seen = await until(tab, (s) => s.menu && s.menu[0].focused, 'the menu by keyboard');
        await tab.press('Enter');
        seen = await now(tab);
        assert.ok(seen.menu, 'the menu stays after Enter');
        assert.equal(seen.menu[0].checked, 'false');
        await tab.press('Escape');
        seen = await until(tab, (s) => !s.menu, 'the menu closed');
        assert.ok(main(seen), 'the calculator is still in the tab');
        return;
      }
      assert.equal(item.disabled, false);
      assert.equal(item.description, '');
      const pip = await tab.floating(() => tab.click(...centre(item.box)));
      // The working calculator is in the floating window, gone from the tab.
      await started(pip);
      assert.equal(main(await now(tab)), undefined, 'the tab has no calculator');
      await pip.type('100');
      await pip.press('Enter');
      await until(pip, (s) => s.focus.name === 'Tax Rate', 'Tax Rate in the floating window');
      await pip.type('6');
      await until(pip, (s) => s.fields.total === '$106.00', 'the total in the floating window');
      seen = await rightClickCalculator(pip);
      item = seen.menu[0];
      assert.equal(item.checked, 'true');
      // Chosen again, the calculator comes back with its values.
      await pip.click(...centre(item.box));
      seen = await until(tab, (s) => main(s), 'the calculator back in the tab');
      assert.deepEqual(seen.fields, { amount: '100', rate: '6', tax: '$6.00', total: '$106.00' });
      seen = await rightClickCalculator(tab);
      assert.equal(seen.menu[0].checked, 'false');
    },
  },
];
