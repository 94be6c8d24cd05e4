// Nothing lost: every transcript line is in the browser's storage as it is
// written; leaving with lines not downloaded asks first (the test accepts
// the question); after a reload the kept session is offered for download,
// and the native program's --replay verifies the download.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { pageSuite, waitForMenu, waitForScreenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });
const program = process.env.VG_NATIVE_PROGRAM;

test('a reload keeps the session for download, and it replays verified', async () => {
  assert.ok(program && existsSync(program), `the native program for --replay (VG_NATIVE_PROGRAM=${program})`);
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('t');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('g');
  await waitForMenu(page, '[5] Exit');
  await page.keyboard.press('3');
  await waitForScreenText(page, '[3] Power Toggle  {ON}');
  // The lines are in the storage before anything asks for them.
  const storedLines = await page.evaluate(() => vgStore.undownloaded('').then((s) => s.at(-1).lines));
  assert.ok(storedLines.some((l) => JSON.parse(l).event === 'adjustment'), 'the switch-on is stored');

  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.accept();
  });
  await page.reload();
  assert.deepEqual(dialogs, ['beforeunload'], 'leaving asked first');
  await page.waitForSelector('#kept', { state: 'visible' });
  assert.match(await page.textContent('#kept-text'), /was kept but never downloaded/);
  await suite.shot(page, '14-kept-session-offered');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#kept-download')]);
  const file = await download.path();
  const events = readFileSync(file, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  assert.equal(events[0].event, 'start');
  assert.equal(events.length, storedLines.length, 'every line written before the reload');
  assert.ok(events.some((e) => e.event === 'adjustment'));
  assert.equal(execFileSync(program, ['--replay', file], { encoding: 'utf8' }), 'verified\n');
  // Downloaded, it is no longer offered; the next reload offers the visit
  // that offered it (its start line alone).
  await page.waitForSelector('#kept', { state: 'hidden' });
  await page.reload();
  await page.waitForSelector('#kept', { state: 'visible' });
  assert.match(await page.textContent('#kept-text'), /\(1 line\) was kept/);
  await context.close();
});

test('a page whose transcript was downloaded leaves without asking', async () => {
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await Promise.all([page.waitForEvent('download'), page.click('#transcript-download')]);
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.accept();
  });
  await page.reload();
  await waitForMenu(page, '[any key]');
  assert.deepEqual(dialogs, []);
  assert.ok(await page.isHidden('#kept'), 'nothing left to offer');
  await context.close();
});
