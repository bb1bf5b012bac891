// The main window as a user types into it: the road of a typical entry, a
// German browser, each error text and where the focus and the selection go
// after the error box.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { amount, chooseFromMenu, errorBox, focused, languages, open, rate, rightClickCalculator,
  screenshot, start, tax, total } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

test('100 Enter 6 gives $6.00 and $106.00, the focus moving by Enter', async () => {
  const { page, errors } = await open(site, { locale: 'en-US' });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  // The window opens with the Amount text selected, so typing replaces it.
  assert.deepEqual(await focused(page), { name: 'Amount', selected: '0.00', all: true });
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), { name: 'Tax Rate', selected: '0.00', all: true });
  assert.equal(await tax(page).inputValue(), '$0.00');
  assert.equal(await total(page).inputValue(), '$100.00');
  await page.keyboard.type('6');
  assert.equal(await tax(page).inputValue(), '$6.00');
  assert.equal(await total(page).inputValue(), '$106.00');
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), { name: 'Amount', selected: '100', all: true });
  // Tab takes the same road; the read-only fields are no tab stops.
  await page.keyboard.press('Tab');
  assert.equal((await focused(page)).name, 'Tax Rate');
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focused(page)).name, 'Amount');
  assert.deepEqual(errors, []);
});

test('typing in Amount changes nothing until the field is left', async () => {
  const { page } = await open(site);
  await page.keyboard.type('250');
  assert.equal(await tax(page).inputValue(), '0.00');
  await rate(page).click();
  // A click places the caret and selects nothing.
  assert.equal((await focused(page)).selected, '');
  assert.equal(await total(page).inputValue(), '$250.00');
});

test('a German browser: comma decimals, euro after the figure, every text German', async () => {
  const { page } = await open(site, { locale: 'de-DE' });
  for (const name of ['Betrag', 'Satz', 'Steuer', 'Gesamt']) {
    await page.getByRole('textbox', { name, exact: true }).waitFor();
  }
  await page.keyboard.type('1234,5');
  await page.keyboard.press('Enter');
  // The fields' first text, 0.00, is no number where the decimal point is
  // a comma: leaving Amount says so about the rate.
  await errorBox(page).waitFor();
  assert.equal(await errorBox(page).getByRole('paragraph').textContent(),
               "'0.00' ist kein gültiger Gleitkommawert.");
  await page.keyboard.press('Enter');
  await rate(page).fill('19');
  assert.equal(await tax(page).inputValue(), '234,56 €');
  assert.equal(await total(page).inputValue(), '1.469,06 €');

  const menu = await rightClickCalculator(page);
  await menu.getByRole('menuitemcheckbox', { name: 'Immer im Vordergrund' }).waitFor();
  assert.deepEqual(await menu.getByRole('menuitem').allTextContents(),
                   ['Kalender', 'Über Ombrelix', 'Readme.txt anzeigen']);
  await menu.getByRole('menuitem', { name: 'Über Ombrelix' }).click();
  const about = page.getByRole('dialog', { name: 'Info' });
  await about.getByText('Die Nutzung erfolgt auf eigene Gefahr.').waitFor();
  await about.getByRole('button', { name: 'Schließen' }).waitFor();
  await screenshot(page, 'about-de');
  await page.keyboard.press('Enter');
  await about.waitFor({ state: 'hidden' });
  await chooseFromMenu(page, 'Calendar');
  await page.getByRole('dialog', { name: 'Ombrelix:  Kalender' }).waitFor();
  await screenshot(page, 'calendar-de');
});

