// Where the browser program's start-up goes, up to its first field taking
// input: the requests (when each started and arrived), the main thread's
// work by kind (Chromium's trace) and the script's time by function (a CPU
// profile sampled every 100 us), kept in BUILD_DIR as startup.cpuprofile
// and startup-trace.json. For reading, not a budget.
// Usage: node bench/web/profile.mjs [BUILD_DIR] [URL_PATH]
//        (default build-web, the program's page)
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../tools/web/serve.mjs';

const build = resolve(process.argv[2] || 'build-web');
const site = await serve(join(build, 'dist'));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
// The browser's first start is nobody's.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url + (process.argv[3] || ''));
  await page.waitForFunction(() => performance.getEntriesByName('first-input').length, null,
                             { polling: 100 });
  await context.close();
}
const context = await browser.newContext();
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
await browser.startTracing(page, {
  categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
               'disabled-by-default-devtools.timeline.stack', 'v8', 'blink',
               'loading', 'blink.user_timing', 'v8.wasm'],
});
await cdp.send('Profiler.start');
await page.goto(site.url + (process.argv[3] || ''), { waitUntil: 'commit' });
// Asked over the protocol, so that nothing of Playwright's is injected.
for (;;) {
  await new Promise((done) => setTimeout(done, 20));
  const { result } = await cdp.send('Runtime.evaluate', { returnByValue: true,
    expression: "performance.getEntriesByName('first-input').length" });
  if (result.value) break;
}
const { profile } = await cdp.send('Profiler.stop');
const trace = JSON.parse((await browser.stopTracing()).toString());
const facts = await page.evaluate(() => ({
  input: performance.getEntriesByName('first-input')[0].startTime,
  origin: performance.timeOrigin,
  resources: performance.getEntriesByType('resource').map((r) => ({
    name: r.name.replace(location.origin + '/', ''), start: r.startTime, end: r.responseEnd })),
  marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
}));
await browser.close();
site.server.close();
// Both kept for DevTools' Performance panel.
writeFileSync(join(build, 'startup.cpuprofile'), JSON.stringify(profile));
writeFileSync(join(build, 'startup-trace.json'), JSON.stringify(trace));

console.log(`first input at ${facts.input.toFixed(1)} ms`);
console.log('== Requests (ms from navigation): started, arrived');
for (const r of facts.resources) {
  console.log(`  ${r.name.padEnd(40)} ${r.start.toFixed(1).padStart(7)} ${r.end.toFixed(1).padStart(7)}`);
}

// The renderer's main thread: the one that ran the page's scripts.
const events = trace.traceEvents;
const runner = events.find((e) => e.name === 'EvaluateScript' || e.name === 'v8.compile');
const main = events.filter((e) => e.pid === runner.pid && e.tid === runner.tid);
const navigation = events.find((e) => e.name === 'navigationStart' && e.pid === runner.pid) ||
    main.reduce((a, e) => (e.ts && e.ts < a.ts ? e : a), main[0]);
const end = navigation.ts + facts.input * 1000;
const byName = new Map();
for (const e of main) {
  if (e.ph !== 'X' || e.ts > end) continue;
  const ms = Math.min(e.dur || 0, end - e.ts) / 1000;
  byName.set(e.name, (byName.get(e.name) || 0) + ms);
}
console.log('== Main thread up to the first input, by trace event (ms, nested ones counted in each)');
for (const [name, ms] of [...byName].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
  if (ms >= 0.3) console.log(`  ${name.padEnd(40)} ${ms.toFixed(1).padStart(7)}`);
}

// The main thread's tasks of a millisecond or more, in order, each with
// the longest events inside it.
console.log('== Main thread tasks of 1 ms or more: start, length (ms), what ran longest in them');
const tasks = main.filter((e) => e.ph === 'X' && (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') &&
                          e.dur >= 1000 && e.ts <= end);
for (const task of tasks) {
  const inside = main.filter((e) => e.ph === 'X' && e !== task && e.ts >= task.ts &&
                                    e.ts + (e.dur || 0) <= task.ts + task.dur && e.dur >= 300)
      .sort((a, b) => b.dur - a.dur).slice(0, 4)
      .map((e) => `${e.name} ${(e.dur / 1000).toFixed(1)}`);
  console.log(`  ${((task.ts - navigation.ts) / 1000).toFixed(1).padStart(7)} ${(task.dur / 1000).toFixed(1).padStart(6)}  ${inside.join(', ')}`);
}

// Each layout before the first input, and the script that forced it.
console.log('== Layouts: start, length (ms), forced by');
for (const e of main) {
  if (e.name !== 'Layout' || e.ph !== 'X' || e.ts > end) continue;
  const begin = (e.args && e.args.beginData) || {};
  const stack = begin.stackTrace ||
      (main.find((u) => u.name === 'UpdateLayoutTree' && Math.abs(u.ts - e.ts) < 2000 &&
                        u.args && u.args.beginData && u.args.beginData.stackTrace) || { args: { beginData: {} } })
          .args.beginData.stackTrace || [];
  console.log(`  ${((e.ts - navigation.ts) / 1000).toFixed(1).padStart(7)} ${(e.dur / 1000).toFixed(1).padStart(6)}  ` +
              stack.slice(0, 3).map((f) => f.functionName || '?').join(' < '));
}

// Self time by function, and the total time under a few that matter.
const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const self = new Map();
const total = new Map();
let t = profile.startTime;
for (let i = 0; i < profile.samples.length; ++i) {
  t += profile.timeDeltas[i];
  if (t > end) break;  // the profile's clock is the trace's
  const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
  let id = profile.samples[i];
  const f = nodes.get(id).callFrame;
  const key = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
  self.set(key, (self.get(key) || 0) + ms);
  const seen = new Set();
  while (id !== undefined) {
    const g = nodes.get(id).callFrame;
    const k = `${g.functionName || '(anonymous)'} ${g.url.split('/').pop()}:${g.lineNumber + 1}`;
    if (!seen.has(k)) total.set(k, (total.get(k) || 0) + ms);
    seen.add(k);
    id = parent.get(id);
  }
}
console.log('== Script by function up to the first input, self time (ms)');
for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 30)) {
  console.log(`  ${name.slice(0, 70).padEnd(70)} ${ms.toFixed(1).padStart(6)}`);
}
console.log('== Script by function up to the first input, total time (ms)');
for (const [name, ms] of [...total].sort((a, b) => b[1] - a[1]).slice(0, 40)) {
  console.log(`  ${name.slice(0, 70).padEnd(70)} ${ms.toFixed(1).padStart(6)}`);
}
