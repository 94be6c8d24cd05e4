// The Hint button: shown beside the screen while the trainer takes ? for a
// hint (an exercise that allows hints, at the text menu and the graphics
// screen), reached by the keyboard, and handing the trainer ? as a key, so
// the hint is in the transcript and the native --replay verifies it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { downloadTranscript, pageSuite, poweredModeMenu, unfinishedReplay, waitForMenu, waitForScreenText }
  from './page_lib.mjs';

const suite = pageSuite({ before, after });
const program = process.env.VG_NATIVE_PROGRAM;

// The mode menu with the amplifier on (the exercise planted), then the text menu.
async function textMenu(page, code) {
  await page.goto(`${suite.site.url}?exercise=${code}`);
  await poweredModeMenu(page);
  await page.keyboard.press('t');
  await waitForMenu(page, 'Select letter.');
}

test('with hints the button gives the hint ? gives, by click and by keyboard, and it replays', async () => {
  assert.ok(program && existsSync(program), `the native program for --replay (VG_NATIVE_PROGRAM=${program})`);
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await textMenu(page, '1-K7QX2M-HINT');
  const button = page.getByRole('button', { name: 'Hint' });
  assert.ok(await button.isVisible(), 'offered at the text menu');
  await suite.shot(page, '40-hint-button');
  await button.click();
  await waitForScreenText(page, 'activate printer');
  assert.ok(await button.isHidden(), 'not offered while the hint page reads its keys');
  await page.keyboard.press('x');  // the screen has the keys again: no printer copy
  await waitForScreenText(page, 'H I N T');
  await waitForScreenText(page, 'This hint: 10 minutes of labour');
  await page.keyboard.press('Space');
  await waitForMenu(page, 'Select letter.');

  // From the trainer's screen, Tab reaches the button, and Enter presses it.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hint-button');
  await page.keyboard.press('Enter');
  await waitForScreenText(page, 'activate printer');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('x');
  await waitForScreenText(page, 'H I N T');
  await page.keyboard.press('Space');
  await waitForMenu(page, 'Select letter.');

  const { file, events } = await downloadTranscript(page);
  assert.equal(events.filter((e) => e.event === 'hint').length, 2);
  assert.equal(events.filter((e) => e.event === 'key' && e.key === '?').length, 2);
  // Every line replays, the hints' among them, and the chain holds; the
  // session goes on, so there is no end line yet.
  assert.equal(spawnSync(program, ['--replay', file], { encoding: 'utf8' }).stdout,
               unfinishedReplay(file, events.length));
  await context.close();
});

test('without hints there is no button', async () => {
  const page = await suite.browser.newPage();
  await textMenu(page, '1-K7QX2M');
  assert.ok(await page.isHidden('#hint-button'));
  await page.close();
});
