// The pop-up menu and its commands: opened by a right-click, Shift+F10 and
// the menu key; Stay-on-Top in a Picture-in-Picture window and back; the
// About box; View Readme.txt with and without the site's README.TXT.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  amount, calculator, chooseFromMenu, errorBox, focused, open, rate, rightClickCalculator, start,
  tax, total,
} from './harness.mjs';

let site;
let bare;  // a site that left README.TXT out
before(async () => {
  site = await start();
  bare = await start({ missing: ['README.TXT'] });
});
after(async () => {
  await site.stop();
  await bare.stop();
});

async function menuItems(page) {
  return page.getByRole('menu').evaluate((menu) => [...menu.children].map((item) => ({
    role: item.getAttribute('role'),
    // What a screen reader names it: the check mark is its state, not its name.
    name: [...item.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE)
        .map((n) => n.textContent).join(''),
    checked: item.getAttribute('aria-checked'),
  })));
}

const fourItems = (checked) => [
  { role: 'menuitemcheckbox', name: 'Stay-on-Top', checked },
  { role: 'menuitem', name: 'Calendar', checked: null },
  { role: 'menuitem', name: 'About Ombrelix', checked: null },
  { role: 'menuitem', name: 'View Readme.txt', checked: null },
];

test('a right-click, Shift+F10 and the menu key open the four items in order', async () => {
  const { page, errors } = await open(site);
  await rightClickCalculator(page);
  assert.deepEqual(await menuItems(page), fourItems('false'));
  await page.keyboard.press('Escape');
  await page.getByRole('menu').waitFor({ state: 'detached' });
  // Back where it was: the Amount field, its text still selected.
  assert.deepEqual(await focused(page), { name: 'Amount', selected: '0.00', all: true });

  await page.keyboard.press('Shift+F10');
  assert.deepEqual(await menuItems(page), fourItems('false'));
  // Opened from the keyboard at the focused field.
  const field = await amount(page).boundingBox();
  const menu = await page.getByRole('menu').boundingBox();
  assert.deepEqual([menu.x, menu.y], [Math.round(field.x), Math.round(field.y)]);
  await page.keyboard.press('Escape');

  await page.keyboard.press('ContextMenu');
  assert.equal((await menuItems(page)).length, 4);
  await page.keyboard.press('Escape');
  // A right-click after the keys opens it as before.
  await rightClickCalculator(page);
  assert.equal((await menuItems(page)).length, 4);
  await page.keyboard.press('Escape');
  await page.keyboard.press('ContextMenu');
  // The arrow keys and Enter choose.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', { name: 'About' }).waitFor();
  assert.deepEqual(errors, []);
});

test('Stay-on-Top twice: the calculator works in its Picture-in-Picture window, then comes back',
     async () => {
  const { page, context } = await open(site);
  const floating = context.waitForEvent('page');
  await chooseFromMenu(page, 'Stay-on-Top');
  const pip = await floating;
  // The working calculator is in the floating window.
  await amount(pip).waitFor();
  assert.equal(await calculator(page).count(), 0);
  await amount(pip).fill('100');
  await amount(pip).press('Enter');
  await pip.keyboard.type('6');
  assert.equal(await tax(pip).inputValue(), '$6.00');
  assert.equal(await total(pip).inputValue(), '$106.00');
  // Its error box opens in the floating window.
  await pip.keyboard.press('Enter');
  await pip.keyboard.type('x');
  await pip.keyboard.press('Enter');
  await errorBox(pip).waitFor();
  await pip.keyboard.press('Enter');
  await errorBox(pip).waitFor({ state: 'detached' });
  await amount(pip).fill('100');

  // The check mark is true to it, and a second choice brings it back.
  await rightClickCalculator(pip);
  assert.deepEqual(await menuItems(pip), fourItems('true'));
  const closed = pip.waitForEvent('close');
  await pip.getByRole('menuitemcheckbox', { name: 'Stay-on-Top' }).click();
  await closed;
  await calculator(page).waitFor();
  assert.equal(await total(page).inputValue(), '$106.00');
  await rightClickCalculator(page);
  assert.deepEqual(await menuItems(page), fourItems('false'));
  await page.keyboard.press('Escape');

  // Closing the floating window brings the calculator back too, and the
  // check mark with it.
  const again = context.waitForEvent('page');
  await chooseFromMenu(page, 'Stay-on-Top');
  const second = await again;
  await amount(second).waitFor();
  await second.close();
  await calculator(page).waitFor();
  await rightClickCalculator(page);
  assert.deepEqual(await menuItems(page), fourItems('false'));
});

