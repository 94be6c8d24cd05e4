// ?scenario=NAME: the page starts one of the site's shipped lessons (its
// briefing first, its text in the transcript's start line), and refuses a
// name that could reach outside the scenarios folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { downloadTranscript, pageSuite, waitForMenu, waitForScreenText, screenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

test('?scenario=masking-pair shows its briefing and records its text', async () => {
  const page = await suite.browser.newPage({ acceptDownloads: true });
  await page.goto(`${suite.site.url}?scenario=masking-pair`);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForScreenText(page, 'activate printer');
  await page.keyboard.press('x');
  await waitForScreenText(page, 'Two faults, one hiding the other');
  assert.ok((await screenText(page)).includes('What blows it?'));
  await suite.shot(page, '30-scenario-briefing');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  const [start] = (await downloadTranscript(page)).events;
  const shipped = readFileSync(path.join(process.env.VG_SITE_DIR, 'scenarios/masking-pair.toml'), 'utf8');
  assert.equal(start.scenario, shipped);
  await page.close();
});

test('a scenario name that is not a plain name is refused and nothing is fetched', async () => {
  const page = await suite.browser.newPage();
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(`${suite.site.url}?scenario=${encodeURIComponent('../index')}`);
  await waitForMenu(page, '[any key]');
  assert.match(await page.textContent('#message'), /^Unknown scenario \.\.\/index: a scenario is named by letters, digits, - and _ only/);
  assert.ok(!asked.some((p) => p.includes('scenarios') || p.endsWith('.toml')), asked.join(' '));
  await page.close();
});

test('a scenario the site does not have is said, and the trainer starts without it', async () => {
  const page = await suite.browser.newPage();
  await page.goto(`${suite.site.url}?scenario=no-such-lesson`);
  await waitForMenu(page, '[any key]');
  assert.match(await page.textContent('#message'), /^The scenario no-such-lesson could not be loaded \(404/);
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.close();
});
