// Registers the table of checks as one test each for an engine: every check
// gets a fresh tab of its own (`newTab()`), closed after it whatever happened.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { shots } from '../browser/harness.mjs';
import { checks, engines } from './checks.mjs';

export function screenshotPath(engine, name) {
  mkdirSync(shots, { recursive: true });
  return join(shots, `${engine}-${name}.png`);
}

// The engine's test file may give `told()`, what its driver logged, shown
// with a failure, and `lost(error)`, whether an error says the browser
// itself went away (its page's process crashed): such a check is run once
// more in a fresh browser, and the loss is shown.
export function runChecks(engine, newTab, { told = () => '', lost = () => false } = {}) {
  const once = async (check) => {
    const tab = await newTab();
    try {
      await check.run(tab, engines[engine]);
      const errors = tab.errors ? tab.errors() : [];
      if (errors.length) throw new Error(`the page's errors: ${errors.join('; ')}`);
    } finally {
      await tab.close().catch(() => {});
    }
  };
  for (const check of checks) {
    test(`${engine}: ${check.name}`, { timeout: 60_000 }, async () => {
      try {
        await once(check);
      } catch (error) {
        const log = told();
        if (log) console.error(`${engine}'s driver logged:\n${log}`);
        if (!lost(error)) throw error;
        console.error(`${engine} went away (${error.message}): the check once more`);
        await once(check);
      }
    });
  }
}

// A tab over a page of Playwright's or puppeteer's, whose pages answer
// these calls alike: the page's errors collected, evaluation, typing,
// clicks and closing its context. `own` adds what the driver does its own
// way (press, floating, screenshot).
export function pageTab(page, context, own) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    type: (text) => page.keyboard.type(text),
    click: (x, y, button = 'left') => page.mouse.click(x, y, { button }),
    errors: () => errors,
    close: () => context.close(),
    ...own,
  };
}

// 'Shift+F10' as the modifiers and the key.
export function chord(keys) {
  const parts = keys.split('+');
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}
