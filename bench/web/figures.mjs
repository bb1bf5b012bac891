// The browser program's budgets, measured (not tested):
//  - everything dist/ sends, each file compressed with gzip: goal at most
//    120 KB;
//  - the time from navigation until the main window's first field takes
//    input, without the start-up's deliberate busy delay, against a page
//    that loads a minimal Emscripten module whose one field takes the
//    focus: goal at most 1.3x. Beside them a plain form of two fields and
//    an empty page, for scale.
// Usage: node bench/web/figures.mjs [BUILD_DIR] [RUNS] [OTHER_DIST]
//        (default build-web, 9 runs; OTHER_DIST: another build's dist/,
//        timed in the same turns, for a before and after)
//
// How it is timed: each page marks the moment itself
// (performance.mark('first-input'): the program where its first field
// first takes the focus, the minimal module and the form where theirs
// does); the empty page has its DOMContentLoaded. The marks are read from
// the page once it has started, not by a script of the measuring put into
// it. Every page loads in a fresh context of headless Chromium (no
// cache, no service worker yet), the pages in turns, RUNS times each; the
// figures are medians. The marks are asked for over the DevTools protocol
// every 20 ms, a one-line expression, nothing injected into the page.
//
// The busy delay is the program's same 6,000,000-increment loop, built with
// its flags (busy_loop.cpp), run once in a fresh page in each turn as the
// program runs it once, timed by its own marks; its median is taken out of
// the program's, as bench/startup/figures.sh and
// bench/startup-linux/figures.sh do on the desktops.
//
// Chromium's processes spread over the machine's CPUs, and others' work
// moves the times: `taskset -c 4-7 node bench/web/figures.mjs` keeps the
// whole browser on four CPUs, for figures that repeat. On a single CPU its
// processes (browser, renderer, network, GPU) wait for one another and
// every time is two to three times as long.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../tools/web/serve.mjs';

const build = resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 9);
const dist = join(build, 'dist');
const pages = join(build, 'bench/web/minimal');
const other = process.argv[4] ? resolve(process.argv[4]) : null;
const goal = 1.3;

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

let sent = 0;
let raw = 0;
for (const file of files(dist)) {
  const bytes = readFileSync(file);
  raw += bytes.length;
  sent += gzipSync(bytes, { level: 9 }).length;
}
console.log(`dist/: ${raw} bytes, ${sent} bytes sent with gzip (${(sent / 1024).toFixed(1)} KB; ` +
            'goal: at most 120 KB)');

const program = await serve(dist);
const yardsticks = await serve(pages);
const otherSite = other ? await serve(other) : null;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });

// Loads a page in a fresh context and, once it has started, reads what it
// marked: READ is evaluated in the page and answers a number, or null until
// then. It is asked every 20 ms straight over the DevTools protocol, an
// expression of a few characters, so that nothing of Playwright's own is
// injected into the page while it starts.
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
async function measured(url, read) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url, { waitUntil: 'commit' });
  const expression = `(${read})()`;
  let ms = null;
  for (let waited = 0; ms === null; waited += 20) {
    if (waited > 30000) throw new Error(`${url} marked nothing in 30 s`);
    await pause(20);
    const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
    ms = result.value ?? null;
  }
  await context.close();
  return ms;
}

const firstInput = () => {
  const [mark] = performance.getEntriesByName('first-input');
  return mark ? mark.startTime : null;
};
const loaded = () => {
  const [entry] = performance.getEntriesByType('navigation');
  return entry && entry.domContentLoadedEventEnd > 0 ? entry.domContentLoadedEventEnd : null;
};
const busyLoop = () => {
  const [from] = performance.getEntriesByName('busy-start');
  const [to] = performance.getEntriesByName('busy-end');
  return from && to ? to.startTime - from.startTime : null;
};

const turns = [
  { name: 'empty page, DOMContentLoaded', url: yardsticks.url + 'empty.html', read: loaded },
  { name: 'plain form, first of 2 fields', url: yardsticks.url + 'form.html', read: firstInput },
  { name: 'minimal module, its field', url: yardsticks.url, read: firstInput },
  { name: 'Ombrelix, first field', url: program.url, read: firstInput },
  { name: 'busy delay (same loop, timed)', url: yardsticks.url + 'busy.html', read: busyLoop },
];
if (otherSite) turns.push({ name: 'other dist/, first field', url: otherSite.url, read: firstInput });
// The browser's own first start of each is nobody's.
for (const turn of turns) await measured(turn.url, turn.read);
for (const turn of turns) turn.times = [];
for (let i = 0; i < runs; ++i) {
  for (const turn of turns) turn.times.push(await measured(turn.url, turn.read));
}
await browser.close();
program.server.close();
yardsticks.server.close();
if (otherSite) otherSite.server.close();

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const h = Math.floor(v.length / 2);
  return v.length % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
};
const [empty, form, minimal, ours, busy] = turns.map((turn) => median(turn.times));
const row = (name, ms) => console.log(`${name.padEnd(36)} ${ms.toFixed(1).padStart(7)} ms`);
console.log(`== Navigation to the first field taking input, median of ${runs}, in turns`);
for (const turn of turns) row(turn.name, median(turn.times));
row('Ombrelix without the busy delay', ours - busy);
const ratio = (ours - busy) / minimal;
console.log(`${'ratio to the minimal module'.padEnd(36)} ${ratio.toFixed(2).padStart(7)}x    ` +
            `goal: ${goal}x at most${ratio <= goal ? '' : ' (not met)'}`);
console.log(`${'  with the busy delay'.padEnd(36)} ${(ours / minimal).toFixed(2).padStart(7)}x`);
if (otherSite) {
  const theirs = median(turns[5].times);
  console.log(`${'other dist/, without the busy delay'.padEnd(36)} ${(theirs - busy).toFixed(1).padStart(7)} ms` +
              `   ratio ${((theirs - busy) / minimal).toFixed(2)}x`);
}
console.log(`${'  against the plain form'.padEnd(36)} ${((ours - busy) / form).toFixed(2).padStart(7)}x`);
console.log('each run, ms:');
for (const turn of turns) {
  console.log(`  ${turn.name.padEnd(34)} ${turn.times.map((t) => t.toFixed(1)).join(' ')}`);
}