// Guards against the boxes and windows opening in the tab behind the
// floating window, where nothing of them can be seen or reached.
test('while floating, About, the calendar, the notice and the error box open in the floating ' +
     'window, the focus in each', async () => {
  const { page, context } = await open(bare, { time: new Date(1996, 5, 19, 10, 30) });
  const floating = context.waitForEvent('page');
  await chooseFromMenu(page, 'Stay-on-Top');
  const pip = await floating;
  await amount(pip).waitFor();
  let closed = false;
  pip.on('close', () => { closed = true; });
  // What has the focus in the floating window, by role and name.
  const inFocus = () => pip.evaluate(() => {
    const el = document.activeElement;
    const dialog = el.closest('dialog');
    return { dialog: dialog && document.getElementById(
                 dialog.getAttribute('aria-labelledby')).textContent,
             role: el.getAttribute('role') || el.tagName.toLowerCase(),
             name: el.getAttribute('aria-label') || el.textContent };
  });
  // A modal box holds the focus itself a while, then its control takes
  // it.
  const boxLetGo = () => pip.waitForFunction(() => document.activeElement.tagName !== 'DIALOG');

  await chooseFromMenu(pip, 'About Ombrelix');
  const about = pip.getByRole('dialog', { name: 'About' });
  await about.waitFor();
  assert.equal(await page.getByRole('dialog', { name: 'About' }).count(), 0);
  await boxLetGo();
  assert.deepEqual(await inFocus(), { dialog: 'About', role: 'button', name: 'OK' });
  await pip.keyboard.press('Enter');
  await about.waitFor({ state: 'hidden' });
  assert.equal(closed, false, 'the floating window stayed');
  assert.equal((await focused(pip)).name, 'Amount');

  await chooseFromMenu(pip, 'Calendar');
  const calendar = pip.getByRole('dialog', { name: 'Ombrelix:  Calendar' });
  await calendar.waitFor();
  assert.equal((await inFocus()).dialog, 'Ombrelix:  Calendar');
  assert.match((await inFocus()).name, /^Calendar, 19 June 1996/);
  await pip.keyboard.press('Enter');
  await calendar.waitFor({ state: 'hidden' });

  await chooseFromMenu(pip, 'View Readme.txt');
  const notice = pip.getByRole('dialog', { name: 'Ombrelix', exact: true });
  await notice.waitFor();
  assert.match(await notice.textContent(), /README\.TXT file was not found/);
  await boxLetGo();
  assert.deepEqual(await inFocus(), { dialog: 'Ombrelix', role: 'button', name: 'OK' });
  await pip.keyboard.press('Escape');
  await notice.waitFor({ state: 'detached' });

  await amount(pip).fill('x');
  await amount(pip).press('Enter');
  await errorBox(pip).waitFor();
  await boxLetGo();
  assert.deepEqual(await inFocus(), { dialog: 'Ombrelix', role: 'button', name: 'OK' });
  await pip.keyboard.press('Enter');
  await errorBox(pip).waitFor({ state: 'detached' });
  assert.equal(await page.getByRole('dialog').count(), 0, 'nothing opened in the tab');

  await amount(pip).fill('50');
  await amount(pip).press('Enter');
  assert.equal(await total(pip).inputValue(), '$50.00');
  await rightClickCalculator(pip);
  assert.equal(await pip.getByRole('menuitemcheckbox', { name: 'Stay-on-Top' })
      .getAttribute('aria-checked'), 'true');
  assert.equal(closed, false);
});

