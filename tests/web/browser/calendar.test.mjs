// The calendar window on a fixed clock: today on each showing, the month
// grid's clicks and keys, the spin buttons and their repeat, the short date,
// the range ends' error, Enter closing it; the keys that step the month and
// the year, and what screen readers are told of the grid and the spin
// buttons.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { assertAccessible, chooseFromMenu, errorBox, open, start } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

const calendarWindow = (page) => page.getByRole('dialog', { name: 'Ombrelix:  Calendar' });
const grid = (page) => page.getByRole('grid', { name: /^Calendar, / });

// The three panels, as a screen reader reads them, and the grid's selected
// cell, its active descendant, by its name.
async function shown(page) {
  const win = calendarWindow(page);
  return win.evaluate((w) => {
    const days = w.querySelector('[role=grid]');
    const current = w.ownerDocument.getElementById(days.getAttribute('aria-activedescendant'));
    return [...w.querySelectorAll('.panel .said')].map((s) => s.textContent)
        .concat([current && current.getAttribute('aria-selected') === 'true'
            ? current.getAttribute('aria-label') : '']);
  });
}

// The cell of a day in a month whose 1st falls on `firstWeekday` (0 Sunday):
// 7 columns of 43 + 1 pixels, rows of 15 + 1, the header row first.
async function clickDay(page, day, firstWeekday) {
  const box = await grid(page).locator('canvas').boundingBox();
  const index = firstWeekday + day - 1;
  const column = index % 7;
  const row = 1 + Math.floor(index / 7);
  await page.mouse.click(box.x + column * 44 + 21, box.y + row * 16 + 7);
}

async function spin(page, name, half) {
  const box = await page.getByRole('spinbutton', { name }).boundingBox();
  return { x: box.x + box.width / 2, y: half === 'up' ? box.y + 5 : box.y + box.height - 5 };
}

test('shown, it jumps to today; the grid and the spin buttons step the date', async () => {
  const { page, errors } = await open(site, { time: new Date(1996, 5, 19, 10, 30) });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  assert.deepEqual(await shown(page), ['June', '1996', '6/19/96', '19 June 1996']);
  // The grid has the focus, named with its date as on the desktop; a click
  // and the keys select days.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
               'Calendar, 19 June 1996');
  await clickDay(page, 21, 6);  // 1 June 1996 was a Saturday
  assert.deepEqual(await shown(page), ['June', '1996', '6/21/96', '21 June 1996']);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  assert.equal((await shown(page))[2], '6/29/96');
  await page.keyboard.press('End');
  assert.equal((await shown(page))[2], '6/30/96');
  await page.keyboard.press('Home');
  assert.equal((await shown(page))[2], '6/1/96');
  // An empty cell selects nothing.
  await clickDay(page, 0, 6);
  assert.equal((await shown(page))[2], '6/1/96');

  // The month's up half: July; the year's down half: 1995.
  let at = await spin(page, 'Month', 'up');
  await page.mouse.click(at.x, at.y);
  assert.deepEqual((await shown(page)).slice(0, 2), ['July', '1996']);
  at = await spin(page, 'Year', 'down');
  await page.mouse.click(at.x, at.y);
  assert.deepEqual((await shown(page)).slice(0, 3), ['July', '1995', '7/1/95']);
  // The focus stayed in the grid, whose name followed the date.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
               'Calendar, 1 July 1995');

  // Enter closes it; shown again, it is today again.
  await page.keyboard.press('Escape');
  assert.ok(await calendarWindow(page).isVisible(), 'Escape does nothing');
  await page.keyboard.press('Enter');
  await calendarWindow(page).waitFor({ state: 'hidden' });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  assert.equal((await shown(page))[2], '6/19/96');
  // Its OK button, named and hinted.
  const ok = calendarWindow(page).getByRole('button', { name: 'OK' });
  assert.equal(await ok.getAttribute('title'), 'Close Calendar');
  await ok.click();
  await calendarWindow(page).waitFor({ state: 'hidden' });
  assert.deepEqual(errors, []);
});

// From 31 January 1996, as the spin buttons' steps in the desktop tests:
// the chord, then the month, the year and the selected cell.
const chordSteps = [
  ['Shift+PageDown', 'February', '1996', '29 February 1996'],
  ['Control+Shift+PageDown', 'February', '1997', '28 February 1997'],
  ['Shift+PageUp', 'January', '1997', '28 January 1997'],
  ['Shift+PageUp', 'December', '1996', '28 December 1996'],
  ['Shift+PageDown', 'January', '1997', '28 January 1997'],
  ['Control+Shift+PageUp', 'January', '1996', '28 January 1996'],
];

