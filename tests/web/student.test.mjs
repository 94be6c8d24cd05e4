// The student's name: asked for before the first session's record starts,
// written in its start line, kept in the browser's storage for the next
// visit (which asks no more), and the name of the downloads:
// NAME-CODE-DATE.jsonl, each part reduced to letters, digits, - and _.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { downloadTranscript, pageDate, pageSuite, unfinishedReplay, waitForMenu, waitForScreenText, screenText }
  from './page_lib.mjs';

const suite = pageSuite({ before, after });
const program = process.env.VG_NATIVE_PROGRAM;

test('the name is asked for once, written in the start line, and names the download', async () => {
  const context = await suite.newContextWithoutName({ acceptDownloads: true });
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(`${suite.site.url}?exercise=3-K7QX2M`);
  await page.waitForSelector('#student-start', { state: 'visible' });
  assert.match(await page.textContent('#message'), /Type your name/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'student-name');
  await page.waitForTimeout(500);
  assert.ok(!(await screenText(page)).includes('[any key]'), 'no session before the name');
  assert.equal(await page.evaluate(() => vgStore.undownloaded('')).then((s) => s.length), 0,
               'nothing recorded before the name');
  await suite.shot(page, '20-name-asked');
  // Blanks around and within are folded, a control character dropped.
  await page.keyboard.type("  Zoë   <b>O'Brien</b>\u0007 ");
  await page.keyboard.press('Enter');
  await waitForMenu(page, '[any key]');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the trainer takes the keys');
  assert.ok(await page.isHidden('#student-start'));
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  const date = await pageDate(page);
  const { name, file, events } = await downloadTranscript(page);
  assert.equal(name, `Zoë_b_O_Brien_b-3-K7QX2M-${date}.jsonl`);
  assert.equal(events[0].student, "Zoë <b>O'Brien</b>");
  // Downloaded mid-session: every line replays, the chain holds, no end line yet.
  assert.equal(spawnSync(program, ['--replay', file], { encoding: 'utf8' }).stdout,
               unfinishedReplay(file, events.length));

  // The next visit asks nothing and writes the kept name; the field changes
  // it for the sessions after.
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  assert.ok(await page.isHidden('#student-start'), 'not asked again');
  assert.equal(await page.inputValue('#student-name'), "Zoë <b>O'Brien</b>");
  await page.fill('#student-name', 'Grace Hopper');
  await page.press('#student-name', 'Tab');
  await page.focus('#screen');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('q');
  await page.waitForSelector('#start-again', { state: 'visible' });
  await page.click('#start-again');
  await waitForScreenText(page, '[any key]');
  const second = await downloadTranscript(page);
  // Named by the last session of the visit: the new name, no exercise.
  assert.equal(second.name, `Grace_Hopper-practice-${date}.jsonl`);
  const starts = second.events.filter((e) => e.event === 'start').map((e) => e.student);
  assert.deepEqual(starts, ["Zoë <b>O'Brien</b>", 'Grace Hopper']);
  await context.close();
});

test('a name left empty is no name: the start line says none and the download is the trainer\'s', async () => {
  const context = await suite.newContextWithoutName({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(suite.site.url);
  await page.waitForSelector('#student-start', { state: 'visible' });
  await page.keyboard.press('Enter');
  await waitForMenu(page, '[any key]');
  const { name, events } = await downloadTranscript(page);
  assert.equal(name, `voltagriffin-practice-${await pageDate(page)}.jsonl`);
  assert.equal(events[0].student, null);
  await page.reload();
  await waitForMenu(page, '[any key]');
  assert.ok(await page.isHidden('#student-start'), 'an empty name is an answer: not asked again');
  await context.close();
});
