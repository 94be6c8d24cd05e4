// Nothing lost: every transcript line is in the browser's storage as it is
// written; leaving with lines not downloaded asks first (the test accepts
// the question); after a reload the kept session is offered for download,
// and the native program's --replay finds every line of the download as its
// inputs give them, chained, and the session unfinished (no end line); a kept session
// continued goes on where it was left, as one session that replays verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { downloadOf, downloadTranscript, generatorOnAtAdjusters, pageSuite, pressEach, screenText, transcriptEvents,
         unfinishedReplay, waitForMenu, waitForScreenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });
const program = process.env.VG_NATIVE_PROGRAM;

test('a reload keeps the session for download, and it replays verified', async () => {
  assert.ok(program && existsSync(program), `the native program for --replay (VG_NATIVE_PROGRAM=${program})`);
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await generatorOnAtAdjusters(page);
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
  const { file, text } = await downloadOf(page, () => page.click('#kept-download'));
  const events = transcriptEvents(text);
  assert.equal(events[0].event, 'start');
  assert.equal(events.length, storedLines.length, 'every line written before the reload');
  assert.ok(events.some((e) => e.event === 'adjustment'));
  // Every line replays and the chain holds; a reload writes no end line.
  const replay = spawnSync(program, ['--replay', file], { encoding: 'utf8' });
  assert.equal(replay.stdout, unfinishedReplay(file, events.length));
  // Downloaded, it is no longer offered; the next reload offers the visit
  // that offered it (its start line alone).
  await page.waitForSelector('#kept', { state: 'hidden' });
  await page.reload();
  await page.waitForSelector('#kept', { state: 'visible' });
  assert.match(await page.textContent('#kept-text'), /\(1 line\) was kept but never downloaded\.$/);
  assert.ok(await page.isHidden('#kept-continue'), 'a session without an input has nothing to go on with');
  await context.close();
});

test('a kept session continued goes on where it was left, and replays verified as one', async () => {
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(suite.site.url);
  await generatorOnAtAdjusters(page);
  await page.waitForTimeout(300);
  await page.reload();
  await page.waitForSelector('#kept-continue', { state: 'visible' });
  assert.match(await page.textContent('#kept-text'), /It can go on where it was left\./);
  await Promise.all([page.waitForEvent('load'), page.click('#kept-continue')]);
  // The replay brings back the screen as it was left: the generator on.
  await waitForScreenText(page, '[3] Power Toggle  {ON}');
  assert.match(await page.textContent('#message'), /goes on where it was left/);
  assert.ok(await page.isHidden('#kept'), 'the session continued is no longer offered');
  await suite.shot(page, '14b-kept-session-continued');
  await page.waitForTimeout(300);
  await page.keyboard.press('4');
  await waitForScreenText(page, '[4] Power Toggle  {ON}');
  await page.keyboard.press('5');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('c');
  await waitForScreenText(page, 'GROUND CLIP');
  await pressEach(page, ['0', 'Enter']);
  await waitForScreenText(page, 'connect PROBE');
  await pressEach(page, ['1', '0', 'Enter']);
  await waitForScreenText(page, '     6.29     Volts, Peak to Peak.');
  await pressEach(page, ['-', 'Enter']);
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('x');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('q');
  await page.waitForSelector('#start-again', { state: 'visible' });
  const { file, events } = await downloadTranscript(page);
  assert.deepEqual(events.filter((e) => e.event === 'start').length, 1, 'one session');
  assert.deepEqual(events.map((e) => e.n), events.map((_, i) => i), 'numbered without a gap');
  const settings = events.filter((e) => e.event === 'adjustment').map((e) => `${e.setting} ${e.value}`);
  assert.deepEqual(settings, ['generator power ON', 'amplifier power ON'],
                   'the switch-on before the reload and the one after');
  assert.ok(events.some((e) => e.event === 'measurement' && e.instrument === 'oscilloscope'));
  assert.equal(events.at(-1).event, 'end');
  assert.equal(execFileSync(program, ['--replay', file], { encoding: 'utf8' }), 'verified\n');
  await context.close();
});

test('a session on the schematic, chosen by the mouse, goes on after a reload and replays verified', async () => {
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('g');
  await page.waitForFunction(() => document.getElementById('screen-picture').height === 350);
  await page.waitForTimeout(3000);  // the title shows for two seconds
  // The pointer one row above the OSC cell puts the cursor on it; the click chooses it.
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.move(box.x + (50.5 * box.width) / 640, box.y + (295.5 * box.height) / 350);
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.up();
  await waitForScreenText(page, 'OSC');
  await page.waitForTimeout(300);
  const before = await screenText(page);
  await page.reload();
  await page.waitForSelector('#kept-continue', { state: 'visible' });
  await Promise.all([page.waitForEvent('load'), page.click('#kept-continue')]);
  await page.waitForFunction(() => /goes on/.test(document.getElementById('message').textContent));
  await page.waitForFunction(() => document.getElementById('screen-picture').height === 350);
  assert.equal(await screenText(page), before, 'the schematic as it was left, in words');
  await suite.shot(page, '14d-schematic-continued');
  await page.focus('#screen');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('q');
  await page.waitForSelector('#start-again', { state: 'visible' });
  const { file, events } = await downloadTranscript(page);
  assert.ok(events.some((e) => e.event === 'mouse' && e.buttons === 1), 'the click before the reload');
  assert.equal(events.at(-1).event, 'end');
  assert.equal(execFileSync(program, ['--replay', file], { encoding: 'utf8' }), 'verified\n');
  await context.close();
});

test('a kept session whose lines were changed is not continued, and stays offered', async () => {
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(suite.site.url);
  await generatorOnAtAdjusters(page);
  // The switch-on's line, changed by hand in the storage.
  const changed = await page.evaluate(async () => {
    const kept = (await vgStore.undownloaded('')).at(-1);
    const n = kept.lines.findIndex((l) => JSON.parse(l).event === 'adjustment');
    await vgStore.add(kept.id, n, kept.lines[n].replace('"ON"', '"OFF"'));
    return n;
  });
  await page.reload();
  await page.waitForSelector('#kept-continue', { state: 'visible' });
  await Promise.all([page.waitForEvent('load'), page.click('#kept-continue')]);
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await page.textContent('#message'),
               new RegExp(`cannot be continued \\(line ${changed + 1} differs`));
  await waitForScreenText(page, '[any key]');  // a new session instead
  await page.waitForSelector('#kept', { state: 'visible' });
  assert.ok(await page.isHidden('#kept-continue'), 'not offered to continue again');
  await suite.shot(page, '14c-changed-session-not-continued');
  const lines = (await downloadOf(page, () => page.click('#kept-download'))).text.trim().split('\n');
  assert.match(lines[changed], /"OFF"/, 'the kept lines as they were kept');
  await context.close();
});

test('a page whose transcript was downloaded leaves without asking', async () => {
  const context = await suite.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await downloadTranscript(page);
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
