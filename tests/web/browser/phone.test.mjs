// A phone: a narrow viewport lays every window out across its width, and
// every control works by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import { amount, calculator, errorBox, open, rate, screenshot, start, tax, total } from './harness.mjs';

let site;
before(async () => { site = await start({ missing: ['README.TXT'] }); });
after(async () => { await site.stop(); });

const touch = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Playwright's Pixel 7 and an iPhone 14's screen.
const pixel7 = { viewport: { width: 412, height: 839 }, deviceScaleFactor: 2.625, isMobile: true,
                 hasTouch: true };
const iphone14 = { viewport: { width: 390, height: 664 }, ...touch };
// The Pixel 7 held sideways: a touch screen too low for the desktop's places.
const pixel7Sideways = { ...pixel7, viewport: { width: 839, height: 412 } };

async function tap(page, locator) {
  const box = await locator.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A long press on the calculator's background opens the menu.
async function longPress(page, context) {
  const box = await calculator(page).boundingBox();
  const cdp = await context.newCDPSession(page);
  const at = { x: box.x + 12, y: box.y + box.height - 12 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  const menu = page.getByRole('menu');
  await menu.waitFor();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return menu;
}

async function chooseByTouch(page, context, name) {
  const menu = await longPress(page, context);
  await tap(page, menu.getByRole(name === 'Stay-on-Top' ? 'menuitemcheckbox' : 'menuitem', { name }));
}

// What a finger and iOS need of the page as it is now: the visible windows
// inside the viewport, every target at least 24 x 24 CSS pixels, every
// field's text at least 16 pixels, and axe-core's WCAG 2.2 A and AA rules.
async function assertFitsTheFinger(page, what, width) {
  const found = await page.evaluate(() => {
    const visible = (el) => el.getClientRects().length > 0 &&
        getComputedStyle(el).visibility !== 'hidden';
    const targets = [...document.querySelectorAll(
        'input, button, [role="menuitem"], [role="menuitemcheckbox"], .spin')].filter(visible);
    const small = targets.map((el) => {
      const r = el.getBoundingClientRect();
      return { what: el.getAttribute('aria-label') || el.textContent || el.className,
               w: r.width, h: r.height };
    }).filter((t) => t.w < 24 || t.h < 24);
    const fonts = [...document.querySelectorAll('input')].filter(visible)
        .map((el) => parseFloat(getComputedStyle(el).fontSize)).filter((size) => size < 16);
    const windows = [...document.querySelectorAll('.window, .menu')].filter(visible).map((el) => {
      const r = el.getBoundingClientRect();
      return [r.left, r.right, r.top, r.bottom];
    }).filter(([left, right, top, bottom]) =>
        left < 0 || right > innerWidth + 0.5 || top < 0 || bottom > innerHeight + 0.5);
    // A spin button's halves are two targets.
    const halves = [...document.querySelectorAll('.spin')].filter(visible)
        .map((el) => el.getBoundingClientRect().height / 2).filter((h) => h < 24);
    return { small, fonts, windows, halves };
  });
  assert.deepEqual(found, { small: [], fonts: [], windows: [], halves: [] }, `${what} at ${width}`);
  const results = await new AxeBuilder({ page })
      .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']).analyze();
  const violations = results.violations.map(
      (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  assert.deepEqual(violations, [], `axe-core on ${what} at ${width}`);
}

for (const [name, device] of [['pixel7', pixel7], ['iphone14', iphone14],
                              ['pixel7-sideways', pixel7Sideways]]) {
  const { width, height } = device.viewport;
  test(`${name}: every window laid out for the ${width} x ${height} screen, by touch alone`, async () => {
    const { page, context } = await open(site, device);
    const shot = (what) => screenshot(page, `phone-${name}-${what}`);

    // The calculator across the width (or, held sideways, the height), in
    // the proportions of its layout.
    const box = await calculator(page).boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= width && box.y + box.height <= height &&
              (box.width > width * 0.9 || box.height > height * 0.9),
              `across the screen: ${JSON.stringify(box)}`);
    const field = await amount(page).boundingBox();
    const scale = field.width / 100;
    assert.ok(scale > 2, `scaled up: ${scale}`);
    assert.ok(Math.abs(field.height / scale - 20) < 0.5, 'the field keeps its 100 x 20 shape');
    const rateField = await rate(page).boundingBox();
    assert.ok(Math.abs((rateField.y - field.y) / scale - 24) < 0.5, 'the rows keep their spacing');
    await assertFitsTheFinger(page, 'the calculator', width);

    // A tap places the caret: the on-screen keyboard's Backspace clears
    // 0.00, its Enter goes on to Tax Rate with the text selected.
    await tap(page, amount(page));
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.insertText('100');
    assert.equal(await amount(page).inputValue(), '100');
    await page.keyboard.press('Enter');
    await page.keyboard.insertText('6');
    assert.equal(await tax(page).inputValue(), '$6.00');
    assert.equal(await total(page).inputValue(), '$106.00');
    await shot('calculator');

    await longPress(page, context);
    await assertFitsTheFinger(page, 'the menu', width);
    await shot('menu');
    await tap(page, page.getByRole('menuitem', { name: 'About Ombrelix' }));
    const about = page.getByRole('dialog', { name: 'About' });
    await about.waitFor();
    await assertFitsTheFinger(page, 'About', width);
    await shot('about');
    await tap(page, about.getByRole('button', { name: 'Close' }));
    await about.waitFor({ state: 'hidden' });

    await chooseByTouch(page, context, 'Calendar');
    const calendar = page.getByRole('dialog', { name: 'Ombrelix:  Calendar' });
    await calendar.waitFor();
    const calendarBox = await calendar.boundingBox();
    assert.ok(calendarBox.x >= 0 && calendarBox.x + calendarBox.width <= width,
              `the calendar inside the width: ${JSON.stringify(calendarBox)}`);
    await assertFitsTheFinger(page, 'the calendar', width);
    // The year's spin button by its up half, touched just above what it draws.
    const year = () => calendar.evaluate(
        (w) => [...w.querySelectorAll('.panel .said')].map((s) => s.textContent)[1]);
    const before = Number(await year());
    const spins = calendar.locator('.spin');
    const spin = await spins.nth(1).boundingBox();
    const face = await spins.nth(1).locator('canvas').boundingBox();
    if (face.height / 2 < 24) assert.ok(spin.y + 1 < face.y, 'the spin button reaches beyond its face');
    await page.touchscreen.tap(spin.x + spin.width / 2, spin.y + 1);
    await page.waitForFunction(
        ([b]) => [...document.querySelectorAll('.panel .said')].some(
            (s) => s.textContent === String(b + 1)), [before]);
    await shot('calendar');
    await tap(page, calendar.getByRole('button', { name: 'OK' }));
    await calendar.waitFor({ state: 'hidden' });

    // The error box.
    await tap(page, rate(page));
    await page.keyboard.insertText('x');
    await errorBox(page).waitFor();
    await assertFitsTheFinger(page, 'the error box', width);
    await shot('error');
    await tap(page, errorBox(page).getByRole('button', { name: 'OK' }));
    await errorBox(page).waitFor({ state: 'hidden' });

    // The notice of the missing README.TXT.
    await chooseByTouch(page, context, 'View Readme.txt');
    const notice = page.getByRole('dialog', { name: 'Ombrelix' });
    await notice.waitFor();
    await assertFitsTheFinger(page, 'the notice', width);
    await shot('notice');
    await tap(page, notice.getByRole('button', { name: 'OK' }));
    await notice.waitFor({ state: 'hidden' });
    await context.close();
  });
}

test('on a very narrow viewport the calculator still fits and works by touch', async () => {
  const { page, context } = await open(site, { viewport: { width: 150, height: 600 }, ...touch });
  const box = await calculator(page).boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= 150 + 0.5, `the window lies inside: ${JSON.stringify(box)}`);
  assert.ok(box.width < 171, 'scaled down');
  await tap(page, amount(page));
  await page.keyboard.insertText('100');
  await tap(page, rate(page));
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText('6');
  assert.equal(await tax(page).inputValue(), '$6.00');
  assert.equal(await total(page).inputValue(), '$106.00');
  assert.equal(await amount(page).getAttribute('inputmode'), 'decimal');
  await screenshot(page, 'phone');

  await longPress(page, context);
  await tap(page, page.getByRole('menuitem', { name: 'About Ombrelix' }));
  const about = page.getByRole('dialog', { name: 'About' });
  await about.waitFor();
  await tap(page, about.getByRole('button', { name: 'OK' }));
  await about.waitFor({ state: 'hidden' });
});

test('a wide enough viewport keeps the designed place and size', async () => {
  const { page } = await open(site, { viewport: { width: 1024, height: 700 } });
  const box = await calculator(page).boundingBox();
  assert.deepEqual([box.x, box.y], [447, 22]);
  const field = await amount(page).boundingBox();
  assert.deepEqual([field.width, field.height], [100, 20]);
  assert.equal(await amount(page).evaluate((el) => getComputedStyle(el).fontSize), '12px');
});
