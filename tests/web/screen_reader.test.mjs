// The page for a student using a screen reader: the accessibility tree holds
// the visible screen's text, on the graphics screen in words (the cell under
// the cursor, the command in force, the oscilloscope's reading); the live
// region announces only what changed; the canvas is a labelled application.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { generatorOnAtAdjusters, pageSuite, poweredModeMenu, pressEach, waitForScreenText, screenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

const news = (page) => page.textContent('#screen-news');

test('an oscilloscope reading on the schematic, as the accessibility tree gives it', async () => {
  const page = await suite.browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(suite.site.url);
  await poweredModeMenu(page);
  await page.keyboard.press('g');
  await waitForScreenText(page, 'Schematic of the amplifier.');
  assert.ok(!(await screenText(page)).includes('Select:'), 'the mode menu is gone from the text');
  assert.match(await screenText(page), /^Cursor on: HLP - Help\.$/m);

  for (let i = 0; i < 12; ++i) await page.keyboard.press('ArrowLeft');
  await waitForScreenText(page, 'Cursor on: OSC - Use Oscilloscope.');
  await page.keyboard.press('Enter');
  await waitForScreenText(page, 'Cursor is now GROUND LEAD');
  await pressEach(page, ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp',
                         'ArrowRight', 'Enter']);
  await waitForScreenText(page, 'Ok, ground is clipped to n0.');
  await pressEach(page, ['3', '6']);
  await waitForScreenText(page, 'Last reading: Probe Connected to Node# n2;');

  const tree = await page.locator('body').ariaSnapshot();
  writeFileSync(path.join(suite.shotDir, '11-osc-reading-accessibility-tree.txt'), tree);
  assert.match(tree, /- .application "VOLTAGRIFFIN trainer: its keys go here, Tab leaves it"/);
  assert.match(tree, /- region "The trainer's screen as text"/);
  assert.match(tree, /Cursor on: node 2/);
  assert.match(tree, /Command: OSC - Use Oscilloscope\. Ground clipped to n0; the cursor is the probe\./);
  assert.match(tree, /Status: Probe Connected to Node# n2; +67\.21 +milli- Vpp +1\.20 +Vdc/);
  // The live region holds the lines that changed with the last key, not the screen.
  const announced = await news(page);
  assert.match(announced, /Cursor on: node 2/);
  assert.match(announced, /Probe Connected to Node# n2; 67\.21 milli- Vpp 1\.20 Vdc/);
  assert.ok(!announced.includes('Schematic of the amplifier.'), `only the news: ${announced}`);
  await suite.shot(page, '10-osc-reading-on-the-schematic');
  // The tree as text, shown on a page of its own for the record.
  const view = await suite.browser.newPage({ viewport: { width: 1280, height: 720 } });
  await view.setContent('<pre style="font: 14px monospace; white-space: pre-wrap"></pre>');
  await view.locator('pre').evaluate((pre, text) => { pre.textContent = text; }, tree);
  await suite.shot(view, '11-osc-reading-accessibility-tree');
  await view.close();

  // HLP's screen of text replaces the words with its rows.
  // From n2 (column 4, row 5) down to IND and right to HLP.
  for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowDown');
  for (let i = 0; i < 9; ++i) await page.keyboard.press('ArrowRight');
  await waitForScreenText(page, 'Cursor on: HLP - Help.');
  await page.keyboard.press('Enter');
  await waitForScreenText(page, 'M E N U   O P T I O N S :');
  assert.match(await screenText(page), /^ OSC - Use Oscilloscope\.$/m);
  assert.ok(!(await screenText(page)).includes('Cursor on:'));
  await page.close();
});

test('a text screen announces its changed rows only, once each', async () => {
  const page = await suite.browser.newPage();
  await page.goto(suite.site.url);
  await generatorOnAtAdjusters(page);
  // The toggle changes one row: that row is the news, blanks folded.
  await page.waitForFunction(() => document.getElementById('screen-news').textContent.includes('{ON}'));
  const announced = await news(page);
  assert.equal(announced, '[3] Power Toggle {ON}');
  await page.close();
});
