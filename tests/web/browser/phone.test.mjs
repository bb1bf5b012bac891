// A phone: a viewport narrower than the calculator and its margin scales the
// window to the width, and every control works by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { amount, calculator, open, rate, screenshot, start, tax, total } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

const phone = { viewport: { width: 150, height: 600 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };

test('on a narrow phone the calculator fits the width and works by touch', async () => {
  const { page, context } = await open(site, phone);
  const box = await calculator(page).boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= 150 + 0.5, `the window lies inside: ${JSON.stringify(box)}`);
  assert.ok(box.width < 171, 'scaled down');
  const field = await amount(page).boundingBox();
  await page.touchscreen.tap(field.x + field.width / 2, field.y + field.height / 2);
  await page.keyboard.insertText('100');
  const rateBox = await rate(page).boundingBox();
  await page.touchscreen.tap(rateBox.x + rateBox.width / 2, rateBox.y + rateBox.height / 2);
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText('6');
  assert.equal(await tax(page).inputValue(), '$6.00');
  assert.equal(await total(page).inputValue(), '$106.00');
  assert.equal(await amount(page).getAttribute('inputmode'), 'decimal');
  await screenshot(page, 'phone');

  // A long press on the window opens the menu; a tap chooses.
  const cdp = await context.newCDPSession(page);
  const at = { x: box.x + 10, y: box.y + box.height - 6 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await page.waitForTimeout(700);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const menu = page.getByRole('menu');
  await menu.waitFor();
  const item = await menu.getByRole('menuitem', { name: 'About Ombrelix' }).boundingBox();
  await page.touchscreen.tap(item.x + 10, item.y + item.height / 2);
  const about = page.getByRole('dialog', { name: 'About' });
  await about.waitFor();
  const ok = await about.getByRole('button', { name: 'OK' }).boundingBox();
  await page.touchscreen.tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
  await about.waitFor({ state: 'hidden' });
});

test('a wide enough viewport keeps the designed place and size', async () => {
  const { page } = await open(site, { viewport: { width: 1024, height: 700 } });
  const box = await calculator(page).boundingBox();
  assert.deepEqual([box.x, box.y], [447, 22]);
});
