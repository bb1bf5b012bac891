// The regional settings from the first of the browser's languages Intl can
// format, with the currency of the language's region (CLDR): what ten
// languages give, as the calculator and the calendar show them on 19 June 1996. The
// native build's texts for the matching glibc locales, and why they differ,
// are in platform/web/REGIONAL.md.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { amount, chooseFromMenu, errorBox, open, rate, said, start, tax, total } from './harness.mjs';

let site;
before(async () => { site = await start(); });
after(async () => { await site.stop(); });

// locale, decimal point typed, 1234567.5 at 10 %, -1234.5 at 10 %, the
// calendar's month, year and short date.
const cases = [
  ['en-US', '.', '$123,456.75', '$1,358,024.25', '-$123.45', '-$1,357.95', 'June', '6/19/96'],
  ['de-DE', ',', '123.456,75 €', '1.358.024,25 €', '-123,45 €', '-1.357,95 €', 'Juni', '19.06.96'],
  ['fr-FR', ',', '123\u202F456,75 €', '1\u202F358\u202F024,25 €', '-123,45 €',
   '-1\u202F357,95 €', 'juin', '19/06/1996'],
  ['de-CH', '.', "CHF 123'456.75", "CHF 1'358'024.25", 'CHF-123.45', "CHF-1'357.95", 'Juni',
   '19.06.96'],
  ['ja-JP', '.', '￥123,457', '￥1,358,024', '-￥123', '-￥1,358', '6月', '1996/06/19'],
  ['hi-IN', '.', '₹123,456.75', '₹1,358,024.25', '-₹123.45', '-₹1,357.95', 'जून', '19/6/96'],
  // The separators of the ASCII digits the program writes (not U+066C and
  // U+066B, with which neither 1234.5 nor the fields' own 0.00 was read).
  ['ar-EG', '.', '123,456.75 ج.م.', '1,358,024.25 ج.م.', '-123.45 ج.م.', '-1,357.95 ج.م.', 'يونيو',
   '19/6/1996'],
  // Norway's region code once read as false in the build: no currency.
  ['nb-NO', ',', '123\u00A0456,75 kr', '1\u00A0358\u00A0024,25 kr', '-123,45 kr',
   '-1\u00A0357,95 kr', 'juni', '19.06.1996'],
  // The kuna, withdrawn in January 2023, was read from CLDR 41.
  ['hr-HR', ',', '123.456,75 €', '1.358.024,25 €', '-123,45 €', '-1.357,95 €', 'lipanj',
   '19. 06. 1996.'],
  ['pt-BR', ',', 'R$ 123.456,75', 'R$ 1.358.024,25', '-R$ 123,45', '-R$ 1.357,95', 'junho',
   '19/06/1996'],
];

// Types an amount and a rate as a user would, closing the error boxes the
// fields' first text 0.00 brings where the decimal point is not ".".
async function compute(page, amountText, rateText) {
  await amount(page).fill(amountText);
  await rate(page).click();
  if (await errorBox(page).count()) await page.keyboard.press('Enter');
  await rate(page).fill(rateText);
  return [await tax(page).inputValue(), await total(page).inputValue()];
}

for (const [locale, point, posTax, posTotal, negTax, negTotal, month, date] of cases) {
  test(`${locale}: currency texts and the calendar`, async () => {
    const { page } = await open(site, { locale, time: new Date(1996, 5, 19, 10, 30) });
    assert.deepEqual(await compute(page, `1234567${point}5`, '10'), [posTax, posTotal]);
    assert.deepEqual(await compute(page, `-1234${point}5`, '10'), [negTax, negTotal]);
    await chooseFromMenu(page, 'Calendar');
    const calendar = page.getByRole('dialog', { name: said('Ombrelix:  Calendar') });
    await calendar.waitFor();
    const panels = await calendar.evaluate(
        (w) => [...w.querySelectorAll('.panel .said')].map((s) => s.textContent).filter(Boolean));
    assert.deepEqual(panels, [month, '1996', date]);
  });
}

// The user's languages in their order, as the browser lists them.
const languages = (list) =>
  `Object.defineProperty(Navigator.prototype, 'languages', { get: () => ${JSON.stringify(list)} });`;

// Only the first language was read: one the browser has no data for
// (Debian's Chromium lacks Galician) gave the root conventions.
test('the first of the languages the browser can format gives the settings', async () => {
  const rows = [
    [['gl-ES', 'es-ES', 'en-US'], ',', ['123.456,75 €', '1.358.024,25 €']],
    [['x-private', 'qq', 'de-CH', 'de-DE'], '.', ["CHF 123'456.75", "CHF 1'358'024.25"]],
    // None known: the region's own language, as its people write money.
    [['gl-ES'], ',', ['123.456,75 €', '1.358.024,25 €']],
    [['x-private', 'nn-NO'], ',', ['123\u00A0456,75 kr', '1\u00A0358\u00A0024,25 kr']],
  ];
  for (const [list, point, texts] of rows) {
    const { page, context } = await open(site, { locale: list[0] === 'x-private' ? 'en-US' : list[0],
                                                 init: languages(list) });
    assert.deepEqual(await compute(page, `1234567${point}5`, '10'), texts, list.join(', '));
    await context.close();
  }
});
