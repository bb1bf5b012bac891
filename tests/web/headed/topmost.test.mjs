// Headed, in a real desktop: with Stay-on-Top on, the Picture-in-Picture
// window carries _NET_WM_STATE_ABOVE and stays above another window that
// is raised and activated; off, it is gone. DISPLAY is the desktop's.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { after, before, test } from 'node:test';
import { amount, chooseFromMenu, open, screenshot, start, total } from '../browser/harness.mjs';

let site;
before(async () => { site = await start({ headless: false }); });
after(async () => { await site.stop(); });

const run = (command, ...args) => execFileSync(command, args, { encoding: 'utf8' }).trim();
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function windowNamed(name) {
  for (let i = 0; i < 100; ++i) {
    try {
      const found = run('xdotool', 'search', '--onlyvisible', '--name', name).split('\n');
      if (found[0]) return found[found.length - 1];
    } catch { /* not yet */ }
    await sleep(100);
  }
  throw new Error(`no window named ${name}`);
}

function stacking() {
  return run('xprop', '-root', '_NET_CLIENT_LIST_STACKING').split('#')[1].split(',')
      .map((id) => Number.parseInt(id, 16));
}

test('the Picture-in-Picture window is kept above the others', async () => {
  const { page, context } = await open(site, { viewport: null });
  const floating = context.waitForEvent('page');
  await chooseFromMenu(page, 'Stay-on-Top');
  const pip = await floating;
  await amount(pip).waitFor();
  // The browser's window is "Ombrelix - Chromium"; the floating one has
  // the page's title alone.
  const id = await windowNamed('^Ombrelix$');
  assert.match(run('xprop', '-id', id, '_NET_WM_STATE'), /_NET_WM_STATE_ABOVE/);

  // Another window, raised and activated, stays under it.
  const other = spawn('xmessage', ['-geometry', '400x300+0+0', 'another window'],
                      { stdio: 'ignore' });
  try {
    const otherId = await windowNamed('^xmessage$');
    run('xdotool', 'windowactivate', '--sync', otherId);
    run('xdotool', 'windowraise', otherId);
    // Once the window manager has stacked the raised window, whatever it
    // decided stands.
    let order = stacking();
    for (let i = 0; i < 100 && !order.includes(Number(otherId)); ++i) {
      await sleep(50);
      order = stacking();
    }
    assert.ok(order.indexOf(Number(id)) > order.indexOf(Number(otherId)),
              `stacking ${order.join(' ')}: ${id} above ${otherId}`);
  } finally {
    other.kill();
  }
  // It is the working calculator.
  await amount(pip).fill('100');
  await amount(pip).press('Enter');
  await pip.keyboard.type('6');
  assert.equal(await total(pip).inputValue(), '$106.00');
});

// Guards against the floating window hiding what opens in it: it holds the
// calculator, grows to hold About or the calendar, and shrinks back.
test('the floating window holds the calculator, and About or the calendar while open',
     async () => {
  const { page, context } = await open(site, { viewport: null });
  const floating = context.waitForEvent('page');
  await chooseFromMenu(page, 'Stay-on-Top');
  const pip = await floating;
  await amount(pip).waitFor();
  // Whether the window shows all of a window of the program, unscrolled.
  const holds = (locator) => locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    return { left: r.left, top: r.top, fits: r.right <= innerWidth && r.bottom <= innerHeight };
  });
  const fitted = async (locator) => {
    for (let i = 0; i < 100; ++i) {
      const seen = await holds(locator);
      if (seen.fits) return seen;
      await sleep(50);
    }
    return holds(locator);
  };
  const calculator = pip.getByRole('main', { name: 'Ombrelix' });
  assert.deepEqual(await fitted(calculator), { left: 0, top: 0, fits: true });
  const form = await calculator.boundingBox();
  const viewport = () => pip.evaluate(() => [innerWidth, innerHeight]);
  // The form's height, and its width or the least the browser allows.
  const [width, height] = await viewport();
  assert.equal(height, form.height);
  assert.ok(width >= form.width && width <= Math.max(form.width, 320), `width ${width}`);

  await chooseFromMenu(pip, 'About Ombrelix');
  const about = pip.getByRole('dialog', { name: 'About' });
  await about.waitFor();
  assert.deepEqual(await fitted(about), { left: 0, top: 0, fits: true });
  await screenshot(pip, 'about-floating');
  await pip.keyboard.press('Enter');
  await about.waitFor({ state: 'hidden' });
  for (let i = 0; i < 100 && (await viewport())[1] !== height; ++i) await sleep(50);
  assert.deepEqual(await viewport(), [width, height], 'back to the calculator\'s size');

  await chooseFromMenu(pip, 'Calendar');
  const calendar = pip.getByRole('dialog', { name: 'Ombrelix:  Calendar' });
  await calendar.waitFor();
  assert.equal((await fitted(calendar)).fits, true);
  assert.equal((await holds(calculator)).fits, true, 'the calculator beside it');
  await screenshot(pip, 'calendar-floating');
});
