// The trainer's web page in the system's headless Chromium: the welcome
// screen; the text interface's oscilloscope read back from the screen's text,
// with its picture beside the screen; a printer copy downloaded; the
// schematic's pixels on the canvas; a command chosen by a mouse click and the
// cursor moved by the keypad; the session's transcript downloaded; leaving and
// starting again; ?mouse=no and ?aspect=square; the plain message when the
// page is opened from a file. A screenshot of each step is kept in
// VG_SCREENSHOT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { adjustScreen, downloadOf, downloadTranscript, generatorOnAtAdjusters, pageDate, pageSuite, pressEach,
         switchBothOn, waitForMenu, waitForScreenText, screenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });
const shot = suite.shot;
const siteDir = process.env.VG_SITE_DIR;

// The canvas's picture: its size and the colour of each pixel as 0xRRGGBB.
async function canvasPixels(page, id = 'screen-picture') {
  return page.evaluate((id) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = [];
    for (let i = 0; i < data.length; i += 4) pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width: canvas.width, height: canvas.height, pixels };
  }, id);
}

const kCyan = 0x00aaaa, kBlack = 0x000000, kLightGreen = 0x55ff55, kMagenta = 0xaa00aa;
const kTrace = 0x7cff6b;  // the scope picture's trace

function countIn(picture, x0, x1, y0, y1, colour) {
  let n = 0;
  for (let y = y0; y <= y1; ++y) {
    for (let x = x0; x <= x1; ++x) if (picture.pixels[y * picture.width + x] === colour) ++n;
  }
  return n;
}

// Clicks the canvas at the graphics screen's pixel (x, y).
async function clickScreenPixel(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  const px = box.x + (x + 0.5) * box.width / 640, py = box.y + (y + 0.5) * box.height / 350;
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.up();
}

