// Serves the browser program on 127.0.0.1 at a free port and prints the
// address; then either opens the user's browser (--open) and serves until
// interrupted, or loads the page in headless Chromium, saves a screenshot
// once the calculator takes input, and ends (--screenshot FILE).
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const [folder, mode, shot] = process.argv.slice(2);
const { server, url } = await serve(folder);
console.log(`Ombrelix is served at ${url}`);

if (mode === '--open') {
  // The desktop's own way to open an address, or Chromium.
  const opener = spawn('xdg-open', [url], { stdio: 'ignore', detached: true });
  opener.on('error', () => spawn('chromium', [url], { stdio: 'ignore', detached: true }).unref());
  opener.unref();
  console.log('Opened in your browser; press Ctrl+C to stop serving.');
} else {
  const modules = join(dirname(fileURLToPath(import.meta.url)), '../../tests/web/node_modules');
  const { chromium } = await import(join(modules, 'playwright-core/index.mjs'));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 500 } });
    await page.goto(url);
    await page.getByRole('textbox', { name: 'Amount' }).waitFor({ timeout: 30000 });
    mkdirSync(dirname(shot), { recursive: true });
    await page.screenshot({ path: shot });
    console.log(`No display here: the page ran in headless Chromium; screenshot saved as ${shot}`);
  } finally {
    await browser.close();
    server.close();
  }
}
