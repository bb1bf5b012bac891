// The table of checks in WebKit, Safari's engine: Debian's WebKitGTK
// MiniBrowser under its WebDriver (WebKitWebDriver), driven by
// selenium-webdriver, in an X display of its own (Xvfb picks a free one),
// with folders of its own for what the browser keeps.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import {
  existsSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { promisify } from 'node:util';
import { Builder, Key } from 'selenium-webdriver';
import { serveDist } from '../browser/harness.mjs';
import { chord, runChecks, screenshotPath } from './suite.mjs';

const driverPath = process.env.OMBRELIX_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// Debian keeps MiniBrowser in the architecture's library folder.
const browserPath = process.env.OMBRELIX_WEBKIT_BROWSER ||
    readdirSync('/usr/lib').map((dir) => join('/usr/lib', dir, 'webkit2gtk-4.1/MiniBrowser'))
        .find((path) => existsSync(path));
const capabilities = {
  browserName: 'MiniBrowser',
  'webkitgtk:browserOptions': { binary: browserPath, args: ['--automation'] },
};

let site;
let home;
let env;
let driverUrl;
const children = [];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls `ready` until it gives a value; fails after `ms`.
async function poll(ready, what, ms = 20_000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await ready();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not ready in ${ms} ms`);
    await sleep(50);
  }
}

// Each child leads a process group of its own, which holds what it starts
// (the driver's browsers): the group is ended with it. `pipe3` gives the
// child a descriptor 3 to write to.
function launch(command, args, log, pipe3 = false) {
  const out = openSync(join(home, log), 'a');
  const child = spawn(command, args, { env, detached: true,
                                       stdio: ['ignore', out, out, ...(pipe3 ? ['pipe'] : [])] });
  child.exited = new Promise((done) => child.once('exit', done));
  child.gone = false;
  child.exited.then(() => { child.gone = true; });
  children.push(child);
  return child;
}

const run = promisify(execFile);
const xdotool = (...args) => run('xdotool', args, { env, timeout: 10_000 });

// A free port on the loopback, as the system hands one out.
function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// Xvfb picks a free display and writes its number on descriptor 3.
async function startDisplay() {
  const xvfb = launch('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp',
                               '-noreset'], 'xvfb.log', true);
  let said = '';
  xvfb.stdio[3].on('data', (data) => { said += data; });
  await poll(() => {
    if (xvfb.gone) throw new Error(`Xvfb ended: ${readFileSync(join(home, 'xvfb.log'), 'utf8')}`);
    return said.includes('\n');
  }, 'Xvfb');
  return said.trim();
}

async function startDriver() {
  // Another program may take the port first: then the driver ends, and
  // the next free port is tried.
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    const driver = launch(driverPath, [`--port=${port}`], 'driver.log');
    const url = `http://127.0.0.1:${port}`;
    const up = await poll(async () => {
      if (driver.gone) return 'gone';
      try {
        const answer = await fetch(`${url}/status`);
        return answer.ok && (await answer.json()).value.ready ? 'up' : false;
      } catch {
        return false;
      }
    }, 'WebKitWebDriver');
    if (up === 'up') return url;
  }
  const log = readFileSync(join(home, 'driver.log'), 'utf8');
  throw new Error(`WebKitWebDriver did not start: ${log}`);
}

before(async () => {
  assert.ok(browserPath, 'MiniBrowser, of WebKitGTK, is installed');
  site = await serveDist();
  home = mkdtempSync(join(tmpdir(), 'ombrelix-webkit-'));
  env = {
    ...process.env,
    // The browser's language comes from LANG: under C it is "C".
    LANG: 'en_US.UTF-8',
    LC_ALL: '',
    LANGUAGE: '',
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_DATA_HOME: join(home, 'data'),
    XDG_RUNTIME_DIR: home,
    // No accessibility bus to wait for.
    NO_AT_BRIDGE: '1',
    GTK_A11Y: 'none',
  };
  delete env.WAYLAND_DISPLAY;
  env.DISPLAY = `:${await startDisplay()}`;
  driverUrl = await startDriver();
});

function end(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch { /* the group has ended */ }
}

// Whatever ends the tests, nothing of theirs is left running.
process.on('exit', () => {
  for (const child of children) end(child, 'SIGKILL');
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(signal, () => process.exit(1));

after(async () => {
  for (const child of children.reverse()) {
    end(child, 'SIGTERM');
    await Promise.race([child.exited, new Promise((done) => setTimeout(done, 5000).unref())]);
    end(child, 'SIGKILL');
  }
  if (site) await site.stop();
  if (home) rmSync(home, { recursive: true, force: true });
});

const keys = {
  Shift: Key.SHIFT, Control: Key.CONTROL, Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB,
  F10: Key.F10, ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowRight: Key.ARROW_RIGHT,
  ArrowLeft: Key.ARROW_LEFT, Home: Key.HOME, End: Key.END,
};

function tabOf(driver) {
  let offset = null;  // of the page's viewport on the display
  return {
    evaluate: (fn, arg) => driver.executeScript(fn, arg),
    type: (text) => driver.actions().sendKeys(text).perform(),
    async press(combination) {
      const { modifiers, key } = chord(combination);
      let actions = driver.actions();
      for (const m of modifiers) actions = actions.keyDown(keys[m]);
      actions = actions.sendKeys(keys[key]);
      for (const m of modifiers.reverse()) actions = actions.keyUp(keys[m]);
      await actions.perform();
    },
    // WebKitWebDriver sends the release of the right button as the left
    // one's, and the page is left with a button held: the pointer is the
    // display's own. (xdotool's --sync would wait forever for a move to
    // where the pointer already is; one connection keeps the order.)
    async click(x, y, button = 'left') {
      if (!offset) {
        await driver.executeScript(() => {
          window.ombrelixPointer = null;
          document.addEventListener('pointermove', (e) => {
            window.ombrelixPointer = [e.screenX - e.clientX, e.screenY - e.clientY];
          });
        });
        await xdotool('mousemove', '300', '300');
        await xdotool('mousemove', '301', '301');
        offset = await poll(() => driver.executeScript(() => window.ombrelixPointer),
                            'the pointer in the page');
      }
      await xdotool('mousemove', String(Math.round(x + offset[0])),
                    String(Math.round(y + offset[1])), 'click', button === 'right' ? '3' : '1');
    },
    floating() { throw new Error('WebKit has no Document Picture-in-Picture'); },
    async screenshot(name) {
      writeFileSync(screenshotPath('webkit', name), await driver.takeScreenshot(), 'base64');
    },
    close: () => driver.quit(),
  };
}

runChecks('webkit', async () => {
  // A session of its own: a fresh browser, its data kept in memory.
  const driver = await new Builder().disableEnvironmentOverrides().usingServer(driverUrl)
      .withCapabilities(capabilities).build();
  await driver.manage().setTimeouts({ script: 10_000, pageLoad: 30_000 });
  await driver.manage().window().setRect({ width: 900, height: 600 });
  await driver.get(site.url);
  return tabOf(driver);
}, {
  told: () => readFileSync(join(home, 'driver.log'), 'utf8').split('\n').slice(-40).join('\n'),
  lost: (error) => error.name === 'NoSuchSessionError' && /crash/.test(error.message),
});