// The browser's first language with a catalog chooses it; each catalog's
// texts reach the fields, the menu and the error box.
test('every catalog: the fields, the menu and the error box in its language', async () => {
  for (const [language, texts] of languages) {
    const { page, context } = await open(site, { locale: language === 'zh-CN' ? 'zh-Hans-CN' : language });
    // A screen reader speaks the texts in the voice of their language.
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    for (const name of ['Amount', 'Tax Rate', 'Tax', 'Total']) {
      await page.getByRole('textbox', { name: texts.get(name), exact: true }).waitFor();
    }
    const menu = await rightClickCalculator(page);
    assert.deepEqual(await menu.getByRole('menuitem').allTextContents(),
                     ['Calendar', 'About Ombrelix', 'View Readme.txt'].map((t) => texts.get(t)),
                     language);
    await page.keyboard.press('Escape');
    await amount(page).fill('x');
    await rate(page).click();
    const message = texts.get("'%s' is not a valid floating point value").replace('%s', 'x');
    assert.equal(await errorBox(page).getByRole('paragraph').textContent(),
                 texts.get('%s.').replace('%s', message), language);
    await context.close();
  }
});

test('each error text in the error box, and the focus after it', async () => {
  const { page } = await open(site);
  // Enter in Amount with an invalid amount: the box opens during the focus
  // move; afterwards Tax Rate has the focus and nothing selected.
  await page.keyboard.type('abc');
  await page.keyboard.press('Enter');
  await errorBox(page).waitFor();
  assert.equal(await errorBox(page).getByRole('paragraph').textContent(),
               "'abc' is not a valid floating point value.");
  await errorBox(page).getByRole('button', { name: 'OK' }).click();
  await errorBox(page).waitFor({ state: 'detached' });
  assert.deepEqual(await focused(page), { name: 'Tax Rate', selected: '', all: false });
  // Every keystroke in Tax Rate reads the amount first.
  await page.keyboard.type('5');
  await errorBox(page).waitFor();
  assert.match(await errorBox(page).textContent(), /'abc' is not a valid floating point value\./);
  await page.keyboard.press('Enter');
  await errorBox(page).waitFor({ state: 'detached' });
  assert.equal(await tax(page).inputValue(), '0.00');

  // Clearing the rate reports the empty text at once.
  await amount(page).fill('100');
  await rate(page).focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await errorBox(page).waitFor();
  assert.match(await errorBox(page).textContent(), /'' is not a valid floating point value\./);
  await page.keyboard.press('Escape');
  await errorBox(page).waitFor({ state: 'detached' });
  assert.equal((await focused(page)).name, 'Tax Rate');

  // Overflow, and the results kept from the last good computation.
  await page.keyboard.type('6');
  assert.equal(await total(page).inputValue(), '$106.00');
  await amount(page).fill('1e39');
  await amount(page).press('Enter');
  await errorBox(page).waitFor();
  assert.match(await errorBox(page).textContent(), /Floating point overflow\./);
  await page.keyboard.press('Enter');
  assert.equal(await total(page).inputValue(), '$106.00');
});

test('text beyond the field\'s 30,000 characters is cut, with the beep', async () => {
  const { page } = await open(site, { init: () => {
    const start = OscillatorNode.prototype.start;
    window.tones = 0;
    OscillatorNode.prototype.start = function (...args) {
      window.tones += 1;
      return start.apply(this, args);
    };
  } });
  await page.keyboard.insertText('1'.repeat(30001));
  assert.equal((await amount(page).inputValue()).length, 30000);
  await page.waitForFunction(() => window.tones === 1);
  await page.keyboard.insertText('2');
  assert.equal((await amount(page).inputValue()).length, 30000);
  await page.waitForFunction(() => window.tones === 2);
});


// Guards against Tax Rate's selection from an earlier entry showing again
// after the error box cut the entry short, so that typing would replace it.
test('an invalid amount left by Enter after an earlier entry into Tax Rate: nothing selected',
     async () => {
  const { page } = await open(site);
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), { name: 'Tax Rate', selected: '0.00', all: true });
  await page.keyboard.press('Enter');
  await page.keyboard.type('abc');
  await page.keyboard.press('Enter');
  await errorBox(page).waitFor();
  await page.keyboard.press('Enter');
  await errorBox(page).waitFor({ state: 'detached' });
  assert.deepEqual(await focused(page), { name: 'Tax Rate', selected: '', all: false });
  // The next Enter behaves normally again.
  await amount(page).fill('100');
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), { name: 'Tax Rate', selected: '0.00', all: true });
});
