// The table of checks in Debian's Chromium, driven by Playwright as the
// rest of the browser tests are: the reference for the other engines.
import { after, before } from 'node:test';
import { start } from '../browser/harness.mjs';
import { runChecks, screenshotPath } from './suite.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

function tabOf(page, context) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    type: (text) => page.keyboard.type(text),
    press: (keys) => page.keyboard.press(keys),
    click: (x, y, button = 'left') => page.mouse.click(x, y, { button }),
    async floating(action) {
      const opened = context.waitForEvent('page', { timeout: 10_000 });
      await action();
      return tabOf(await opened, context);
    },
    screenshot: (name) => page.screenshot({ path: screenshotPath('chromium', name) }),
    errors: () => errors,
    close: () => context.close(),
  };
}

runChecks('chromium', async () => {
  // A context of its own: no service worker, cache or storage from before.
  const context = await site.browser.newContext({ locale: 'en-US',
                                                  viewport: { width: 900, height: 560 } });
  const page = await context.newPage();
  await page.goto(site.url);
  return tabOf(page, context);
});
