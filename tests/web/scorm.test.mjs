// The SCORM 1.2 package (make scorm) in a course's learning system: a
// harness page with scorm-again's SCORM 1.2 run-time as the LMS holds the
// package's page in a frame. The page takes the exercise code from the
// launch data and the student's name from the LMS, and the LMS receives the
// lesson's status, the score of the exercise's grade (the same found and
// missed faults as the native --grade), the session time, an interaction
// per fault and one per fault named before a replacement, and the
// transcript as suspend data, which a later launch continues.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { downloadTranscript, launchChromium, pressEach, serveSite } from './page_lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const program = process.env.VG_NATIVE_PROGRAM;
const zip = process.env.VG_SCORM_ZIP;
const kCode = '3-K7QX2M-COMMIT';  // the fault is named before each replacement
const shotDir = process.env.VG_SCREENSHOT_DIR || 'screenshots';
let root, site, browser;

before(async () => {
  assert.ok(zip && existsSync(zip), `the package (VG_SCORM_ZIP=${zip})`);
  root = mkdtempSync(path.join(os.tmpdir(), 'vg-lms-'));
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, path.join(root, 'package')]);
  copyFileSync(path.join(here, 'scorm_lms.html'), path.join(root, 'lms.html'));
  copyFileSync(path.join(here, '../../node_modules/scorm-again/dist/scorm12.js'),
               path.join(root, 'scorm-again-12.js'));
  site = await serveSite(root);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await site?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

// The lesson's frame once its trainer shows `text`.
async function lessonShowing(page, text) {
  const frame = page.frameLocator('#lesson');
  await frame.locator('#screen-text').filter({ hasText: text }).waitFor({ state: 'attached' });
  await page.waitForTimeout(300);
  return frame;
}
const lessonFrame = (page) => page.frames().find((f) => f.name() === '' && f !== page.mainFrame());
const valuesOf = (log, element) => log.filter(([e]) => e === element).map(([, v]) => v);

// The fields of one CSV line: a field in quotes may hold commas and "" for a quote.
function csvFields(line) {
  const fields = [];
  let field = '', quoted = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (quoted && c === '"' && line[i + 1] === '"') {
      field += '"';
      i++;
    } else if (c === '"') {
      quoted = !quoted;
    } else if (c === ',' && !quoted) {
      fields.push(field);
      field = '';
    } else {
      field += c;
    }
  }
  fields.push(field);
  return fields;
}

