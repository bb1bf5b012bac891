// The table of checks in Debian's Firefox ESR, driven by puppeteer-core
// over WebDriver BiDi, headless, with a profile folder of its own.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serveDist } from '../browser/harness.mjs';
import { chord, pageTab, runChecks, screenshotPath } from './suite.mjs';

const executablePath = process.env.OMBRELIX_FIREFOX || '/usr/bin/firefox-esr';
let site;
let browser;
let profile;

before(async () => {
  site = await serveDist();
  profile = mkdtempSync(join(tmpdir(), 'ombrelix-firefox-'));
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    userDataDir: profile,
    timeout: 60_000,
    extraPrefsFirefox: { 'intl.accept_languages': 'en-US', 'intl.locale.requested': 'en-US' },
  });
});

after(async () => {
  if (browser) {
    // A close that hangs is cut short: the process is ended.
    await Promise.race([browser.close().catch(() => {}),
                        new Promise((done) => setTimeout(done, 15_000).unref())]);
    browser.process()?.kill('SIGKILL');
  }
  if (site) await site.stop();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

function tabOf(page, context) {
  return pageTab(page, context, {
    async press(keys) {
      const { modifiers, key } = chord(keys);
      for (const m of modifiers) await page.keyboard.down(m);
      await page.keyboard.press(key);
      for (const m of modifiers.reverse()) await page.keyboard.up(m);
    },
    async floating(action) {
      const known = new Set(context.targets());
      const opened = context.waitForTarget((t) => t.type() === 'page' && !known.has(t),
                                           { timeout: 10_000 });
      await action();
      return tabOf(await (await opened).page(), context);
    },
    async screenshot(name) {
      writeFileSync(screenshotPath('firefox', name), await page.screenshot());
    },
  });
}

runChecks('firefox', async () => {
  // A context of its own: no service worker, cache or storage from before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 560 });
  await page.goto(site.url);
  return tabOf(page, context);
});
