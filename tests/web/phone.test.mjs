// Phones and tablets: a keypad of the trainer's keys on touch screens (the
// letters the screen offers among them), the screen filling the width held
// upright and the height held sideways, and on the schematic a tap that
// puts the cursor on the touched cell and a second tap that selects it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { pageSuite, waitForMenu, waitForScreenText, screenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

const phone = (width, height) => suite.browser.newContext({
  viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

async function tapKeys(page, labels) {
  for (const label of labels) {
    await page.locator('#keypad button', { hasText: label }).first().tap();
    await page.waitForTimeout(150);
  }
}

test('upright 390x844: the keypad types a node number into the oscilloscope', async () => {
  const context = await phone(390, 844);
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.waitForSelector('#keypad', { state: 'visible' });
  const screen = await page.locator('#screen').boundingBox();
  assert.ok(screen.width >= 0.9 * 390, `the screen fills the width (${screen.width} px)`);
  await tapKeys(page, ['Enter']);
  await waitForMenu(page, '[Q]uit program');
  const letters = await page.locator('#keypad-letters button').allTextContents();
  assert.deepEqual(letters.sort(), ['G', 'Q', 'T'], 'the mode menu\'s letters');
  await tapKeys(page, ['T']);
  await waitForMenu(page, 'Select letter.');
  await page.locator('#keypad-letters button', { hasText: /^C$/ }).tap();
  await waitForScreenText(page, 'GROUND CLIP');
  await tapKeys(page, ['0', 'Enter']);
  await waitForScreenText(page, 'connect PROBE');
  await tapKeys(page, ['1', '0']);
  await waitForScreenText(page, 'PROBE to [Node#]? 10');
  await page.waitForTimeout(300);
  await suite.shot(page, '18-phone-keypad-node-number');
  await tapKeys(page, ['Enter']);
  await waitForScreenText(page, 'Volts, Peak to Peak.');
  await context.close();
});

test('sideways 844x390: the screen fills the height; taps move and select on the schematic', async () => {
  const context = await phone(844, 390);
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  const screen = await page.locator('#screen').boundingBox();
  assert.ok(screen.height >= 0.95 * 390 - 8, `the screen fills the height (${screen.height} px)`);
  assert.ok(screen.y + screen.height <= 390, 'and stays in the window');
  await tapKeys(page, ['Enter']);
  await waitForMenu(page, '[Q]uit program');
  await tapKeys(page, ['G']);
  await waitForScreenText(page, 'Cursor on: HLP - Help.');
  await page.waitForTimeout(300);
  // The OSC cell: column 1, row 11 (x 40..79, y 308..335).
  const box = await page.locator('#screen').boundingBox();
  const x = box.x + (60 / 640) * box.width, y = box.y + (322 / 350) * box.height;
  await page.touchscreen.tap(x, y);
  await waitForScreenText(page, 'Cursor on: OSC - Use Oscilloscope.');
  assert.match(await screenText(page), /^Command: none$/m, 'the first tap only moves');
  await page.touchscreen.tap(x, y);
  await waitForScreenText(page, 'Cursor is now GROUND LEAD');
  await suite.shot(page, '19-phone-sideways-tapped-osc');
  await context.close();
});
