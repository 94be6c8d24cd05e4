// Shared by the page's end-to-end test and its measurements: a static server
// for the built site on a free loopback port, and the system's Chromium
// (found on PATH, or VG_CHROMIUM) driven headless by playwright-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
                 '.webmanifest': 'application/manifest+json' };

// Serves `dir` on 127.0.0.1; resolves to { url, close }.
export function serveSite(dir) {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`,
                // Stopped: no new connection, and the open ones dropped.
                close: () => new Promise((done) => {
                  server.close(done);
                  server.closeAllConnections();
                }) });
    });
  });
}

export function findChromium() {
  if (process.env.VG_CHROMIUM) return process.env.VG_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set VG_CHROMIUM to its path)');
}

export function launchChromium() {
  // This machine's network is closed: no background connections.
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The pages of the tests start as after a first visit, with the student's
// name kept in the browser's storage (the page asks for it only once); the
// name's own test opens pages without it.
export const kTestStudent = 'Ada Lovelace';
function keepName(name) {
  if (localStorage.getItem('voltagriffin-student') === null) {
    localStorage.setItem('voltagriffin-student', name);
  }
}
// The browser's newPage and newContext keep `name` from then on; returns
// the browser's own newContext, which keeps none.
export function keepStudentName(browser, name = kTestStudent) {
  const newContext = browser.newContext.bind(browser);
  const newPage = browser.newPage.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext(options);
    await context.addInitScript(keepName, name);
    return context;
  };
  browser.newPage = async (options) => {
    const page = await newPage(options);
    await page.addInitScript(keepName, name);
    return page;
  };
  return newContext;
}

// The local date in the page, as a download's name holds it.
export function pageDate(page) {
  return page.evaluate(() => {
    const d = new Date();
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-` +
           `${String(d.getDate()).padStart(2, '0')}`;
  });
}

// What `start` (a click or a key press that downloads) downloads from `page`:
// the file's suggested name, its path and its text (in `encoding`).
export async function downloadOf(page, start, encoding = 'utf8') {
  const [download] = await Promise.all([page.waitForEvent('download'), start()]);
  const file = await download.path();
  return { name: download.suggestedFilename(), file, text: readFileSync(file, encoding) };
}

// A transcript's lines as events.
export const transcriptEvents = (text) => text.trim().split('\n').map((line) => JSON.parse(line));

// The session's transcript, downloaded by its button (in `frame` when the
// page holds the trainer in a frame): as downloadOf, and its events.
export async function downloadTranscript(page, frame = page) {
  const got = await downloadOf(page, () => frame.locator('#transcript-download').click());
  return { ...got, events: transcriptEvents(got.text) };
}

// What --replay prints for a transcript of `lines` lines downloaded before
// its session ended: every line replayed, and no end line after them.
export const unfinishedReplay = (file, lines) =>
  `${file}:${lines + 1}: unfinished: the session has no end line (the file was cut, or the program killed)\n`;

// Waits until the screen's text (#screen-text) holds `text`.
export async function waitForScreenText(page, text, timeout = 15000) {
  await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t),
                             text, { timeout });
}

export function screenText(page) {
  return page.textContent('#screen-text');
}

// A menu drains the keys typed ahead of it once it shows: waits for its text,
// then a moment more, as a person would.
export async function waitForMenu(page, text) {
  await waitForScreenText(page, text);
  await page.waitForTimeout(300);
}

// One served site and one browser for a test file, closed after it, and a
// screenshot of a page into VG_SCREENSHOT_DIR by name.
export function pageSuite({ before, after }) {
  const suite = { site: null, browser: null };
  const shotDir = process.env.VG_SCREENSHOT_DIR || 'screenshots';
  before(async () => {
    if (!process.env.VG_SITE_DIR) throw new Error('VG_SITE_DIR names the built site');
    mkdirSync(shotDir, { recursive: true });
    suite.site = await serveSite(process.env.VG_SITE_DIR);
    suite.browser = await launchChromium();
    suite.newContextWithoutName = keepStudentName(suite.browser);
  });
  after(async () => {
    await suite.browser?.close();
    await suite.site?.close();
  });
  suite.shot = (page, name) => page.screenshot({ path: path.join(shotDir, `${name}.png`) });
  suite.shotDir = shotDir;
  return suite;
}

export async function pressEach(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// From the welcome screen through the text menu (T) to the generator's
// adjust screen (G), ready at its "[5] Exit".
export async function adjustScreen(page) {
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  await page.keyboard.press('t');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('g');
  await waitForMenu(page, '[5] Exit');
}

// From the welcome screen to the adjusters with the generator switched on
// (T, G, 3).
export async function generatorOnAtAdjusters(page) {
  await adjustScreen(page);
  await page.keyboard.press('3');
  await waitForScreenText(page, '[3] Power Toggle  {ON}');
}

// From the adjust screen, the generator and the amplifier switched on (3, 4)
// and back to the text menu (5).
export async function switchBothOn(page) {
  await page.keyboard.press('3');
  await waitForScreenText(page, '[3] Power Toggle  {ON}');
  await page.keyboard.press('4');
  await waitForScreenText(page, '[4] Power Toggle  {ON}');
  await page.keyboard.press('5');
  await waitForMenu(page, 'Select letter.');
}

// From the welcome screen to the mode menu with the generator and the
// amplifier switched on (T, G, 3, 4, 5, X).
export async function poweredModeMenu(page) {
  await adjustScreen(page);
  await switchBothOn(page);
  await page.keyboard.press('x');
  await waitForMenu(page, '[Q]uit program');
}
