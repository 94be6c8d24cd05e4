// The class report in the system's Chromium: the native program writes the
// report of the README's worked example and of a class of 30 (transcripts
// written by vg_class_fixture), the page is opened from its file with
// scripts off and the requests it makes kept, and its DOM is
// checked: one grade row and one timeline chart per session, the faults
// table, the class's two charts, a name holding HTML shown as text. A
// screenshot of each (whole page, and as printed to PDF) is kept in
// VG_SCREENSHOT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './page_lib.mjs';

const program = process.env.VG_NATIVE_PROGRAM;
const fixture = process.env.VG_CLASS_FIXTURE;
const shotDir = process.env.VG_SCREENSHOT_DIR || 'screenshots';
let browser, dir;

before(async () => {
  if (!program || !fixture) throw new Error('VG_NATIVE_PROGRAM and VG_CLASS_FIXTURE name the programs');
  mkdirSync(shotDir, { recursive: true });
  dir = mkdtempSync(path.join(tmpdir(), 'vg-report-'));
  execFileSync(fixture, [dir]);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// Writes the report of `files` and opens it; resolves to the page, with the
// requests the page made.
async function openReport(name, files) {
  const out = path.join(dir, `${name}.html`);
  const said = execFileSync(program, ['--report', out, '--exercise', '3-K7QX2M', ...files], { encoding: 'utf8' });
  assert.equal(said, `wrote ${out}: ${files.length} sessions\n`);
  const context = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pathToFileURL(out).href);
  return { page, context, requests, out };
}

// What a teacher reads: the grade rows' files, the charts, the faults rows.
async function contents(page) {
  return page.evaluate(() => ({
    rows: [...document.querySelectorAll('table.grades tbody tr')].map((tr) => tr.cells[0].textContent),
    headings: [...document.querySelectorAll('table.grades thead th')].map((th) => th.textContent),
    sessions: [...document.querySelectorAll('article.session')].map((a) => ({
      name: a.querySelector('h3').textContent,
      timelines: a.querySelectorAll('svg.timeline').length,
      marks: a.querySelectorAll('svg.timeline .mark').length,
    })),
    distributions: document.querySelectorAll('svg.distribution').length,
    faults: [...document.querySelectorAll('table.faults tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent)),
    images: document.querySelectorAll('img').length,
    scripts: document.querySelectorAll('script').length,
    width: document.documentElement.scrollWidth,
  }));
}

test('the worked example: Alice and Bob, their rows, timelines and faults', async () => {
  const files = ['alice.jsonl', 'bob.jsonl'].map((f) => path.join(dir, 'example', f));
  const { page, context, requests, out } = await openReport('example', files);
  const c = await contents(page);
  assert.deepEqual(c.rows, files);
  assert.deepEqual(c.sessions.map((s) => [s.name, s.timelines]), files.map((f) => [f, 1]));
  assert.ok(c.sessions.every((s) => s.marks > 0), 'every timeline has marks');
  assert.equal(c.distributions, 2);
  assert.ok(c.headings.includes('found') && c.headings.includes('amplifier works'));
  // One row a fault of the key; Alice found each of them, Bob none.
  assert.deepEqual(c.faults.map((r) => [r[1], r[2], r[3], r[4]]), [
    ['C4 leaky at 4.34 Ohms', '1 of 2', files[0], files[1]],
    ['C5 shorted', '1 of 2', files[0], files[1]],
    ['F1 blown (burnt by the planting)', '1 of 2', files[0], files[1]],
    ['T1 shorted', '1 of 2', files[0], files[1]],
  ]);
  assert.equal(c.scripts, 0);
  assert.deepEqual(requests, [pathToFileURL(out).href], 'nothing but the file itself');
  await page.screenshot({ path: path.join(shotDir, 'report-example.png'), fullPage: true });
  await context.close();
});

test('a class of 30: every row and chart, a name with HTML shown as text, and print', async () => {
  const classDir = path.join(dir, 'class');
  const files = readdirSync(classDir).sort().map((f) => path.join(classDir, f));
  assert.equal(files.length, 30);
  const { page, context, requests, out } = await openReport('class', files);
  const c = await contents(page);
  assert.deepEqual(c.rows, files);
  assert.equal(c.sessions.length, 30);
  assert.ok(c.sessions.every((s) => s.timelines === 1));
  assert.equal(c.distributions, 2);
  const hostile = files.find((f) => f.includes('<img src=x onerror=alert(1)>'));
  assert.ok(hostile);
  assert.ok(c.rows.includes(hostile), 'the name is the text of its cell');
  assert.equal(c.images, 0, 'no element came from the name');
  // The faults of the key, each found by some and missed by others.
  assert.equal(c.faults.length, 4);
  for (const row of c.faults) {
    const [found, of] = row[2].split(' of ').map(Number);
    assert.equal(of, 29, `${row[1]}: every planted session counts`);  // one was never switched on
    assert.ok(found > 0 && found < of, `${row[1]}: ${row[2]}`);
  }
  assert.deepEqual(requests, [pathToFileURL(out).href]);
  await page.screenshot({ path: path.join(shotDir, 'report-class.png'), fullPage: true });
  // As printed: the PDF Chromium makes of it, A4 across.
  const pdf = await page.pdf({ format: 'A4', landscape: true, printBackground: true });
  assert.ok(pdf.length > 10000);
  writeFileSync(path.join(shotDir, 'report-class.pdf'), pdf);
  await context.close();
});
