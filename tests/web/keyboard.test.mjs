// The page by keyboard alone: Tab leaves the trainer for the page's controls
// and Shift+Tab comes back; Enter on "Download transcript" downloads it; the
// keys the trainer never reads (Tab, the function keys, Ctrl shortcuts) stay
// the browser's, and a key typed on a button does not reach the trainer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { downloadOf, pageDate, pageSuite, transcriptEvents, waitForMenu, waitForScreenText, screenText }
  from './page_lib.mjs';

const suite = pageSuite({ before, after });

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

test('Tab alone walks to the transcript download; Enter downloads it', async () => {
  const page = await suite.browser.newPage({ acceptDownloads: true });
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  assert.equal(await focused(page), 'screen', 'the trainer has the focus at the start');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  // Tab: the first control with something to offer (the printer's Download is
  // disabled until a copy is printed).
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'transcript-download');
  await suite.shot(page, '12-tab-to-transcript-download');
  assert.ok((await screenText(page)).includes('[Q]uit program'), 'Tab did not reach the trainer');
  // A key typed on the button is the button's: q does not quit.
  await page.keyboard.press('q');
  await page.waitForTimeout(300);
  assert.ok((await screenText(page)).includes('[Q]uit program'), 'q on the button did not quit');

  const { name, text } = await downloadOf(page, () => page.keyboard.press('Enter'));
  assert.equal(name, `Ada_Lovelace-practice-${await pageDate(page)}.jsonl`);
  const events = transcriptEvents(text);
  assert.equal(events[0].event, 'start');
  assert.ok(events.some((e) => e.event === 'key' && e.key === ' '), 'the Space that left the welcome');
  assert.ok(!events.some((e) => e.event === 'key' && e.key === 'q'), 'no q reached the trainer');

  // Shift+Tab comes back to the trainer, which takes keys again.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('t');
  await waitForScreenText(page, 'Select letter.');
  await page.close();
});

test('the keys the trainer never reads stay the browser\'s', async () => {
  const page = await suite.browser.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.evaluate(() => {
    window.prevented = [];
    // Listens after the page's own handler: defaultPrevented tells what it took.
    window.addEventListener('keydown', (e) => window.prevented.push([e.key, e.defaultPrevented]));
  });
  for (const key of ['F1', 'F10', 'Control+b', 'Tab', 'a', 'Enter', 'ArrowUp', 'Numpad8', 'Escape']) {
    await page.focus('#screen');
    await page.keyboard.press(key);
  }
  const taken = await page.evaluate(() => window.prevented);
  assert.deepEqual(taken, [['F1', false], ['F10', false], ['Control', false], ['b', false],
                           ['Tab', false], ['a', true], ['Enter', true], ['ArrowUp', true],
                           ['ArrowUp', true], ['Escape', true]]);
  await page.close();
});
