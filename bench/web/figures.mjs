// The browser program's budgets, measured (not tested):
//  - everything dist/ sends, each file compressed with gzip: goal at most
//    120 KB;
//  - the time from navigation until the main window's fields take input
//    (the first focus in a field), against an empty page that loads a
//    minimal Emscripten module, in headless Chromium, each in a fresh
//    context, the two taken in turns: medians of 9, goal at most 1.3x.
// Usage: node bench/web/figures.mjs [BUILD_DIR]   (default build-web)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../tools/web/serve.mjs';

const build = resolve(process.argv[2] || 'build-web');
const dist = join(build, 'dist');
const minimal = join(build, 'bench/web/minimal');
const runs = 9;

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
const yardstick = await serve(minimal);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });

// Milliseconds from the navigation's start to the first focus in a field.
async function timeToInput(url) {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    document.addEventListener('focusin', (event) => {
      if (event.target.tagName === 'INPUT' && window.firstInput === undefined) {
        window.firstInput = performance.now();
      }
    }, true);
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.firstInput !== undefined);
  const ms = await page.evaluate(() => window.firstInput);
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ours = [];
const theirs = [];
await timeToInput(program.url);  // the browser's own first start is nobody's
await timeToInput(yardstick.url);
for (let i = 0; i < runs; ++i) {
  ours.push(await timeToInput(program.url));
  theirs.push(await timeToInput(yardstick.url));
}
await browser.close();
program.server.close();
yardstick.server.close();
const a = median(ours);
const b = median(theirs);
console.log(`time to input, median of ${runs}: Ombrelix ${a.toFixed(1)} ms, minimal module ` +
            `${b.toFixed(1)} ms: ${(a / b).toFixed(2)}x (goal: at most 1.3x)`);
console.log(`  Ombrelix: ${ours.map((t) => t.toFixed(1)).join(' ')}`);
console.log(`  minimal:  ${theirs.map((t) => t.toFixed(1)).join(' ')}`);
