// What every browser test shares: the built dist/ served on 127.0.0.1,
// Debian's Chromium driven by Playwright (never a downloaded browser), the
// calculator's controls found by role and name as a screen reader finds
// them, axe-core's verdict, and screenshots beside the build.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import AxeBuilder from '@axe-core/playwright';
import { serve } from '../../../tools/web/serve.mjs';

export const dist = process.env.OMBRELIX_WEB_DIST;
export const shots = process.env.OMBRELIX_WEB_SCREENSHOTS || join(dist || '.', '../screenshots');
const executablePath = process.env.OMBRELIX_CHROMIUM || '/usr/bin/chromium';

// Each English text and its translations in every catalog of
// resources/po, for finding a control by its name whatever language the
// page was opened in.
const catalogs = join(dirname(fileURLToPath(import.meta.url)), '../../../resources/po');
const translations = new Map();
// Each catalog's texts by language tag ("de", "pt-BR"), English to its own.
export const languages = new Map();
for (const file of readdirSync(catalogs).filter((f) => f.endsWith('.po'))) {
  const text = readFileSync(join(catalogs, file), 'utf8');
  const own = new Map();
  languages.set(file.replace(/\.po$/, '').replace('_', '-'), own);
  for (const [, id, str] of text.matchAll(/^msgid "(.*)"\nmsgstr "(.*)"$/gm)) {
    if (!id || !str) continue;
    const unquote = (s) => JSON.parse(`"${s}"`);
    own.set(unquote(id), unquote(str));
    if (!translations.has(unquote(id))) translations.set(unquote(id), new Set());
    translations.get(unquote(id)).add(unquote(str));
  }
}
const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A name as it reads in English or in any catalog's language, whole; a
// screen reader's name has its runs of spaces folded into one.
export function said(english) {
  const names = [english, ...(translations.get(english) || [])];
  return new RegExp(`^(${names.map((n) => escape(n).replace(/ +/g, '\\s+')).join('|')})$`);
}

// The built dist/ served on 127.0.0.1 at a free port, for any engine;
// `missing` files answer 404.
export async function serveDist(missing = []) {
  assert.ok(dist, 'OMBRELIX_WEB_DIST names the built dist/ folder');
  const { server, url } = await serve(dist, 0, missing);
  return {
    url,
    stop() {
      server.closeAllConnections();
      return new Promise((done) => server.close(done));
    },
  };
}

// One server and one browser for a test file.
export async function start({ missing = [], headless = true, args = [] } = {}) {
  const site = await serveDist(missing);
  const browser = await chromium.launch({ executablePath, headless, args });
  return {
    url: site.url,
    browser,
    async stop() {
      await browser.close();
      await site.stop();
    },
  };
}

// A page of a fresh context (no service worker, no cache kept) with the
// program started: its fields take input.
export async function open(site, options = {}) {
  const { locale = 'en-US', time, init, ...contextOptions } = options;
  const context = await site.browser.newContext({
    locale,
    viewport: { width: 900, height: 560 },
    ...contextOptions,
  });
  if (time) await context.clock.setFixedTime(time);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await amount(page).waitFor();
  return { context, page, errors };
}

export const amount = (page) => page.getByRole('textbox', { name: said('Amount') });
export const rate = (page) => page.getByRole('textbox', { name: said('Tax Rate') });
export const tax = (page) => page.getByRole('textbox', { name: said('Tax') });
export const total = (page) => page.getByRole('textbox', { name: said('Total') });
export const errorBox = (page) => page.getByRole('dialog', { name: 'Ombrelix', exact: true });
export const calculator = (page) => page.getByRole('main', { name: 'Ombrelix' });

// The name of the element that has the focus, as a screen reader says it,
// and its selection.
export async function focused(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    const label = el && el.labels && el.labels[0] ? el.labels[0].textContent : '';
    const selected = el && 'selectionStart' in el && el.selectionStart !== null
        ? el.value.slice(el.selectionStart, el.selectionEnd) : '';
    return { name: label || (el && el.getAttribute('aria-label')) || '', selected,
             all: !!el && 'value' in el && selected.length > 0 && selected === el.value };
  });
}

// A right-click on the calculator's background.
export async function rightClickCalculator(page) {
  const box = await calculator(page).boundingBox();
  await page.mouse.click(box.x + 20, box.y + box.height - 12, { button: 'right' });
  return page.getByRole('menu');
}

export async function chooseFromMenu(page, name) {
  const menu = await rightClickCalculator(page);
  await menu.getByRole(name === 'Stay-on-Top' ? 'menuitemcheckbox' : 'menuitem', { name: said(name) })
    .click();
}

// No violation of axe-core's rules on what the page shows now.
export async function assertAccessible(page, what) {
  const results = await new AxeBuilder({ page }).analyze();
  const found = results.violations.map(
      (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  assert.deepEqual(found, [], `axe-core on ${what}`);
}

export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `${name}.png`) });
}