test('Shift+Page keys step the month, Ctrl+Shift+Page keys the year, heard as words',
     async () => {
  const { page, errors } = await open(site, { time: new Date(1996, 0, 31, 9, 0) });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  const month = page.getByRole('spinbutton', { name: 'Month' });
  const year = page.getByRole('spinbutton', { name: 'Year' });
  // A grid of cells to a screen reader (which then passes the keys to it),
  // its keys told; the spin buttons' values are the month and year as words.
  const days = grid(page);
  assert.equal(await days.getAttribute('aria-description'),
               'Month: Shift+Page Up, Shift+Page Down. Year: Ctrl+Shift+Page Up, ' +
               'Ctrl+Shift+Page Down');
  assert.equal(await days.getByRole('row').count(), 7);
  assert.equal(await days.getByRole('columnheader').count(), 7);
  assert.equal(await days.getByRole('gridcell', { selected: true }).count(), 1);
  assert.equal(await month.getAttribute('aria-valuetext'), 'January');
  assert.equal(await year.getAttribute('aria-valuetext'), '1996');
  assert.equal(await month.getAttribute('aria-description'),
               'In the calendar: Shift+Page Up, Shift+Page Down');
  let before = await days.getAttribute('aria-activedescendant');
  for (const [chord, monthName, yearText, cell] of chordSteps) {
    await page.keyboard.press(chord);
    assert.deepEqual(await shown(page), [monthName, yearText, (await shown(page))[2], cell], chord);
    assert.equal(await month.getAttribute('aria-valuetext'), monthName, chord);
    assert.equal(await year.getAttribute('aria-valuetext'), yearText, chord);
    assert.equal(await days.getAttribute('aria-label'), `Calendar, ${cell}`, chord);
    // Another month's day is another cell: screen readers hear a focus move.
    const now = await days.getAttribute('aria-activedescendant');
    assert.notEqual(now, before, chord);
    before = now;
  }
  assert.equal((await shown(page))[2], '1/28/96');
  // The focus stays in the grid; Page Up and Page Down keep their moves,
  // and a chord the grid does not step with is left to the browser.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'grid');
  await page.keyboard.press('PageUp');
  assert.equal((await shown(page))[3], '7 January 1996');
  await page.keyboard.press('Control+PageDown');
  assert.equal((await shown(page))[3], '7 January 1996');
  // A screen reader's increment and decrement of a spin button (its arrow
  // keys) step as a click does, the focus left in the grid.
  await month.dispatchEvent('keydown', { key: 'ArrowUp', bubbles: true });
  assert.equal(await month.getAttribute('aria-valuetext'), 'February');
  await year.dispatchEvent('keydown', { key: 'ArrowDown', bubbles: true });
  assert.equal(await year.getAttribute('aria-valuetext'), '1995');
  assert.equal((await shown(page))[3], '7 February 1995');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'grid');
  await assertAccessible(page, 'the calendar after its steps');
  assert.deepEqual(errors, []);
});

test('a held spin button repeats: first after 400 ms, then every 100 ms', async () => {
  const { page } = await open(site, { time: new Date(1996, 0, 31, 9, 0) });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  // The page's timers on a clock the test moves: a loaded machine's late
  // events change nothing.
  await page.clock.install({ time: new Date(1996, 0, 31, 9, 0) });
  const at = await spin(page, 'Month', 'up');
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.clock.runFor(1000);
  await page.mouse.up();
  const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                  'September', 'October', 'November', 'December'];
  // One at the press, one at 400 ms, then one each 100 ms: 8 in 1 s.
  assert.equal((await shown(page))[0], months[8]);
  // A press shorter than 400 ms steps once.
  await page.mouse.down();
  await page.clock.runFor(250);
  await page.mouse.up();
  assert.equal((await shown(page))[0], months[9]);
  // 31 January stepped into February became its last day, the 29th, and
  // stays the 29th in the later months.
  assert.equal((await shown(page))[2], '10/29/96');
  // Released, it steps no more.
  await page.clock.runFor(1000);
  assert.equal((await shown(page))[0], months[9], 'the release stops the repeat');
});

test('past December 9999: the error box, the date unchanged', async () => {
  const end = new Date(2000, 11, 15, 12, 0);
  end.setFullYear(9999);
  const { page } = await open(site, { time: end });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  assert.deepEqual((await shown(page)).slice(0, 2), ['December', '9999']);
  const at = await spin(page, 'Month', 'up');
  await page.mouse.click(at.x, at.y);
  await errorBox(page).waitFor();
  assert.match(await errorBox(page).textContent(), /Invalid argument to date encode\./);
  await page.keyboard.press('Enter');
  await errorBox(page).waitFor({ state: 'detached' });
  assert.deepEqual((await shown(page)).slice(0, 2), ['December', '9999']);
  // The year's up half fails the same way.
  const year = await spin(page, 'Year', 'up');
  await page.mouse.click(year.x, year.y);
  await errorBox(page).waitFor();
  await page.keyboard.press('Enter');
  assert.equal((await shown(page))[1], '9999');
  // So do the grid's chords for them, with the spin buttons' error.
  for (const chord of ['Shift+PageDown', 'Control+Shift+PageDown']) {
    await page.keyboard.press(chord);
    await errorBox(page).waitFor();
    assert.match(await errorBox(page).textContent(), /Invalid argument to date encode\./);
    await page.keyboard.press('Enter');
    await errorBox(page).waitFor({ state: 'detached' });
    assert.deepEqual(await shown(page), ['December', '9999', '12/15/99', '15 December 9999'],
                     chord);
  }
});

// Guards against a press on the caption leaving the window inactive, so
// that coming from the main window does not jump to today.
test('from the main window, a click on its caption activates it: today again', async () => {
  const { page } = await open(site, { time: new Date(1996, 5, 19, 10, 30) });
  await chooseFromMenu(page, 'Calendar');
  await calendarWindow(page).waitFor();
  await page.keyboard.press('ArrowRight');
  assert.equal((await shown(page))[2], '6/20/96');
  await page.getByRole('textbox', { name: 'Amount' }).click();
  await calendarWindow(page).getByRole('heading', { name: 'Ombrelix:  Calendar' }).click();
  assert.deepEqual(await shown(page), ['June', '1996', '6/19/96', '19 June 1996']);
  // The window took the focus back: its grid, named with the date.
  assert.match(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
               /^Calendar, 19 June 1996/);
});