// Guards against the focus left on the page's body once the calculator
// comes back, where Shift+F10 opens the browser's own menu.
test('after floating, by the menu or by closing its window, the focus is back in the field ' +
     'that had it', async () => {
  const { page, context } = await open(site);
  for (const how of ['menu', 'close']) {
    const had = (await focused(page)).name;
    const floating = context.waitForEvent('page');
    await chooseFromMenu(page, 'Stay-on-Top');
    const pip = await floating;
    await amount(pip).waitFor();
    assert.equal((await focused(pip)).name, had, `${how}: the focus went with it`);
    await amount(pip).fill('100');
    await pip.keyboard.press('Enter');
    assert.equal((await focused(pip)).name, 'Tax Rate');
    const gone = pip.waitForEvent('close');
    if (how === 'menu') {
      await pip.keyboard.press('Shift+F10');
      await pip.keyboard.press('Enter');  // Stay-on-Top, the first item
    } else {
      await pip.close();
    }
    await gone;
    await calculator(page).waitFor();
    assert.equal((await focused(page)).name, 'Tax Rate', `${how}: back in the field`);
    await page.keyboard.press('Shift+F10');
    assert.equal(await page.getByRole('menu').getAttribute('aria-activedescendant') !== null,
                 true, `${how}: the program's menu opened`);
    await page.keyboard.press('Escape');
    assert.equal((await focused(page)).name, 'Tax Rate');
  }
});

test('without Document Picture-in-Picture, Stay-on-Top is disabled and says why', async () => {
  const { page } = await open(site, {
    init: () => { delete window.documentPictureInPicture; },
  });
  await rightClickCalculator(page);
  const item = page.getByRole('menuitemcheckbox', { name: 'Stay-on-Top' });
  assert.equal(await item.getAttribute('aria-disabled'), 'true');
  assert.match(await item.getAttribute('aria-description'), /cannot keep a window above/);
  await item.click({ force: true });
  // Nothing happened: the menu stays, the check mark too.
  assert.equal(await item.getAttribute('aria-checked'), 'false');
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('main', { name: 'Ombrelix' }).count(), 1);
});

test('About: a modal box with the product and its version, OK closes it', async () => {
  const { page } = await open(site);
  await amount(page).fill('12');
  await chooseFromMenu(page, 'About Ombrelix');
  const about = page.getByRole('dialog', { name: 'About' });
  await about.waitFor();
  const text = await about.textContent();
  for (const shown of ['Ombrelix:  stay-on-top Sales Tax Calculator', 'for 32-bit Windows',
                       'Version 1.0']) {
    assert.ok(text.includes(shown), `About shows ${shown}`);
  }
  // The OK button has the focus (after the box held it a while);
  // the calculator takes no input meanwhile.
  await page.waitForFunction(() => document.activeElement.tagName !== 'DIALOG');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  await page.keyboard.press('Escape');
  assert.ok(await about.isVisible(), 'Escape leaves the About box open');
  await page.keyboard.press('Enter');
  await about.waitFor({ state: 'hidden' });
  // The calculator is active again.
  assert.equal((await focused(page)).name, 'Amount');
  await chooseFromMenu(page, 'About Ombrelix');
  await about.getByRole('button', { name: 'OK' }).click();
  await about.waitFor({ state: 'hidden' });
});

// The icon grid: its palette by character ("." transparent) and its rows.
function iconGrid() {
  const text = readFileSync(new URL('../../../resources/icon/ombrelix_icon.txt', import.meta.url),
                            'utf8');
  const palette = new Map();
  for (const [, c, rgb] of text.matchAll(/^colour (\S) ([0-9A-Fa-f]{6})$/gm)) {
    palette.set(c, [0, 2, 4].map((i) => parseInt(rgb.slice(i, i + 2), 16)));
  }
  const rows = text.split('\npixels\n')[1].split('\n').filter((row) => row.length === 32);
  return { palette, rows };
}

