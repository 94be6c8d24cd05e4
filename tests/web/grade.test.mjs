// The grading page (grade.html): transcripts chosen or dropped on it are
// graded in the browser, and its table, its CSV and the terminal's table are
// those of the native --grade for the same files, its class report that of
// --report; a file that is no
// transcript gets --grade's line for it; the texts of a transcript are shown
// as text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { adjustScreen, downloadOf, downloadTranscript, pageSuite, pressEach, switchBothOn, waitForMenu }
  from './page_lib.mjs';

const suite = pageSuite({ before, after });
const program = process.env.VG_NATIVE_PROGRAM;
const kCode = '3-K7QX2M';
let dir;
before(() => { dir = mkdtempSync(path.join(os.tmpdir(), 'vg-grade-')); });
after(() => { if (dir) rmSync(dir, { recursive: true, force: true }); });

// Plays a short exercise in the trainer's page (one fault replaced, Q) and
// keeps its transcript as `name` in the test's folder.
async function recordedExercise(name, student, replace) {
  const context = await suite.newContextWithoutName({ acceptDownloads: true });
  await context.addInitScript((s) => localStorage.setItem('voltagriffin-student', s), student);
  const page = await context.newPage();
  await page.goto(`${suite.site.url}?exercise=${kCode}`);
  await adjustScreen(page);
  await switchBothOn(page);
  if (replace) {
    await page.keyboard.press('i');
    await waitForMenu(page, 'R E P L A C E');
    await pressEach(page, replace);
    await waitForMenu(page, 'Ok; exit or select another component.');
    await page.keyboard.press('-');
    await waitForMenu(page, 'Select letter.');
  }
  await page.keyboard.press('x');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('q');
  await page.waitForSelector('#start-again', { state: 'visible' });
  const file = path.join(dir, name);
  writeFileSync(file, (await downloadTranscript(page)).text);
  await context.close();
  return file;
}

test('the grading page gives --grade\'s table and CSV for the same transcripts', async () => {
  const files = [
    // Names with markup, a comma and quotes: shown as text, quoted in the CSV.
    await recordedExercise('ada<img src=x onerror=alert(1)>.jsonl', '<img src=x onerror=alert(2)>',
                           ['2', '4', 'Enter']),
    await recordedExercise('zoe, "the" tester.jsonl', 'Zoë, "the" tester', null),
  ];
  writeFileSync(path.join(dir, 'notes.jsonl'), 'these are not a transcript\n');
  files.push(path.join(dir, 'notes.jsonl'));
  const names = files.map((f) => path.basename(f));
  const native = (args) => {
    try {
      return { out: execFileSync(program, args, { cwd: dir, encoding: 'utf8', stdio: 'pipe' }), err: '' };
    } catch (e) {
      return { out: e.stdout, err: e.stderr };  // exit 1: a file could not be read
    }
  };
  const table = native(['--grade', ...names]);
  const csv = native(['--grade', '--csv', ...names]);
  const checked = native(['--grade', '--exercise', '1-AAAAAA', ...names.slice(0, 2)]);

  const page = await suite.browser.newPage({ acceptDownloads: true });
  const alerts = [];
  page.on('dialog', (d) => {
    alerts.push(d.message());
    d.dismiss();
  });
  await page.goto(`${suite.site.url}grade.html`);
  await page.setInputFiles('#grade-files', files);
  await page.waitForFunction(() => /graded/.test(document.getElementById('grade-status').textContent));
  assert.equal(await page.textContent('#grade-text'), table.out, 'the terminal\'s table');
  assert.deepEqual(await page.$$eval('#grade-errors li', (l) => l.map((e) => e.textContent + '\n')),
                   table.err.split(/(?<=\n)/).filter((l) => l), 'one line per unreadable file');
  assert.equal((await downloadOf(page, () => page.click('#grade-csv'))).text, csv.out, 'the CSV');
  // The table in the page holds the CSV's fields as text.
  const cells = await page.$$eval('#grade-table tr', (rows) => rows.map(
      (r) => [...r.cells].map((c) => c.textContent)));
  assert.equal(cells.length, 3, 'a header and a row per session');
  assert.deepEqual(cells.slice(1).map((r) => r[0]), names.slice(0, 2), 'the file names as text');
  assert.deepEqual(cells.slice(1).map((r) => r[cells[0].indexOf('found')]),
                   ['C4 leaky at 4.34 Ohms', '']);
  assert.equal(await page.locator('#grade-table img').count(), 0, 'no markup from a transcript');
  // The class report: --report's page for the same files (its time of
  // making aside), shown in a frame that runs no script.
  const report = await downloadOf(page, () => page.click('#grade-report'));
  native(['--report', 'native-report.html', ...names]);
  const timeless = (html) => html.replace(/<p class="generated">[^<]*<\/p>/, '');
  assert.equal(timeless(report.text),
               timeless(readFileSync(path.join(dir, 'native-report.html'), 'utf8')));
  const shown = page.frameLocator('#grade-report-view');
  await shown.locator('table').first().waitFor();
  assert.equal(await shown.locator('img').count(), 0, 'no markup from a transcript in the report');
  assert.deepEqual(alerts, []);
  await suite.shot(page, '23-grade-page');
  await page.locator('#grade-report-view').screenshot({ path: path.join(suite.shotDir,
                                                                         '24-grade-page-report.png') });

  // The instructor's code flags the transcripts of another.
  await page.fill('#grade-expected', '1-AAAAAA');
  await page.press('#grade-expected', 'Enter');
  await page.setInputFiles('#grade-files', files.slice(0, 2));
  await page.waitForFunction((t) => document.getElementById('grade-text').textContent === t, checked.out);

  // Dropped files are graded alike.
  await page.fill('#grade-expected', '');
  await page.goto(`${suite.site.url}grade.html`);
  const transfer = await page.evaluateHandle(({ name, text }) => {
    const data = new DataTransfer();
    data.items.add(new File([text], name));
    return data;
  }, { name: 'dropped.jsonl', text: readFileSync(files[0], 'utf8') });
  await page.dispatchEvent('#grade-drop', 'drop', { dataTransfer: transfer });
  await page.waitForFunction(() => /1 file, 1 session graded/.test(document.getElementById('grade-status').textContent));
  writeFileSync(path.join(dir, 'dropped.jsonl'), readFileSync(files[0]));
  assert.equal(await page.textContent('#grade-text'), native(['--grade', 'dropped.jsonl']).out);
  await page.close();
});
