// The page's layout and loading: at 1366x768 the screen, the oscilloscope's
// picture and the printer's Download fit without scrolling, printed lines
// wrap; a narrower window keeps the scope beside a smaller screen; the
// screen's canvas enlarges the picture by whole pixels; the .wasm loads
// under a loading bar, a missing one gives one plain line; the favicon is
// there; a pasted code with blanks around it is taken.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import path from 'node:path';
import { pageSuite, pressEach, poweredModeMenu, waitForMenu, waitForScreenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

const inView = (box, width, height) =>
  box && box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5;

// The text interface's oscilloscope at node 10 (its picture beside the screen)
// after a printer copy of the good voltages.
async function scopeBesidePrinter(page) {
  await poweredModeMenu(page);
  await page.keyboard.press('t');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('b');
  await waitForMenu(page, '[4] Exit');
  await page.keyboard.press('2');
  await waitForScreenText(page, 'sends to printer');
  await page.keyboard.press('p');
  await page.waitForFunction(() => document.getElementById('printer-paper').textContent.includes('Node  11'));
  await pressEach(page, ['Space', '4']);
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('c');
  await waitForScreenText(page, 'GROUND CLIP');
  await pressEach(page, ['0', 'Enter']);
  await waitForScreenText(page, 'connect PROBE');
  await pressEach(page, ['1', '0', 'Enter']);
  await page.waitForSelector('#scope', { state: 'visible' });
}

for (const [width, height] of [[1366, 768], [1000, 700]]) {
  test(`${width}x${height}: screen, scope and printer fit side by side without scrolling`, async () => {
    const page = await suite.browser.newPage({ viewport: { width, height } });
    await page.goto(suite.site.url);
    await scopeBesidePrinter(page);
    await page.waitForTimeout(300);
    const screen = await page.locator('#screen').boundingBox();
    const scope = await page.locator('#scope').boundingBox();
    for (const id of ['#screen', '#scope', '#printer-download', '#transcript-download']) {
      assert.ok(inView(await page.locator(id).boundingBox(), width, height), `${id} in view`);
    }
    assert.ok(scope.x >= screen.x + screen.width, 'the scope beside the screen');
    const scrolls = await page.evaluate(() => [document.documentElement.scrollWidth,
                                               document.documentElement.scrollHeight]);
    assert.deepEqual(scrolls, [width, height], 'no scrolling');
    const paper = await page.evaluate(() => {
      const p = document.getElementById('printer-paper');
      return [p.scrollWidth, p.clientWidth];
    });
    assert.ok(paper[0] <= paper[1], `printed lines wrap (${paper})`);
    await suite.shot(page, `15-layout-${width}x${height}`);
    await page.close();
  });
}

test('the schematic is enlarged by whole pixels on each axis', async () => {
  const page = await suite.browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(suite.site.url);
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('g');
  await waitForScreenText(page, 'Cursor on: HLP');
  const shown = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const box = c.getBoundingClientRect();
    return { width: c.width, height: c.height, boxWidth: box.width, boxHeight: box.height };
  });
  assert.equal(shown.width, 640 * Math.floor(shown.boxWidth / 640), `width ${JSON.stringify(shown)}`);
  assert.equal(shown.height, 350 * Math.floor(shown.boxHeight / 350), `height ${JSON.stringify(shown)}`);
  await page.close();
});

test('loading: a bar over the .wasm\'s bytes, the favicon, a code with blanks around it', async () => {
  const page = await suite.browser.newPage();
  const failures = [];
  page.on('response', (r) => { if (r.status() >= 400) failures.push(`${r.status()} ${r.url()}`); });
  await page.goto(`${suite.site.url}?exercise=%203-K7QX2M%20`);
  await waitForMenu(page, '[any key]');
  assert.deepEqual(failures, []);
  const wasmSize = statSync(path.join(process.env.VG_SITE_DIR, 'voltagriffin.wasm')).size;
  assert.equal(await page.evaluate(() => vgPage.stats.wasmBytes), wasmSize);
  assert.ok(await page.isHidden('#loading'), 'the bar goes once loaded');
  assert.ok(await page.isHidden('#message'), 'the code was taken');
  await page.close();
});

test('a .wasm that cannot be loaded says so in one plain line', async () => {
  const page = await suite.browser.newPage();
  await page.route('**/voltagriffin.wasm', (route) => route.fulfill({ status: 404, body: '' }));
  await page.goto(suite.site.url);
  await page.waitForSelector('#message', { state: 'visible' });
  await page.waitForTimeout(500);  // anything the program adds after the failure
  assert.equal(await page.textContent('#message'),
               'The trainer could not be loaded (voltagriffin.wasm: HTTP 404). Check the connection ' +
               'and reload the page.');
  assert.ok(await page.isHidden('#loading'));
  await suite.shot(page, '16-wasm-missing');
  await page.close();
});