test('a whole run in the page: text interface, printer, schematic, mouse, leaving', async (t) => {
  // A time zone far from the machine's: the trainer's clock is the page's local time.
  const timezoneId = 'Pacific/Auckland';
  const page = await suite.browser.newPage({ acceptDownloads: true, timezoneId,
                                       viewport: { width: 1280, height: 720 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(suite.site.url);

  await t.test('the welcome screen', async () => {
    await waitForScreenText(page, '[left mouse button] or [any key]');
    const rows = (await screenText(page)).split('\n');
    assert.equal(rows.length, 25);
    assert.ok(rows.every((r) => r.length === 80), 'every row has 80 characters');
    await shot(page, '01-welcome');
  });

  await t.test('T, both powers on, the oscilloscope at node 10', async () => {
    await adjustScreen(page);
    await switchBothOn(page);
    await page.keyboard.press('c');
    await waitForScreenText(page, 'GROUND CLIP');
    await pressEach(page, ['0', 'Enter']);
    await waitForScreenText(page, 'connect PROBE');
    await pressEach(page, ['1', '0', 'Enter']);
    await waitForScreenText(page, 'Volts, Peak to Peak.');
    assert.ok((await screenText(page)).includes('     6.29     Volts, Peak to Peak.'),
              'the amplified signal at node 10');
    // The oscilloscope's picture beside the screen shows the trace.
    await page.waitForSelector('#scope', { state: 'visible' });
    const scopePicture = await canvasPixels(page, 'scope');
    assert.ok(countIn(scopePicture, 0, scopePicture.width - 1, 0, scopePicture.height - 1, kTrace) > 100,
              'the trace on the scope picture');
    await shot(page, '02-oscilloscope-node-10');
    await pressEach(page, ['-', 'Enter']);
    await waitForMenu(page, 'Select letter.');
    await page.waitForSelector('#scope', { state: 'hidden' });
  });

  await t.test('a printer copy of the good voltages is downloadable', async () => {
    await page.keyboard.press('b');
    await waitForMenu(page, '[4] Exit');
    await page.keyboard.press('2');
    await waitForScreenText(page, 'sends to printer');
    await page.keyboard.press('p');
    await waitForScreenText(page, 'Node  11');
    await page.waitForFunction(() => document.getElementById('printer-paper').textContent.includes('Node  11'));
    await shot(page, '03-printer-panel');
    const { name, text: copy } = await downloadOf(page, () => page.click('#printer-download'), 'latin1');
    assert.equal(name, 'voltagriffin-printer.txt');
    assert.match(copy, /^ Node {3}1 {4}10\.71 {2}Vdc.*\r$/m);
    await pressEach(page, ['Space', '4']);
    await waitForMenu(page, 'Select letter.');
    await page.keyboard.press('x');
    await waitForMenu(page, '[Q]uit program');
  });

  await t.test('after a planting the bill offers the debrief under the screen', async () => {
    await page.keyboard.press('t');
    await waitForMenu(page, 'Select letter.');
    await page.keyboard.press('h');
    await waitForScreenText(page, 'Select difficulty level:');
    await page.keyboard.press('1');
    await waitForMenu(page, 'Select letter.');
    assert.ok(await page.isHidden('#hint'), 'no offer before the bill');
    await page.keyboard.press('l');
    await page.waitForSelector('#hint', { state: 'visible' });
    assert.equal(await page.textContent('#hint'), '[D]ebrief');
    await shot(page, '03b-bill-offers-debrief');
    await page.keyboard.press('d');
    await waitForMenu(page, '[p] to activate printer');
    assert.ok(await page.isHidden('#hint'), 'the offer goes with the bill');
    await page.keyboard.press('Space');  // no printer copy
    await waitForMenu(page, 'D E B R I E F');
    // The debrief runs to one or more pages, as the planted fault has it.
    for (let page_ = 0; page_ < 6 && !(await screenText(page)).includes('Select letter.'); ++page_) {
      await page.keyboard.press('Space');
      await page.waitForTimeout(300);
    }
    await waitForMenu(page, 'Select letter.');
    await page.keyboard.press('x');
    await waitForMenu(page, '[Q]uit program');
  });

  await t.test('G shows the schematic: cyan background, black wires, the cursor on HLP', async () => {
    await page.keyboard.press('g');
    await page.waitForFunction(() => document.getElementById('screen-picture').height === 350);
    await page.waitForTimeout(3000);  // the title shows for two seconds
    const picture = await canvasPixels(page);
    assert.equal(picture.width, 640);
    const all = countIn(picture, 0, 639, 0, 349, kCyan);
    assert.ok(all > 640 * 350 / 2, `mostly cyan background (${all} cyan pixels)`);
    assert.ok(countIn(picture, 0, 639, 40, 310, kBlack) > 2000, 'black wires and parts');
    // The HLP cell (520..560, 320..348) under the cursor: exclusive-or 10.
    assert.ok(countIn(picture, 520, 560, 320, 348, kLightGreen) > 0, 'cursor: light green background');
    assert.ok(countIn(picture, 520, 560, 320, 348, kMagenta) > 0, 'cursor: magenta label');
    assert.equal(countIn(picture, 480, 519, 320, 348, kLightGreen), 0, 'OSC..EXT not under the cursor');
    await shot(page, '04-schematic');
    // The keypad moves the cursor whatever NumLock says: 4 to EXT on the left, 6 back.
    await page.keyboard.press('Numpad4');
    await page.waitForFunction(() => {
      const c = document.getElementById('screen-picture').getContext('2d');
      return c.getImageData(481, 330, 1, 1).data[1] === 0xff;  // light green under the cursor
    });
    assert.equal(countIn(await canvasPixels(page), 521, 560, 320, 348, kLightGreen), 0, 'HLP left');
    await page.keyboard.press('Numpad6');
    await page.waitForFunction(() => {
      const c = document.getElementById('screen-picture').getContext('2d');
      return c.getImageData(481, 330, 1, 1).data[1] !== 0xff;
    });
  });

  await t.test('a mouse click on a command code selects it', async () => {
    const status = async () => (await canvasPixels(page)).pixels.slice(14 * 640, 28 * 640).join();
    const before = await status();
    // The pointer one row above the OSC cell puts the cursor on it; the click chooses it.
    await clickScreenPixel(page, 50, 295);
    await page.waitForTimeout(300);
    await shot(page, '05-mouse-chose-osc');
    const picture = await canvasPixels(page);
    assert.ok(countIn(picture, 41, 79, 320, 348, kLightGreen) > 0, 'the cursor is on OSC');
    assert.equal(countIn(picture, 0, 39, 320, 348, kLightGreen), 0, 'and not left of it');
    assert.notEqual(await status(), before, 'the status row shows the chosen command');
  });

  await t.test('leaving and starting again', async () => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await waitForMenu(page, '[Q]uit program');
    await page.waitForFunction(() => document.getElementById('screen-picture').height === 400);
    await page.keyboard.press('q');
    await page.waitForSelector('#start-again', { state: 'visible' });
    await shot(page, '06-left');
    const { name, events } = await downloadTranscript(page);
    assert.equal(name, `Ada_Lovelace-practice-${await pageDate(page)}.jsonl`);
    assert.equal(events[0].event, 'start');
    assert.equal(events[0].interface, 'web');
    const [h, m, sec] = new Intl.DateTimeFormat('en-GB', { timeZone: timezoneId, hour12: false,
      hour: '2-digit', minute: '2-digit', second: '2-digit' }).format(new Date()).split(':').map(Number);
    const sinceStart = (h * 3600 + m * 60 + sec - events[0].clock + 86400) % 86400;
    assert.ok(sinceStart < 600, `the run started ${sinceStart} s ago by the page's local clock`);
    assert.ok(events.some((e) => e.event === 'measurement'), 'the oscilloscope reading is recorded');
    const { chain, closing, ...end } = events.at(-1);
    assert.deepEqual(end, { n: events.length - 1, event: 'end', how: 'quit', status: 0 });
    assert.match(chain, /^[0-9a-f]{64}$/, 'the end line holds the hash of the line before it');
    assert.match(closing, /^[0-9a-f]{64}$/, 'and closes the chain');
    assert.ok(events.some((e) => e.event === 'key'), 'the keys read are recorded');
    await page.click('#start-again');
    await page.waitForSelector('#start-again', { state: 'hidden' });
    await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('[any key]'));
    await shot(page, '07-started-again');
  });

  assert.deepEqual(errors, []);
  await page.close();
});

test('?exercise=CODE: leaving the adjusters with the amplifier on plants it and says so under the screen', async () => {
  const page = await suite.browser.newPage();
  await page.goto(`${suite.site.url}?exercise=3-K7QX2M`);
  await generatorOnAtAdjusters(page);
  await page.keyboard.press('4');
  await waitForScreenText(page, '[4] Power Toggle  {ON}');
  assert.ok(await page.isHidden('#warning'), 'planted only on leaving the adjusters');
  await page.keyboard.press('5');
  await page.waitForSelector('#warning', { state: 'visible' });
  assert.equal(await page.textContent('#warning'),
               'The exercise has begun: its faults are now in the amplifier.');
  await page.close();
});

test('?mouse=no: the system pointer stays, the trainer has no mouse', async () => {
  const page = await suite.browser.newPage();
  await page.goto(`${suite.site.url}?mouse=no`);
  await waitForScreenText(page, '[any key]');
  assert.ok(!(await screenText(page)).includes('[left mouse button]'), 'no mouse offered');
  assert.equal(await page.locator('#screen.no-pointer').count(), 0);
  await page.close();
});

test('the screen keeps the 4:3 shape, or square pixels with ?aspect=square', async () => {
  const cases = [['', 4 / 3], ['?aspect=square', 640 / 400]];
  for (const [query, ratio] of cases) {
    const page = await suite.browser.newPage();
    await page.goto(suite.site.url + query);
    await waitForScreenText(page, '[any key]');
    const box = await page.locator('#screen').boundingBox();
    assert.ok(Math.abs(box.width / box.height - ratio) < 0.01, `${query}: ${box.width}x${box.height}`);
    await page.close();
  }
  const page = await suite.browser.newPage();
  await page.goto(`${suite.site.url}?aspect=wide`);
  assert.match(await page.textContent('#message'), /Unknown value aspect=wide/);
  await page.close();
});

test('opened from a file, the page says it must be served', async () => {
  const page = await suite.browser.newPage();
  await page.goto(pathToFileURL(path.join(path.resolve(siteDir), 'index.html')).href);
  await page.waitForSelector('#message', { state: 'visible', timeout: 15000 });
  assert.match(await page.textContent('#message'), /must be served by a web server/);
  await shot(page, '08-from-a-file');
  await page.close();
});