// Guards the icon drawn as one image: each pixel of the grid a block of its
// colour, as the desktop draws it, at the About box's 33 x 35 and at twice
// the pixels.
test('About: the icon is the grid\'s pixels, each a block, at 1x and 2x', async () => {
  const { palette, rows } = iconGrid();
  for (const deviceScaleFactor of [1, 2]) {
    const { page, context } = await open(site, { deviceScaleFactor });
    await chooseFromMenu(page, 'About Ombrelix');
    const about = page.getByRole('dialog', { name: 'About' });
    await about.waitFor();
    // The icon lies on the panel's face at 14, 14, painted once it is shown.
    const face = await page.waitForFunction(([ratio]) => {
      const dialog = [...document.querySelectorAll('dialog')].find((d) => d.open);
      const canvas = [...dialog.querySelectorAll('canvas')].find((c) => c.width === 281 * ratio);
      if (!canvas) return null;
      const data = canvas.getContext('2d').getImageData(14 * ratio, 14 * ratio, 33 * ratio,
                                                        35 * ratio).data;
      return data.some((v, i) => i % 4 === 3 && v === 255) ? Array.from(data) : null;
    }, [deviceScaleFactor]);
    const pixels = await face.jsonValue();
    const width = 33 * deviceScaleFactor;
    const wrong = [];
    rows.forEach((row, y) => [...row].forEach((c, x) => {
      const rgb = palette.get(c);
      if (!rgb) return;  // transparent: the panel shows through
      const block = (i, size) => [Math.floor(i * size / 32), Math.floor((i + 1) * size / 32)]
          .map((v) => v * deviceScaleFactor);
      const [x0, x1] = block(x, 33);
      const [y0, y1] = block(y, 35);
      for (let yy = y0; yy < y1; ++yy) {
        for (let xx = x0; xx < x1; ++xx) {
          const at = 4 * (yy * width + xx);
          const got = pixels.slice(at, at + 4);
          if (got[0] !== rgb[0] || got[1] !== rgb[1] || got[2] !== rgb[2] || got[3] !== 255) {
            wrong.push(`${xx},${yy}: ${got} for ${c}`);
          }
        }
      }
    }));
    assert.deepEqual(wrong.slice(0, 5), [], `at ${deviceScaleFactor}x`);
    await context.close();
  }
});

// Guards against keys lost while an opening box holds the focus itself
// (for a screen reader to announce it): each goes to the box's control.
test('a key pressed while an opening box holds the focus goes to its control', async () => {
  const { page } = await open(site);
  // No frame passes: the hold lasts until a key.
  await page.evaluate(() => { window.requestAnimationFrame = () => 0; });
  const held = () => page.evaluate(() => document.activeElement.tagName);
  const about = page.getByRole('dialog', { name: 'About' });
  for (const key of ['Space', 'Enter']) {
    await chooseFromMenu(page, 'About Ombrelix');
    await about.waitFor();
    assert.equal(await held(), 'DIALOG', key);
    await page.keyboard.press(key);
    await about.waitFor({ state: 'hidden' });
    assert.equal((await focused(page)).name, 'Amount', `${key} pressed OK`);
  }
  // Tab stays in the box, on OK.
  await chooseFromMenu(page, 'About Ombrelix');
  await about.waitFor();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  await page.keyboard.press('Enter');
  await about.waitFor({ state: 'hidden' });

  await amount(page).fill('abc');
  await amount(page).press('Enter');
  await errorBox(page).waitFor();
  assert.equal(await held(), 'DIALOG');
  await page.keyboard.press('Space');
  await errorBox(page).waitFor({ state: 'detached' });
});

test('View Readme.txt opens the site\'s README.TXT in a new tab', async () => {
  const { page, context } = await open(site);
  const opened = context.waitForEvent('page');
  await chooseFromMenu(page, 'View Readme.txt');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.match(tab.url(), /\/README\.TXT$/);
  assert.match(await tab.textContent('body'), /Ombrelix/);
  assert.equal(await errorBox(page).count(), 0);
});

test('without README.TXT: the beep and the notice', async () => {
  // Every tone the page starts is counted.
  const { page, context } = await open(bare, { init: () => {
    const start = OscillatorNode.prototype.start;
    window.tones = [];
    OscillatorNode.prototype.start = function (...args) {
      window.tones.push(this.frequency.value);
      return start.apply(this, args);
    };
  } });
  let tabs = 0;
  context.on('page', () => { tabs += 1; });
  await chooseFromMenu(page, 'View Readme.txt');
  const notice = page.getByRole('dialog', { name: 'Ombrelix' });
  await notice.waitFor();
  const said = await notice.textContent();
  assert.ok(said.includes('The README.TXT file was not found in the program directory.'), said);
  assert.equal(await page.evaluate(() => window.tones.length), 1, 'one beep');
  // Enter and Escape both close it.
  await page.keyboard.press('Escape');
  await notice.waitFor({ state: 'hidden' });
  assert.equal(tabs, 0);
  assert.equal((await focused(page)).name, 'Amount');
  await rate(page).click();
});

