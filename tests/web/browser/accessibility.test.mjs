// Every window and box as assistive technology meets it: axe-core finds no
// violation, each at device scale 1 and 2, with a screenshot of each beside
// the build (build-web/screenshots) to look at beside the desktop ones.
import { after, before, test } from 'node:test';
import {
  amount, assertAccessible, chooseFromMenu, errorBox, open, rightClickCalculator, screenshot,
  start,
} from './harness.mjs';

let site;
let bare;
before(async () => {
  site = await start();
  bare = await start({ missing: ['README.TXT'] });
});
after(async () => {
  await site.stop();
  await bare.stop();
});

for (const scale of [1, 2]) {
  test(`every window and box at device scale ${scale}`, async () => {
    const options = { deviceScaleFactor: scale, time: new Date(1996, 5, 19, 10, 30) };
    const { page } = await open(site, options);
    await screenshot(page, `main-x${scale}`);
    await assertAccessible(page, 'the main window');

    await rightClickCalculator(page);
    await screenshot(page, `menu-x${scale}`);
    await assertAccessible(page, 'the menu');
    await page.keyboard.press('Escape');

    await chooseFromMenu(page, 'About Ombrelix');
    await page.getByRole('dialog', { name: 'About' }).waitFor();
    await screenshot(page, `about-x${scale}`);
    await assertAccessible(page, 'the About box');
    await page.keyboard.press('Enter');

    await chooseFromMenu(page, 'Calendar');
    await page.getByRole('dialog', { name: 'Ombrelix:  Calendar' }).waitFor();
    await screenshot(page, `calendar-x${scale}`);
    await assertAccessible(page, 'the calendar');
    await page.keyboard.press('Enter');

    await amount(page).fill('abc');
    await amount(page).press('Enter');
    await errorBox(page).waitFor();
    await screenshot(page, `error-x${scale}`);
    await assertAccessible(page, 'the error box');
    await page.keyboard.press('Enter');

    const missing = await open(bare, options);
    await chooseFromMenu(missing.page, 'View Readme.txt');
    await missing.page.getByRole('dialog', { name: 'Ombrelix' }).waitFor();
    await screenshot(missing.page, `notice-x${scale}`);
    await assertAccessible(missing.page, 'the notice');
  });
}
