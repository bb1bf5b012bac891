// Start-up as a user sees it: the splash painted before the busy delay, the
// main window only after the splash has gone, nothing of the page before the
// splash, and the splash window itself as it looks.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { amount, assertAccessible, screenshot, start } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

// At every frame the page paints: which windows are shown.
function watchFrames() {
  window.frames_ = [];
  const look = () => {
    if (!document.body) {
      requestAnimationFrame(look);
      return;
    }
    const shown = [...document.querySelectorAll('.window')].filter(
        (w) => (w.tagName === 'DIALOG' ? w.open : !w.hidden));
    window.frames_.push({
      splash: shown.some((w) => w.classList.contains('borderless')),
      main: shown.some((w) => w.getAttribute('role') === 'main'),
      other: document.body.innerText.trim().length > 0 && shown.length === 0,
    });
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

test('the splash is painted first, the main window after it has gone', async () => {
  const context = await site.browser.newContext();
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  await page.goto(site.url);
  await amount(page).waitFor();
  const frames = await page.evaluate(() => window.frames_);
  const firstSplash = frames.findIndex((f) => f.splash);
  const firstMain = frames.findIndex((f) => f.main);
  assert.ok(firstSplash >= 0, 'a frame shows the splash');
  assert.ok(firstMain > firstSplash, 'the main window comes later');
  assert.ok(frames.every((f) => !(f.splash && f.main)), 'never both at once');
  assert.ok(frames.slice(0, firstSplash).every((f) => !f.other), 'nothing before the splash');
  await context.close();
});

for (const scale of [1, 2]) {
  test(`the splash window at device scale ${scale}`, async () => {
    const context = await site.browser.newContext({ deviceScaleFactor: scale,
                                                    viewport: { width: 900, height: 560 } });
    // The page's frames go on, but the start-up's wait for one to be
    // painted is held, so that the splash stays up for the picture.
    await context.addInitScript(() => {
      window.held = [];
      let dom;
      Object.defineProperty(window, 'OmbrelixDom', {
        configurable: true,
        get: () => dom,
        set: (value) => {
          dom = value;
          const afterPaint = value.afterPaint;
          value.afterPaint = (done) => window.held.push(() => afterPaint(done));
        },
      });
    });
    const page = await context.newPage();
    await page.goto(site.url);
    const splash = page.locator('.window.borderless');
    await splash.waitFor();
    await page.waitForFunction(() => window.held.length > 0);
    await screenshot(page, `splash-x${scale}`);
    const text = await splash.textContent();
    assert.ok(text.includes('Ombrelix:  stay-on-top Sales Tax Calculator'), text);
    await assertAccessible(page, 'the splash');
    await page.evaluate(() => window.held.splice(0).forEach((callback) => callback()));
    await amount(page).waitFor();
    assert.equal(await splash.count(), 0);
    await context.close();
  });
}
