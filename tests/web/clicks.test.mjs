// The mouse on the page: the first click on a trainer without the focus only
// gives it the focus; a click or a drag that starts on the page's controls
// never reaches the trainer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { downloadTranscript, pageSuite, waitForMenu, waitForScreenText, screenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

// The screen's picture as one string, to tell whether anything changed on it.
const picture = (page) => page.evaluate(() => {
  const c = document.getElementById('screen-picture');
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join();
});

// The point of the canvas at the fraction (fx, fy) of its box.
async function canvasPoint(page, fx, fy) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + fx * box.width, box.y + fy * box.height];
}

test('a click that gives the trainer the focus does nothing else', async () => {
  const page = await suite.browser.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('Tab');  // the trainer loses the focus to a button
  const before = await picture(page);
  // Low on the mode menu's screen, where a click of the trainer's would choose.
  await page.mouse.click(...(await canvasPoint(page, 0.5, 0.9)));
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.ok((await screenText(page)).includes('[Q]uit program'), 'still the mode menu');
  assert.ok(await page.isHidden('#start-again'), 'the trainer did not end');
  assert.equal(await picture(page), before, 'the screen did not change');
  await suite.shot(page, '13-focus-click-did-nothing');
  // Focused, the trainer takes its keys and clicks again.
  await page.keyboard.press('t');
  await waitForScreenText(page, 'Select letter.');
  await page.close();
});

test('a click or drag from a page button never reaches the schematic', async () => {
  const page = await suite.browser.newPage({ acceptDownloads: true });
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('g');
  await waitForScreenText(page, 'Cursor on: HLP - Help.');
  await page.waitForTimeout(500);
  const before = await picture(page);
  // A click on the download button: no move, no release reaches the trainer.
  await downloadTranscript(page);
  // A press on the button dragged over the OSC cell and released there.
  const button = await page.locator('#transcript-download').boundingBox();
  await page.mouse.move(button.x + 5, button.y + 5);
  await page.mouse.down();
  await page.mouse.move(...(await canvasPoint(page, 60 / 640, 300 / 350)), { steps: 5 });
  await page.mouse.up();
  await page.waitForTimeout(500);
  assert.match(await screenText(page), /^Cursor on: HLP - Help\.$/m);
  assert.match(await screenText(page), /^Command: none$/m);
  assert.equal(await picture(page), before, 'the schematic did not change');
  await page.close();
});
