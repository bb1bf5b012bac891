// The table of checks in Debian's Chromium, driven by Playwright as the
// rest of the browser tests are: the reference for the other engines.
import { after, before } from 'node:test';
import { start } from '../browser/harness.mjs';
import { pageTab, runChecks, screenshotPath } from './suite.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

function tabOf(page, context) {
  return pageTab(page, context, {
    press: (keys) => page.keyboard.press(keys),
    async floating(action) {
      const opened = context.waitForEvent('page', { timeout: 10_000 });
      await action();
      return tabOf(await opened, context);
    },
    screenshot: (name) => page.screenshot({ path: screenshotPath('chromium', name) }),
  });
}

runChecks('chromium', async () => {
  // A context of its own: no service worker, cache or storage from before.
  const context = await site.browser.newContext({ locale: 'en-US',
                                                  viewport: { width: 900, height: 560 } });
  const page = await context.newPage();
  await page.goto(site.url);
  return tabOf(page, context);
});