// Guards against the notice's closing leaving the calculator inactive, so
// that the menu Shift+F10 draws hands the focus straight back to Amount.
test('after the notice closes by Escape, Enter or Space, Shift+F10 gives the menu the focus',
     async () => {
  const { page } = await open(bare);
  for (const key of ['Escape', 'Enter', 'Space']) {
    await chooseFromMenu(page, 'View Readme.txt');
    const notice = page.getByRole('dialog', { name: 'Ombrelix' });
    await notice.waitFor();
    await page.keyboard.press(key);
    await notice.waitFor({ state: 'hidden' });
    assert.equal((await focused(page)).name, 'Amount', key);
    await page.keyboard.press('Shift+F10');
    const menu = page.getByRole('menu');
    await menu.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'menu',
                 `${key}: the menu has the focus`);
    // The arrows and Enter work in it: the third item is About.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const about = page.getByRole('dialog', { name: 'About' });
    await about.waitFor();
    await page.keyboard.press('Enter');
    await about.waitFor({ state: 'hidden' });
    assert.equal(await amount(page).inputValue(), '0.00', `${key}: Amount untouched`);
  }
});

// Guards against opening the menu from the keyboard being heard as the
// menu alone: its highlighted item is the one a screen reader is told of.
test('opened from the keyboard, the highlighted item is the menu\'s active one', async () => {
  const { page, context } = await open(site);
  const cdp = await context.newCDPSession(page);
  // The node the accessibility tree reports focused, as a screen reader hears it.
  const heard = async () => {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const menu = nodes.find((n) => n.role.value === 'menu');
    const active = (menu.properties || []).find((p) => p.name === 'activedescendant');
    if (!active) return null;
    const item = nodes.find((n) => n.backendDOMNodeId === active.value.relatedNodes[0].backendDOMNodeId);
    return `${item.role.value} ${item.name.value}`;
  };
  await page.keyboard.press('Shift+F10');
  await page.getByRole('menu').waitFor();
  assert.equal(await heard(), 'menuitemcheckbox Stay-on-Top');
  await page.keyboard.press('ArrowDown');
  assert.equal(await heard(), 'menuitem Calendar');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await heard(), 'menuitem View Readme.txt');
  await page.keyboard.press('Escape');
  // By the pointer none is highlighted, as on the desktop.
  await rightClickCalculator(page);
  assert.equal(await heard(), null);
});

// Guards against About opening with only its caption and button heard,
// and against a box's texts heard twice (with the box that holds the
// focus, then again as its description) or run together (labels with no
// break between them).
test('About, the notice and the error box are read as their texts, each apart, with no description',
     async () => {
  const { page, context } = await open(bare);
  const cdp = await context.newCDPSession(page);
  // Each box as a screen reader has it: its role, name and description,
  // and its texts, each block of text (paragraph) on its own (runs of
  // spaces as one, as read).
  const dialogs = async () => {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const text = (n) => (n.role.value === 'StaticText' ? n.name.value
      : (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text).join(''));
    const paragraphs = (n) => (n.role.value === 'paragraph' ? [text(n).replace(/\s+/g, ' ')]
      : (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).flatMap(paragraphs));
    return nodes.filter((n) => !n.ignored && /dialog|alert/.test(n.role.value)).map((n) => ({
      role: n.role.value, name: n.name.value, description: (n.description && n.description.value) || '',
      texts: paragraphs(n),
    }));
  };
  await chooseFromMenu(page, 'About Ombrelix');
  await page.getByRole('dialog', { name: 'About' }).waitFor();
  assert.deepEqual(await dialogs(), [{ role: 'dialog', name: 'About', description: '',
    texts: ['Ombrelix: stay-on-top Sales Tax Calculator', 'for 32-bit Windows', 'Version 1.0',
            'This program is freeware.', 'You use it at your own risk.', 'Ombrelix Software',
            '17 Larkspur Row, Fenmoor FM4 2QT'] }]);
  await page.keyboard.press('Enter');

  await chooseFromMenu(page, 'View Readme.txt');
  await page.getByRole('dialog', { name: 'Ombrelix' }).waitFor();
  assert.deepEqual(await dialogs(), [{ role: 'dialog', name: 'Ombrelix', description: '',
    texts: ['The README.TXT file was not found in the program directory.'] }]);
  await page.keyboard.press('Enter');

  // An alert is read out on showing and again when the focus reaches it:
  // the error box is a dialog.
  await amount(page).fill('abc');
  await amount(page).press('Enter');
  await errorBox(page).waitFor();
  assert.deepEqual(await dialogs(), [{ role: 'dialog', name: 'Ombrelix', description: '',
    texts: ["'abc' is not a valid floating point value."] }]);
});
