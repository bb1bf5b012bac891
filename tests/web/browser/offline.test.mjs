// Installed and offline: the service worker keeps every file, so a reload
// without the network starts the program and computes; nothing leaves the
// page's origin and nothing is stored but the worker's copy.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { amount, open, rate, start, total } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

test('a reload offline starts the program from the service worker\'s copy', async () => {
  const { page, context } = await open(site);
  const origins = new Set();
  context.on('request', (request) => origins.add(new URL(request.url()).origin));
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
  await context.setOffline(true);
  await page.reload();
  await amount(page).waitFor();
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  await page.keyboard.type('6');
  assert.equal(await total(page).inputValue(), '$106.00');
  // The read-me was kept too.
  const opened = context.waitForEvent('page');
  const box = await page.getByRole('main', { name: 'Ombrelix' }).boundingBox();
  await page.mouse.click(box.x + 20, box.y + box.height - 12, { button: 'right' });
  await page.getByRole('menuitem', { name: 'View Readme.txt' }).click();
  const tab = await opened;
  await tab.waitForLoadState();
  assert.match(await tab.textContent('body'), /Ombrelix/);
  await context.setOffline(false);

  assert.deepEqual([...origins], [new URL(site.url).origin]);
  const kept = await page.evaluate(async () => ({
    cookies: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    caches: (await caches.keys()).length,
    databases: (await indexedDB.databases()).length,
  }));
  assert.deepEqual(kept, { cookies: '', local: 0, session: 0, caches: 1, databases: 0 });
  await rate(page).click();
});

test('the browser finds the page installable as an app', async () => {
  // Installing needs a profile of its own: no incognito context.
  const profile = mkdtempSync(join(tmpdir(), 'ombrelix-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.OMBRELIX_CHROMIUM || '/usr/bin/chromium',
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(site.url);
    await amount(page).waitFor();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('the page says the policy: its own origin only, no eval', async () => {
  const { page } = await open(site);
  const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]')
      .getAttribute('content');
  assert.match(policy, /default-src 'self'/);
  // WebAssembly may be compiled ('wasm-unsafe-eval'); JavaScript may not be.
  assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'/);
  // The browser holds the page to it: an inline script does not run.
  const ran = await page.evaluate(() => {
    window.inlineRan = false;
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.body.appendChild(script);
    return window.inlineRan;
  });
  assert.equal(ran, false);
  const manifest = await page.evaluate(async () => (await fetch('ombrelix.webmanifest')).json());
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
});