test('the package in an LMS: launch data, name, status, score, interactions, time, suspend data', async () => {
  const manifest = readFileSync(path.join(root, 'package', 'imsmanifest.xml'), 'utf8');
  assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
  assert.match(manifest, /adlcp:scormtype="sco" href="index\.html"/);
  for (const file of ['index.html', 'page.js', 'scorm12.js', 'voltagriffin.wasm']) {
    assert.ok(manifest.includes(`<file href="${file}"/>`), `the manifest names ${file}`);
    assert.ok(existsSync(path.join(root, 'package', file)), `the package holds ${file}`);
  }

  const context = await browser.newContext({ acceptDownloads: true,
                                            viewport: { width: 1400, height: 900 } });
  await context.addInitScript((code) => {
    window.lmsSetup = { core: { student_name: 'Lovelace, Ada', student_id: 's-17' }, launch_data: code };
  }, kCode);
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(`${site.url}lms.html`);
  let frame = await lessonShowing(page, '[any key]');
  const log = () => page.evaluate(() => window.lmsLog);
  assert.deepEqual((await log()).slice(0, 2), [['initialize'], ['cmi.core.lesson_status', 'incomplete']]);
  assert.equal(await frame.locator('#student-name').inputValue(), 'Lovelace, Ada', 'no name asked');
  assert.ok(await frame.locator('#student-start').isHidden());

  await frame.locator('#screen').focus();
  await page.keyboard.press('Space');
  frame = await lessonShowing(page, '[Q]uit program');
  await page.keyboard.press('t');
  await lessonShowing(page, 'Select letter.');
  // The open session, while it fits, is the suspend data.
  const suspend = await page.evaluate(() => window.API.cmi.suspend_data);
  const suspendStart = JSON.parse(suspend.split('\n')[0]);
  assert.equal(suspendStart.exercise, kCode, 'the code of the launch data');
  assert.equal(suspendStart.student, 'Lovelace, Ada');
  await page.keyboard.press('g');
  await lessonShowing(page, '[5] Exit');
  await page.keyboard.press('3');
  await lessonShowing(page, '[3] Power Toggle  {ON}');
  await page.keyboard.press('4');
  await lessonShowing(page, '[4] Power Toggle  {ON}');
  await page.keyboard.press('5');
  await lessonShowing(page, 'Select letter.');
  // One fault of the exercise replaced (C4, named leaky), the others left.
  await page.keyboard.press('i');
  await lessonShowing(page, 'R E P L A C E');
  await pressEach(page, ['2', '4', 'Enter', 'l']);
  await lessonShowing(page, 'Ok; exit or select another component.');
  await page.keyboard.press('-');
  await lessonShowing(page, 'Select letter.');
  await page.keyboard.press('x');
  await lessonShowing(page, '[Q]uit program');
  await page.keyboard.press('q');
  await frame.locator('#start-again').waitFor({ state: 'visible' });
  await page.waitForFunction(() => window.lmsLog.some(([e]) => e === 'cmi.core.score.raw'));
  await page.screenshot({ path: path.join(shotDir, '21-scorm-lms-values.png') });

  // The LMS's values against the native grade of the same transcript.
  const { file } = await downloadTranscript(page, frame);
  const csv = execFileSync(program, ['--grade', '--csv', file], { encoding: 'utf8' }).trim().split('\r\n');
  // The learning system's name ("Doe, Jane") is a quoted field.
  const header = csvFields(csv[0]), row = csvFields(csv[1]);
  const column = (name) => row[header.indexOf(name)];
  // Each fault by part, kind and value ("C4 leaky at 4.34 Ohms; C5 shorted"): the parts.
  const parts = (faults) => faults.split('; ').filter((f) => f).map((f) => f.split(' ')[0]);
  const found = parts(column('found'));
  const missed = parts(column('missed'));
  assert.deepEqual(found, ['C4']);
  assert.ok(missed.length >= 2, `faults missed: ${missed}`);
  const values = await log();
  assert.deepEqual(valuesOf(values, 'cmi.core.score.raw'),
                   [String(Math.round((100 * found.length) / (found.length + missed.length)))]);
  assert.deepEqual(valuesOf(values, 'cmi.core.score.max'), ['100']);
  assert.deepEqual(valuesOf(values, 'cmi.core.lesson_status'), ['incomplete', 'failed']);
  // Interactions are write-only to the package: read from what it set.
  const interactions = [];
  for (const [element, value] of values) {
    const m = /^cmi\.interactions\.(\d+)\.(id|type|student_response|result|correct_responses\.0\.pattern)$/
      .exec(element);
    if (!m) continue;
    interactions[m[1]] ??= {};
    interactions[m[1]][m[2]] = value;
  }
  const fields = (i) => [i.id, i.type, i.student_response, i.result, i['correct_responses.0.pattern']];
  assert.deepEqual(interactions.map(fields), [
    ...found.map((p) => [`fault_${p}`, 'true-false', 't', 'correct', 't']),
    ...missed.map((p) => [`fault_${p}`, 'true-false', 'f', 'wrong', 't']),
    ['diagnosis_C4', 'fill-in', 'leaky', 'correct', 'leaky']]);
  assert.equal(column('diagnosed_right'), '1/1');
  assert.equal(valuesOf(values, 'cmi.suspend_data').at(-1), '', 'an ended session leaves nothing to resume');

  // Leaving the lesson: the time spent and a plain exit (nothing to resume).
  await page.evaluate(() => document.getElementById('lesson').remove());
  const end = await log();
  assert.match(valuesOf(end, 'cmi.core.session_time').at(-1), /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
  assert.deepEqual(valuesOf(end, 'cmi.core.exit'), ['']);
  assert.deepEqual(end.at(-1), ['finish']);
  assert.equal(execFileSync(program, ['--replay', file], { encoding: 'utf8' }), 'verified\n');
  await context.close();

  // A later launch that resumes with that suspend data, in a browser that
  // kept nothing, continues the session.
  const later = await browser.newContext();
  await later.addInitScript(({ code, data }) => {
    window.lmsSetup = { core: { student_name: 'Lovelace, Ada', entry: 'resume' }, launch_data: code,
                        suspend_data: data };
  }, { code: kCode, data: suspend });
  const again = await later.newPage();
  await again.goto(`${site.url}lms.html`);
  const lesson = again.frameLocator('#lesson');
  // Continued at once (a reload in the lesson's frame would end it in the LMS).
  await lessonShowing(again, 'Select letter.');
  assert.match(await lesson.locator('#message').textContent(), /goes on where it was left/);
  await again.screenshot({ path: path.join(shotDir, '22-scorm-resumed.png') });
  await later.close();
});

test('outside an LMS the package\'s page asks the name and reports nothing', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${site.url}package/index.html`);
  await page.waitForSelector('#student-start', { state: 'visible' });
  assert.equal(await page.evaluate(() => vgLms.present), false);
  await context.close();
});
